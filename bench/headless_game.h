#pragma once
// The game started without a screen for the benchmarks, exactly as the program starts it after
// the options dialog: SDL's dummy video and sound drivers, the archive built beside the program,
// the first deck at 800 x 600, full screen on the dummy desktop (1024 x 768, so the picture is
// stretched) or in an 800 x 600 window.

#include <string>

// Points SDL at its dummy drivers; call before anything of SDL starts.
void UseHeadlessDrivers();

// Unpacks the archive and runs the game's start-up up to its main loop. False, with the message
// the game would have shown, when anything failed.
bool OpenHeadlessGame(bool fullScreen, std::string& error);
// Ends the game as Esc does, without ending the process.
void CloseHeadlessGame();

// Every hand holds 13 cards, three cards of a trick lie on the table, every pile holds one
// trick, and the player is to choose a card: the most the table ever draws.
void LayBusyTable();
// The score page at the end of a match's tenth deal, over the table of a finished deal.
void LayScorePage();
