#pragma once
// Counts the C++ allocations (operator new) made between Start and Stop on this thread.

namespace AllocationCounter {
void Start();
// The allocations since Start.
long Stop();
} // namespace AllocationCounter
