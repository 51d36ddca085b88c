#include "engine/game_main.h"

#include "engine/dealing.h"
#include "engine/frame_logic.h"
#include "engine/phase_machine.h"
#include "engine/sharp_pictures.h"
#include "engine/undo.h"
#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/frame_recording.h"
#include "platform/frame_timing.h"
#include "platform/input.h"
#include "platform/shutdown.h"
#include "platform/sound.h"
#include "platform/surfaces.h"
#include "resources/resource_tree.h"
#include "rules/game_state.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "scene/image_assets.h"
#include "scene/loading_label.h"
#include "scene/mouse_pointer.h"
#include "scene/scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

namespace {

constexpr DxRect WholeSurface{};
// The game's pointer picture (PointerSize square) has its centre on the mouse position.
constexpr int PointerHotSpot = PointerSize / 2;

MessagePump ToolkitPump = nullptr;

// The windowed caption is built into one buffer and handed to the window only when it changed.
constexpr std::size_t LongestCaption = 96;
struct CaptionCache {
    std::string Built;
    std::string Shown;
};
CaptionCache Caption;

// What the last presented frame showed. A frame whose scene and pointer are the same is neither
// drawn nor presented: the game waiting for the player then sleeps from frame to frame. The
// logic still runs every frame, so the pauses and the flights keep their timing.
struct FrameSignature {
    SceneSignature Scene;
    int32_t PointerX = 0;
    int32_t PointerY = 0;

    bool operator==(const FrameSignature&) const = default;
};
FrameSignature Shown;
FrameSignature Now;

// HEARTS_TRACE_STARTUP=1 writes when the start-up's milestones were reached to stderr, in
// seconds of the monotonic clock, for measuring how soon the player sees the table.
struct StartupTrace {
    bool Wanted = false;
    bool FirstFrameSeen = false;
    bool HumanTurnSeen = false;
};
StartupTrace Trace;

void TraceStartup(const char* milestone) {
    if (!Trace.Wanted) return;
    std::fprintf(stderr, "hearts: trace: %s at %.6f\n", milestone,
                 static_cast<double>(MonotonicNs()) * 1e-9);
}

constexpr std::size_t LongestPhaseName = [] {
    std::size_t longest = 0;
    for (const char* name : {PhaseDealing, PhaseSelectDiscard, PhaseDiscard, PhaseNormalPlay,
                             PhaseWeGathering, PhaseWeGetting, PhaseTheyGathering, PhaseTheyGetting,
                             PhasePaused, PhaseGatherHand, PhaseSpreadHand, PhaseEndOfMatch})
        longest = std::max(longest, std::char_traits<char>::length(name));
    return longest;
}();

// Texts that change while the game runs get room for their longest form at the start, so that
// no frame allocates for them: the phase names, and the windowed caption, whose frame rate
// appears only after the first thirty frames.
void MakeRoomForChangingTexts() {
    for (std::string* phase : {&G.GamePhase, &G.PhaseBeforePause, &G.PhaseBeforeReorder})
        phase->reserve(LongestPhaseName);
    Caption.Built.reserve(LongestCaption);
    Caption.Shown.reserve(LongestCaption);
}

// While the game waits for the player with nothing moving (or shows the score page), only the
// keys, the pointer or the window can change anything: an unchanged frame then waits for the
// window system's news rather than waking 60 times a second for nothing. The clock's minute is
// looked at every LongestIdleWaitMs at least.
constexpr int LongestIdleWaitMs = 100;

bool OnlyThePlayerMovesTheGame() {
    if (G.GamePhase == PhaseEndOfMatch) return true;
    const bool playersTurn = G.GamePhase == PhaseSelectDiscard || G.GamePhase == PhaseNormalPlay;
    return playersTurn && G.WaitingForHuman && G.CurrentSeat == 0 && !AnyCardMoving();
}

void DrawBackground() {
    BltClipped(Images.Background, BackBuffer(), WholeSurface, 0, 0, false);
}

// The rate counts every frame the loop runs, drawn or left undrawn: what it measures is the
// loop's pace. The windowed caption shows it with the pointer.
void KeepFrameRate() {
    const float fps = FrameRate();
    if (!DX.WindowedDisplay) return;
    FormatWindowCaption(DX.MouseX, DX.MouseY, fps, Caption.Built);
    if (Caption.Built != Caption.Shown) {
        Caption.Shown = Caption.Built;
        SetDisplayCaption(Caption.Shown);
    }
}

// The table as it stood, with "Paused" under the hand: drawn once, and again only when the
// pointer or the window asks for it.
void ShowPausedTable() {
    if (!DisplayReady()) return;
    TakeSceneSignature(Now.Scene);
    Now.PointerX = DX.MouseX;
    Now.PointerY = DX.MouseY;
    const bool lostPicture = DisplayNeedsRedraw();
    if (!lostPicture && Now == Shown) return;
    BeginRecordedFrame(BackBuffer(), lostPicture);
    DrawBackdrop();
    DrawTable();
    DrawMouseCursor(Images.MousePointer, PointerHotSpot, PointerHotSpot, PointerSize, PointerSize,
                    true);
    FinishRecordedFrame();
    Shown = Now;
    PresentFrame();
}

void ReleaseSounds() {
    for (int id = 0; id < SoundCount; ++id)
        ReleaseSound(static_cast<SoundId>(id));
}

} // namespace

void SetMessagePump(MessagePump pump) {
    ToolkitPump = pump;
}

namespace {

// One pass of the window system's messages: the game's window, then the hook.
void DoEvents() {
    PumpDisplayEvents();
    if (ToolkitPump != nullptr) ToolkitPump();
}

} // namespace

void PlayGame() {
    const char* trace = std::getenv("HEARTS_TRACE_STARTUP");
    Trace.Wanted = trace != nullptr && std::strcmp(trace, "1") == 0;
    TraceStartup("start-up begins");
    StartGame();
}

void GameStartUp() {
    RandomizeFromTimeOfDay();
    ResetMatchLimit();
    SetWindowOffset(23, 0);
    DirectX(G.FullScreen, G.UseVidMem);
    TraceStartup("window open");
    FindSharpPictures();
    GiveMeInput();
    KeyBoard();
    Mouse();
    InitSound();
    LoadSounds();
    TraceStartup("sounds loaded");
    LoadImages();
    TraceStartup("pictures loaded");
    // Everything is in memory now; the unpacked files go while the table gets ready.
    BeginDeletingResourceTree();
    ResetBlitClip();
    // Until the first frame the window says what is going on.
    DrawLoadingLabel();
    PresentClassicFrame();
    TraceStartup("loading shown");
    MakeRoomForChangingTexts();
    MakeRoomForMoments();
    NewDeal();
    G.Running = true;
    ShowSystemCursor(false);
    DrawBackground();
    FinishDeletingResourceTree();
    TraceStartup("resource tree deleted");
}

void StartGame() {
    // Running out of memory while everything is read is one more start-up failure: reported,
    // the resource tree removed, exit code 1. Once the game runs it allocates nothing.
    try {
        std::string error;
        if (!UnpackResources(JpegToBmp, error)) ShutdownDX(error);
        TraceStartup("resources unpacked");
        GameStartUp();
    } catch (const std::bad_alloc&) {
        ShutdownDX(ErrorBoxText("GameStartUp", ErrOutOfMemory,
                                "Out of memory while the game was starting. Close other programs "
                                "and start the game again."));
    }
    while (G.Running)
        MainLoopPass();
}

void MainLoopPass() {
    CheckWindowState();
    if (!DX.Minimized) RunFrame();
    DoEvents();
    if (DX.CloseRequested) ExitGame();
}

bool PauseKeyToggles(bool keyDown) {
    if (!keyDown) {
        G.PauseKeyLatch = false;
        return false;
    }
    if (G.PauseKeyLatch) return false;
    G.PauseKeyLatch = true;
    return true;
}

void FormatWindowCaption(int mouseX, int mouseY, float fps, std::string& caption) {
    // The rate as "#.0": one decimal, and no zero in front of the point.
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(fps));
    const char* shown = rate;
    if (rate[0] == '0' && rate[1] == '.') shown = rate + 1;
    char text[LongestCaption];
    std::snprintf(text, sizeof text, "   %d   %d    Frames per Second =%s", mouseX, mouseY, shown);
    caption.assign(text);
}

void RunFrame() {
    ReadKeyboard();
    ReadMouse();
    if (KeyDown(KeyEscape)) ExitGame();
    if (PauseKeyToggles(KeyDown(KeyP))) TogglePause();
    if (DX.DisplayModeSwitchRequested) {
        DX.DisplayModeSwitchRequested = false;
        // The window system may throw the pictures away on the way, as when the display is
        // lost: they are built again from memory.
        ToggleFullScreen();
        RestoreAllSurfaces();
        LoadImages();
    }

    if (DX.Paused) {
        // Nothing is drawn or presented, and only a key can end the pause: the loop waits for
        // one instead of spinning. With the names on the table, the table first says so.
        if (G.TableInfo) ShowPausedTable();
        WaitForWindowEvent(LongestIdleWaitMs);
        return;
    }
    // A paused table takes no choices: a card chosen then would never start towards the table,
    // and the game would wait for the player's card for ever.
    FrameInput input;
    input.ReorderKey = KeyDown(KeyR);
    input.LeftButton = MouseButtonDown(0);
    input.RightButton = MouseButtonDown(1);
    input.MouseX = DX.MouseX;
    input.MouseY = DX.MouseY;
    input.FocusLeftKey = KeyDown(KeyLeft);
    input.FocusRightKey = KeyDown(KeyRight);
    input.ChooseKey = KeyDown(KeySpace) || KeyDown(KeyReturn) || KeyDown(KeyPadEnter);
    input.UnmarkKey = KeyDown(KeyBackspace);
    input.UndoKey =
        KeyDown(KeyU) || ((KeyDown(KeyLeftControl) || KeyDown(KeyRightControl)) && KeyDown(KeyZ));
    input.HintKey = KeyDown(KeyH);
    ReactToInput(input);
    WaitForDisplay();
    PhaseStep();
    TakeSceneSignature(Now.Scene);
    Now.PointerX = DX.MouseX;
    Now.PointerY = DX.MouseY;
    const bool lostPicture = DisplayNeedsRedraw();
    const bool draw = lostPicture || !(Now == Shown);
    if (draw) {
        // Drawn again only where it differs from the last frame drawn.
        BeginRecordedFrame(BackBuffer(), lostPicture);
        DrawBackdrop();
        DrawTable();
    }
    StartHumanChoice();
    if (Trace.Wanted && !Trace.HumanTurnSeen && G.WaitingForHuman) {
        Trace.HumanTurnSeen = true;
        TraceStartup("the player's turn");
    }
    if (!draw) {
        if (OnlyThePlayerMovesTheGame())
            WaitForWindowEvent(LongestIdleWaitMs);
        else
            WaitForNextFrame();
        KeepFrameRate();
        return;
    }
    DrawMouseCursor(Images.MousePointer, PointerHotSpot, PointerHotSpot, PointerSize, PointerSize,
                    true);
    // The pointer is read again for drawing it; remember where it was drawn.
    Now.PointerX = DX.MouseX;
    Now.PointerY = DX.MouseY;
    FinishRecordedFrame();
    Shown = Now;
    PresentFrame();
    if (Trace.Wanted && !Trace.FirstFrameSeen) {
        Trace.FirstFrameSeen = true;
        TraceStartup("first frame presented");
    }
    KeepFrameRate();
}

void WaitForDisplay() {
    bool waited = false;
    while (!DisplayReady()) {
        DoEvents();
        if (DX.CloseRequested) ExitGame();
        waited = true;
    }
    DoEvents();
    if (waited) {
        // What the window system threw away is built again; the pictures come from memory.
        RestoreAllSurfaces();
        LoadImages();
    }
}

void ExitGame() {
    ReleaseImages();
    ReleaseSounds();
    ShutdownDX("");
}
