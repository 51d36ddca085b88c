#pragma once
// The human's choices, by the mouse or by the keyboard's focus: marking pass cards, taking marks
// back and playing a card. Both go through the same rules.

// The human is to act and has not chosen yet.
bool HumanMayAct();
// The card in `slot` chosen as a click on it chooses it: in "SELECT DISCARD" it is marked, in
// "NORMAL PLAY" a legal card is taken as the human's play. Returns the slot, or -1 when the card
// was refused (or it is no time to choose).
int PickCard(int slot);
// The topmost visible card under the pointer that PickCard takes; refused cards let the cards
// under them have their turn.
int PickAtMouse(int mx, int my);
// Takes the pass mark off the card in `slot` (in "SELECT DISCARD" only).
void UnmarkCard(int slot);
// The topmost visible card whose home place is under the pointer loses its mark.
void UnmarkAtMouse(int mx, int my);
int CountPassMarks();
void ConfirmPass();
