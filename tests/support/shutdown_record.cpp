/*
 * Installs a reporter holding a reference to the caller's list, or clears it.
 */
#include "support/shutdown_record.h"

void RecordShutdownsIn(std::vector<std::string>& messages) {
    SetShutdownReporter([&messages](const std::string& m) { messages.push_back(m); });
}

void StopRecordingShutdowns() {
    SetShutdownReporter({});
}
