#pragma once
// Taking back the player's last choice. Before each pass mark and each card the player plays,
// the moment is kept whole: the game state and the random generator, which decides the flights
// and the sounds still to come. U or Ctrl+Z puts the latest moment back for as long as the
// choice can be taken back: a mark until the third one sends the cards, a card until its trick
// is gathered. The computer players choose from the state alone, so they answer as before
// unless the player now chooses otherwise.

#include "rules/game_state.h"

#include <random>

struct KeptMoment {
    GameState State;
    std::mt19937 Random;
};

// Keeps the moment before a choice; called before the choice changes anything.
void KeepMoment();
// Drops the moments whose choices can no longer be taken back; once a frame, before the input.
void ForgetClosedMoments();
// Puts the latest moment back, whole but for the keys' latches, which stay as they are now so
// that a key held through it does not act twice. False, changing nothing, when there is none.
bool TakeBackLastChoice();
// The choices that can be taken back, and the moment before the latest (nullptr when none).
int KeptMomentCount();
const KeptMoment* LatestMoment();
// Forgets every kept moment and gives every place for one room for the longest texts the state
// holds, so that keeping one allocates nothing once the game runs.
void MakeRoomForMoments();
