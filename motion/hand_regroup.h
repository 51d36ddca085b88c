#pragma once
// The R key's animation: the human's hand flies together onto slot 0 and back out, sorted.

#include "rules/game_state.h"

void StartHandGather(float& x, float& y);
void StartHandSpread();
// One step of the group's flight. Returns the card whose arrival ends the flight (the group
// arrives together, so one card stands for all), or nullptr when none of the group moves.
CardSprite* StepHandRegroup();
void StopHandRegroup();
