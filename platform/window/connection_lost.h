#pragma once
// Whether the X server went away. Kept apart from the watch that notices it, so that the way
// out can ask without the watch and the way out needing each other.

// The watch of the X connection saw the server go.
void MarkXConnectionLost();

// The X server went away: nothing may wait for it any more (closing a window waits for the
// server to say it is closed).
bool XConnectionLost();
