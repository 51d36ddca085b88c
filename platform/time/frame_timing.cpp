/*
 * Paces frames and measures their rate. NextFrameTime turns a clock reading into the wake time for
 * SleepUntilNs, on the steady clock MonotonicNs reads. State stays in the caller's records between
 * calls.
 */
#include "platform/frame_timing.h"

#include <algorithm>
#include <chrono>
#include <thread>

int64_t NextFrameTime(FramePacer& pacer, int64_t nowNs) {
    if (!pacer.Started) {
        pacer.Started = true;
        pacer.LastFrameNs = nowNs;
        pacer.DeadlineNs = nowNs + FramePeriodNs;
        return nowNs;
    }
    if (pacer.Vsync) {
        int64_t wake = nowNs;
        // A frame arriving within half a period was not held back by the display, so it sleeps
        // instead.
        if (nowNs - pacer.LastFrameNs < FramePeriodNs / 2) wake = pacer.LastFrameNs + FramePeriodNs;
        pacer.LastFrameNs = wake;
        return wake;
    }
    // A whole period late, the schedule restarts from now; otherwise a burst of unwaited frames
    // would follow.
    if (nowNs >= pacer.DeadlineNs + FramePeriodNs) {
        pacer.DeadlineNs = nowNs + FramePeriodNs;
        return nowNs;
    }
    const int64_t wake = std::max(nowNs, pacer.DeadlineNs);
    // Steps from the deadline, not the wake, so small delays do not add up.
    pacer.DeadlineNs += FramePeriodNs;
    return wake;
}

int64_t MonotonicNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void SleepUntilNs(int64_t wakeNs) {
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(nanoseconds(wakeNs)));
}

float FrameRateAt(FrameRateRecord& state, int64_t nowNs) {
    if (!state.WindowStarted) {
        state.WindowStarted = true;
        state.WindowStartNs = nowNs;
        state.FrameCount = 0;
        return state.LastRate;
    }
    ++state.FrameCount;
    // At least 30, not exactly: a window whose end reads the same clock as its start simply
    // goes on until the clock has moved.
    if (state.FrameCount >= 30 && nowNs != state.WindowStartNs) {
        // 30 frames over 500,000,000 ns give 0.5 s, a rate of 60.
        const float seconds = static_cast<float>(nowNs - state.WindowStartNs) * 1e-9f;
        state.LastRate = static_cast<float>(state.FrameCount) / seconds;
        state.WindowStartNs = nowNs;
        state.FrameCount = 0;
    }
    return state.LastRate;
}

float FrameRate() {
    return FrameRateAt(DX.FrameRateState, MonotonicNs());
}
