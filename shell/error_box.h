#pragma once
// The game's fatal-error box, shown by the widget toolkit (which the program keeps alive for the
// whole run) rather than by SDL: it needs no X core fonts and no helper program, and it lives in
// our own process, so it goes away with it.

#include <string>

// A modal box titled "Hearts" with the message and an OK button; returns when it is closed.
void ShowErrorBox(const std::string& message);
