#pragma once
// The flow of a deal: one step of the current phase per frame, and the transition that follows
// each arrival of a moving card.

#include "engine/game_state.h"

#include <cstdint>

void PhaseStep();
void OnSpriteArrived(CardSprite& sprite);
void StepSprite(CardSprite& sprite);
void StartPause(int32_t ms);
bool AnyCardMoving();
void SetFlight(CardSprite& sprite, float tx, float ty);
void FlyWithSound(CardSprite& sprite, float tx, float ty);
void PlayToTable(CardSprite& sprite);
void GatherTrick(const CardSprite& winner, float y);
void SendTrickToPile(int px, int py);
void StepGathering();
void StepCollecting();
void StopTableCards();
int FindSlotOfCard(int card, int seat);
