#pragma once
// The millisecond tick count that times the pauses. The game reads a monotonic clock; a test
// can drive the count by hand.

#include <cstdint>

int32_t GetTickCount();
// From now on GetTickCount returns `ms` until it is driven again or released.
void DriveTickCount(int32_t ms);
void ReleaseTickCount();
