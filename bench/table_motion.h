#pragma once
// A frame of the table as it is played, for the frame benchmarks: what moves from one frame to
// the next, and the game's recorded frame drawn into the back buffer.

#include "rules/game_state.h"

struct SDL_Window;

// What moves from frame to frame while the game is played: the pointer, one pixel a frame, and
// at the busy table the trick's last card, flying from the middle of its player's hand to its
// place in the trick and again, in the game's own number of steps.
struct TableMotion {
    SDL_Window* Window = nullptr;
    int Frame = 0;
    CardSprite* Card = nullptr;
    float FromX = 0, FromY = 0, ToX = 0, ToY = 0;

    void Next();
};

// The pointer alone in the game's window.
TableMotion PointerMotion();
// The pointer and the trick's last card (LayBusyTable's table).
TableMotion FlightOfTheTricksLastCard();

// RunFrame's work once the frame is to be drawn, up to the back buffer: the phase step, the
// background, the scene, the start of the player's choice, the pointer, the changed squares
// drawn. `whole`: every part of the frame is drawn again, as after the window was uncovered.
void RecordTableFrame(bool whole);
