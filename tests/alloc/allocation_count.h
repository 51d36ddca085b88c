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

// Calls of the throwing operator new on this thread, counted always. The nothrow forms are
// left out: their callers take a refusal in their stride (a sort's scratch buffer falls back to
// sorting in place), so failing one would leave the start-up running and test nothing.
long NewCalls();
// Makes the call of operator new that NewCalls() reaches `call` with fail, as when memory runs
// out: it throws std::bad_alloc. The calls after it succeed again, as they do once the large
// request that failed is out of the way.
void FailNewCall(long call);
} // namespace AllocationCount
