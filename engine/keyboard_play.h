#pragma once
// Play by keyboard: Left and Right move a focus frame along the human's cards, Space or Enter
// does what a left click on the focused card does (mark, pass with the third mark, play),
// Backspace what a right click does (take the mark back); on the score page Space or Enter
// leaves it as the click does. The first key only shows the frame; moving the mouse hides it.

struct FrameInput;

// Acts on the play keys that went down since the last frame.
void ReactToPlayKeys(const FrameInput& input);
// Whether Space or Enter went down since the last frame.
bool ChooseKeyPressed(const FrameInput& input);
// Takes the play keys as held without acting on them: a press that did something else acts
// on no card until it is let go.
void HoldPlayKeys(const FrameInput& input);
