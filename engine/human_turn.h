#pragma once
// The human's mouse: marking pass cards, taking marks back and playing a card.

int PickAtMouse(int mx, int my);
void UnmarkAtMouse(int mx, int my);
int CountPassMarks();
void ConfirmPass();
