#pragma once
// The keys and buttons a frame reacts to, read from the devices or played back by a test.

// What the devices said in this frame. Buttons and keys are levels: held means down.
struct FrameInput {
    bool ReorderKey = false; // R
    bool LeftButton = false;
    bool RightButton = false;
    int MouseX = 0;
    int MouseY = 0;
    // Play by keyboard: Left, Right, Space or Enter, Backspace.
    bool FocusLeftKey = false;
    bool FocusRightKey = false;
    bool ChooseKey = false;
    bool UnmarkKey = false;
    // U, or Z with Ctrl: take back the last pass mark or card.
    bool UndoKey = false;
    bool HintKey = false; // H
};
