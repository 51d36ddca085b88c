#pragma once
// The renderer of the display's window and its streaming texture, for the window's opening and
// closing.

// Builds the renderer and the texture anew for the window as it is (none when the sharp picture
// goes straight into the window's surface). False when SDL cannot.
bool BuildRenderer();
// Lets the renderer, its texture and the sharp pictures' textures go.
void DropRenderer();
