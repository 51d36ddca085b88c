#pragma once
// Counts the allocations made on this thread between Start and Stop: every form of operator
// new, and everything SDL and its libraries allocate through SDL_malloc, SDL_calloc and
// SDL_realloc.

namespace AllocationCount {
// Puts the counting functions in front of SDL's own; call before SDL starts.
void HookSdl();
void Start();
// The allocations since Start.
long Stop();
} // namespace AllocationCount
