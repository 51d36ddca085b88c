#pragma once
// The flow of a deal: one step of the current phase per frame, and the transition that follows
// each arrival of a moving card.

#include "rules/game_state.h"
// Whoever drives the machine also asks whether cards are in flight (AnyCardMoving).
#include "motion/card_movement.h"

#include <cstdint>

void PhaseStep();
// Every remaining card of the deal lands in its hand at once, without the flights' sounds,
// and the phase moves on as after the last flight.
void HurryDeal();
// The transition that follows the arrival of `sprite`; nothing while it is still in flight.
// The flights below report the card whose arrival they wait for, and the machine brings it here.
void OnSpriteArrived(CardSprite& sprite);
void StepSprite(CardSprite& sprite);
void StartPause(int32_t ms);
int FindSlotOfCard(int card, int seat);
