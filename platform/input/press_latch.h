#pragma once
// Presses are noted as the window's events bring them, so that a key or a button let go before
// the next read still counts once (see platform/input.h).

struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;

// A key that went down: latched for the next keyboard read, unless it is the key's own repeat
// or Alt+Enter, which asks for the other display mode and is no Enter of the game's.
void LatchKeyPress(const SDL_KeyboardEvent& key);
// A mouse button that went down: latched for the next mouse read.
void LatchButtonPress(const SDL_MouseButtonEvent& button);
