#pragma once
// The game's start, its main loop, one frame, the wait for a lost display and the way out.
// The program first shows the options dialog, then unpacks the resources, then calls StartGame.

#include <string>

// The window toolkit's share of "let the window system process messages": the program sets it
// (the dialogs' toolkit must keep running beside the game's window); nullptr for none.
using MessagePump = void (*)();
void SetMessagePump(MessagePump pump);

// After the options dialog: starts the game (with the start-up trace when HEARTS_TRACE_STARTUP
// is 1).
void PlayGame();

// Unpacks the archive beside the program into a private folder, opens the display, the input
// and the sound, loads every resource, deals the first hand, deletes the resource tree and runs
// the main loop. A missing or broken archive, or running out of memory on the way, ends the
// program with the message in a box and on stderr, and a non-zero exit code. Does not return
// otherwise: the player leaves through ExitGame.
void StartGame();
// StartGame's steps before the main loop.
void GameStartUp();
// One pass of the main loop: the window's state, a frame unless minimised, the messages, and
// the end of the game when the window was closed.
void MainLoopPass();

// One frame: input, and unless paused: logic, drawing and presenting.
void RunFrame();
// Waits while the display is away; after a wait the surfaces and pictures are rebuilt.
void WaitForDisplay();
// Releases the pictures, fonts and sounds and ends the program with exit code 0.
[[noreturn]] void ExitGame();

// The P key's press latch: a press toggles the pause once, however long the key is held.
// Answers whether this frame's key state toggles the pause.
bool PauseKeyToggles(bool keyDown);

// The windowed display's caption: the pointer position and the frame rate.
void FormatWindowCaption(int mouseX, int mouseY, float fps, std::string& caption);
