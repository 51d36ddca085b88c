// Frame pacing and the frame-rate meter on a clock the test drives.

#include "platform/frame_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int64_t P = FramePeriodNs;
constexpr int64_t Ms = 1'000'000;

struct PaceCase {
    const char* Name;
    bool Vsync;
    // When each frame finished presenting, and when the pacer lets the next one start.
    std::vector<int64_t> Presented;
    std::vector<int64_t> Wake;
};

const PaceCase PaceCases[] = {
    {"no vsync, instant frames are put on 1/60 s boundaries",
     false,
     {1000, 1001, 1000 + P + 1, 1000 + 2 * P},
     {1000, 1000 + P, 1000 + 2 * P, 1000 + 3 * P}},
    {"no vsync, a slow frame is not waited for",
     false,
     {0, P + 3 * Ms, 2 * P},
     {0, P + 3 * Ms, 2 * P}},
    {"no vsync, a frame far behind starts the boundaries afresh",
     false,
     {0, 5 * P + 7, 5 * P + 8},
     {0, 5 * P + 7, 6 * P + 7}},
    {"vsync that waits is trusted", true, {0, P, 2 * P + Ms, 3 * P}, {0, P, 2 * P + Ms, 3 * P}},
    {"vsync the driver ignores is made up for by sleeping",
     true,
     {0, 10, 20 + P, P + 1 * Ms},
     {0, P, 2 * P, 3 * P}},
};
} // namespace

TEST(FramePacing, HoldsSixtyFramesASecondAndNeverSpins) {
    for (const PaceCase& c : PaceCases) {
        SCOPED_TRACE(c.Name);
        FramePacer pacer;
        pacer.Vsync = c.Vsync;
        for (size_t i = 0; i < c.Presented.size(); ++i) {
            const int64_t wake = NextFrameTime(pacer, c.Presented[i]);
            EXPECT_EQ(wake, c.Wake[i]) << "frame " << i;
            EXPECT_GE(wake, c.Presented[i]);
        }
    }
}

TEST(FramePacing, FreeRunningFramesAverageSixtyASecond) {
    for (bool vsync : {false, true}) {
        FramePacer pacer;
        pacer.Vsync = vsync;
        int64_t now = 0;
        for (int i = 0; i <= 600; ++i)
            now = NextFrameTime(pacer, now + 100); // 0.1 us per frame
        EXPECT_NEAR(static_cast<double>(now) / 1e9, 10.0, 0.01) << "vsync " << vsync;
    }
}

TEST(FrameRate, MeasuredOverWindowsOfThirtyFrames) {
    FrameRateRecord r;
    EXPECT_EQ(FrameRateAt(r, 5 * P), 0.0f); // opens the first window
    for (int i = 1; i < 30; ++i)
        EXPECT_EQ(FrameRateAt(r, 5 * P + i * P), 0.0f) << i;
    EXPECT_NEAR(FrameRateAt(r, 5 * P + 30 * P), 60.0f, 0.01f);
    // The next window, at 30 frames a second; the last rate holds until it is complete.
    for (int i = 1; i < 30; ++i)
        EXPECT_NEAR(FrameRateAt(r, 35 * P + 2 * i * P), 60.0f, 0.01f);
    EXPECT_NEAR(FrameRateAt(r, 35 * P + 60 * P), 30.0f, 0.01f);
}

TEST(FrameRate, WindowThatEndsOnItsStartTimeWaitsForTheClock) {
    FrameRateRecord r;
    FrameRateAt(r, 1000);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(FrameRateAt(r, 1000), 0.0f);
    // 31 frames when the clock finally moves by one second.
    EXPECT_NEAR(FrameRateAt(r, 1000 + 1'000'000'000), 31.0f, 0.01f);
    EXPECT_EQ(r.FrameCount, 0);
}
