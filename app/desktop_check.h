#pragma once
// Whether the widget toolkit will find a desktop to show its windows on. Without one it would
// abort with a core dump and advice to reinstall; the program says what is missing instead.

#include <string>

// "" when a desktop can be reached (or the toolkit's platform was chosen by hand, through
// QT_QPA_PLATFORM); otherwise the reason, naming the display that could not be opened. When
// only the Wayland display answers, the toolkit is told to use it (QT_QPA_PLATFORM=wayland),
// so that it does not try an X server that is not there.
std::string PrepareDesktop();
