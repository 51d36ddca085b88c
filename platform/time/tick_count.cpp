/*
 * Answers with the driven count while one is set, otherwise with steady-clock milliseconds.
 */
#include "platform/tick_count.h"

#include <chrono>
#include <optional>

namespace {
std::optional<int32_t> DrivenTicks;
}

int32_t GetTickCount() {
    if (DrivenTicks) return *DrivenTicks;
    using namespace std::chrono;
    // Narrowed to 32 bits: past 2147483647 the count turns negative.
    return static_cast<int32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void DriveTickCount(int32_t ms) {
    DrivenTicks = ms;
}
void ReleaseTickCount() {
    DrivenTicks.reset();
}
