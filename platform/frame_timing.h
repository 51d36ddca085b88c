#pragma once
// Frame pacing (a steady 60 frames a second whatever the display) and the frame-rate meter.
// Both work on the monotonic clock in nanoseconds; the pure parts take the time as an argument.

#include "platform/display_state.h"

#include <cstdint>

inline constexpr int64_t FramePeriodNs = 16'666'667;

struct FramePacer {
    // True when the display refreshes at 60 Hz and presenting waits for it.
    bool Vsync = false;
    bool Started = false;
    int64_t DeadlineNs = 0;
    int64_t LastFrameNs = 0;
};

// Called right after a frame was presented at `nowNs`; answers when the next frame may start
// (never before `nowNs`). With vsync the present has waited already, unless the driver ignores
// it: frames coming faster than half a period are held back to a full one. Without vsync the
// frames are put on 1/60 s boundaries; a game that fell a whole period behind starts afresh
// rather than rushing to catch up.
int64_t NextFrameTime(FramePacer& pacer, int64_t nowNs);

int64_t MonotonicNs();
// Sleeps until `wakeNs` on the monotonic clock.
void SleepUntilNs(int64_t wakeNs);

// Counts one drawn frame at `nowNs` and answers the frames per second measured over the last
// complete window of 30 frames (0 until the first window is complete). The first window opens
// at the first frame counted.
float FrameRateAt(FrameRateRecord& state, int64_t nowNs);
// The same on DX.FrameRateState and the monotonic clock; called once per drawn frame.
float FrameRate();
