#pragma once
// The game's fatal-error path made testable: with the messages recorded, ShutdownDX releases
// everything as usual and then throws ShutdownReported instead of ending the process.

#include "platform/shutdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every message ShutdownDX ends with is appended to `messages` (which must outlive the
// recording) until StopRecordingShutdowns.
void RecordShutdownsIn(std::vector<std::string>& messages);
// The normal ending again: the box and the exit.
void StopRecordingShutdowns();

// Runs `step`, which is to end the game: with the messages recorded, the shutdown throws
// instead of ending the process. The message it ended with; a step that comes back fails the
// test.
template <typename Step> std::string ShutdownMessageOf(Step&& step) {
    try {
        step();
    } catch (const ShutdownReported& ending) {
        return ending.Message;
    }
    ADD_FAILURE() << "no shutdown";
    return {};
}
