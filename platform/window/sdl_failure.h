#pragma once
// SDL failed: the box and the way out, with SDL's own reason after ours.

#include <string>

// Ends the game with "Error in function <operation>() " and "<what>: <SDL's last error>".
[[noreturn]] void LeaveOnSdlFailure(const char* operation, const std::string& what);
