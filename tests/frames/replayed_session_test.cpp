// A recorded input session played again on the game's own frame driver: the same seed, the
// same driven clock, the same keys and clicks at the same frames must draw the same frames, so
// any change to what the player sees shows up here. The session passes three cards (sorting
// the hand with R and taking a mark back with U first), plays the deal's tricks with the mouse
// and with the keyboard, takes a card back, pauses with P, and leaves the score page.
//
// The frames are compared by hashes of the back buffer, one for every block of frames, with
// the clock's corner left out (it shows the time of day). After a change meant to alter the
// picture, record the session again: HEARTS_RECORD_SESSION=1 ctest -R ReplayedSession
// lets a scripted player play it anew and writes tests/frames/replayed_session.txt.

#include "support/real_table.h"

#include "engine/dealing.h"
#include "engine/game_main.h"
#include "engine/phase_machine.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/surfaces.h"
#include "platform/surfaces/surface_record.h"
#include "platform/tick_count.h"
#include "platform/window/display_window.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"
#include "scene/image_assets.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t Seed = 5;
constexpr int FramesPerHash = 16;
constexpr int32_t FrameMs = 17;
const std::string SessionFile = HEARTS_SOURCE_DIR "/tests/frames/replayed_session.txt";

// One thing the player does before a frame: a key pressed and let go, the pointer moved, or
// the left button clicked where the pointer is.
struct Action {
    int Frame = 0;
    std::string Kind; // "key", "move", "click"
    std::string Key;
    int X = 0, Y = 0;

    bool operator==(const Action&) const = default;
};

struct Session {
    std::vector<Action> Actions;
    std::vector<uint64_t> Hashes; // one per FramesPerHash frames
    int Frames = 0;
};

struct KeyName {
    const char* Name;
    SDL_Scancode Scancode;
};
constexpr KeyName Keys[] = {
    {"R", SDL_SCANCODE_R},         {"P", SDL_SCANCODE_P},         {"U", SDL_SCANCODE_U},
    {"Left", SDL_SCANCODE_LEFT},   {"Right", SDL_SCANCODE_RIGHT}, {"Return", SDL_SCANCODE_RETURN},
    {"Space", SDL_SCANCODE_SPACE},
};

void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void Perform(const Action& a) {
    SDL_Window* window = SDL_GetWindowFromID(DisplayWindowId());
    if (a.Kind == "key") {
        const auto* key = std::find_if(std::begin(Keys), std::end(Keys),
                                       [&](const KeyName& k) { return a.Key == k.Name; });
        ASSERT_NE(key, std::end(Keys)) << a.Key;
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = DisplayWindowId();
            e.key.keysym.scancode = key->Scancode;
            Push(e);
        }
    } else if (a.Kind == "move") {
        SDL_WarpMouseInWindow(window, a.X, a.Y);
    } else {
        ASSERT_EQ(a.Kind, "click");
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = DisplayWindowId();
            e.button.button = SDL_BUTTON_LEFT;
            Push(e);
        }
    }
}

// The back buffer's picture without the clock, which shows the time of day.
uint64_t PictureHash() {
    const std::vector<uint16_t>& pixels = BackBuffer()->Pixels;
    const int width = SurfaceWidth(BackBuffer());
    const clsDXBitmapFont& font = Images.ClockFont;
    const int extent = (font.width - 2) * 7 + font.width; // "hh:mm PM"
    const int clockLeft = std::min(G.ClockX, width - 5 - extent);
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        const bool clock = y >= G.ClockY && y < G.ClockY + font.height && x >= clockLeft;
        hash = (hash ^ (clock ? 0u : pixels[i])) * 1099511628211ull;
    }
    return hash;
}

// A player who plays the deal in a fixed way, deciding from what the table shows.
class ScriptedPlayer {
  public:
    // What to do before frame `frame`; Kind stays empty for nothing.
    Action Decide(int frame) {
        Action a;
        a.Frame = frame;
        // The card of the second trick is taken back once it lies on the table, and played
        // again.
        if (playedInSecondTrick_ && !cardTakenBack_ && G.HumanDone && ++sinceCard_ == 25) {
            cardTakenBack_ = true;
            return Key(a, "U");
        }
        const bool scorePage = G.GamePhase == PhaseEndOfMatch;
        const bool turn = G.WaitingForHuman && G.CurrentSeat == 0 && !G.HumanDone &&
                          !AnyCardMoving() &&
                          (G.GamePhase == PhaseSelectDiscard || G.GamePhase == PhaseNormalPlay);
        if (!(turn || scorePage)) {
            waited_ = 0;
            return a;
        }
        // Some thinking between two actions, longer on the score page.
        if (++waited_ < (scorePage ? 90 : DX.Paused ? 40 : 8)) return a;
        waited_ = 0;
        if (scorePage) {
            a = Click(a, 400, 300);
            scoreLeft_ = scoreLeft_ || a.Kind == "click";
            return a;
        }
        if (G.GamePhase == PhaseSelectDiscard) return Pass(a);
        return Play(a);
    }
    bool ScorePageLeft() const { return scoreLeft_; }

  private:
    static Action Key(Action a, const char* key) {
        a.Kind = "key";
        a.Key = key;
        return a;
    }
    static Action Move(Action a, int x, int y) {
        a.Kind = "move";
        a.X = x, a.Y = y;
        return a;
    }
    // The pointer goes to the card first; the click comes in a frame after.
    Action Click(Action a, int x, int y) {
        if (DX.MouseX != x || DX.MouseY != y) return Move(a, x, y);
        a.Kind = "click";
        a.X = x, a.Y = y;
        return a;
    }
    // The strip of the slot that the next slot leaves uncovered.
    Action ClickSlot(Action a, int slot) {
        const CardSprite& card = G.Hand0[slot];
        return Click(a, static_cast<int>(card.X) + 3, static_cast<int>(card.Y) + 20);
    }
    static bool Marked(int slot) { return G.Hand0[slot].Selected; }

    Action Pass(Action a) {
        if (!sorted_) {
            sorted_ = true;
            return Key(a, "R");
        }
        if (!markTakenBack_ && Marked(2)) {
            markTakenBack_ = true;
            return Key(a, "U");
        }
        for (int slot : {2, 6, 11})
            if (!Marked(slot)) return ClickSlot(a, slot);
        return a;
    }

    Action Play(Action a) {
        const int trick = G.PlayedCount / 4;
        if (trick == 2 && !paused_) {
            // A pause, and the same key again to go on.
            if (pauseFrames_ == 0) {
                ++pauseFrames_;
                return Key(a, "P");
            }
            paused_ = true;
            return Key(a, "P");
        }
        // Tricks 4 to 8 by the keyboard, the others by the mouse.
        if (trick >= 4 && trick <= 8) return PlayByKeys(a);
        for (int slot = 0; slot < 13; ++slot) {
            const CardSprite& card = G.Hand0[slot];
            if (!card.Visible || !IsLegalPlay(card)) continue;
            a = ClickSlot(a, slot);
            playedInSecondTrick_ = playedInSecondTrick_ || (trick == 1 && a.Kind == "click");
            return a;
        }
        return a;
    }

    Action PlayByKeys(Action a) {
        if (!G.FocusShown) return Key(a, "Right");
        const CardSprite& card = G.Hand0[G.FocusSlot];
        if (card.Visible && IsLegalPlay(card)) return Key(a, "Return");
        bool further = false;
        for (int slot = G.FocusSlot + direction_; slot >= 0 && slot <= 12; slot += direction_)
            further = further || G.Hand0[slot].Visible;
        if (!further) direction_ = -direction_;
        return Key(a, direction_ > 0 ? "Right" : "Left");
    }

    int waited_ = 0;
    bool sorted_ = false;
    bool markTakenBack_ = false;
    bool paused_ = false;
    int pauseFrames_ = 0;
    int direction_ = 1;
    bool scoreLeft_ = false;
    bool playedInSecondTrick_ = false;
    bool cardTakenBack_ = false;
    int sinceCard_ = 0;
};

std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

bool ReadSession(Session& s) {
    std::ifstream in(SessionFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "action") {
            Action a;
            words >> a.Frame >> a.Kind;
            if (a.Kind == "key")
                words >> a.Key;
            else
                words >> a.X >> a.Y;
            s.Actions.push_back(a);
        } else if (word == "hash") {
            std::string hex;
            words >> hex;
            s.Hashes.push_back(std::stoull(hex, nullptr, 16));
        } else if (word == "frames") {
            words >> s.Frames;
        }
    }
    return s.Frames > 0;
}

void WriteSession(const Session& s) {
    std::ofstream out(SessionFile);
    out << "# Replayed by tests/frames/replayed_session_test.cpp; written by it with\n"
           "# HEARTS_RECORD_SESSION=1. Actions happen before the frame numbered (from 0); each\n"
           "# hash covers "
        << FramesPerHash << " frames in turn.\n";
    out << "frames " << s.Frames << "\n";
    for (const Action& a : s.Actions) {
        out << "action " << a.Frame << " " << a.Kind;
        if (a.Kind == "key")
            out << " " << a.Key << "\n";
        else
            out << " " << a.X << " " << a.Y << "\n";
    }
    for (uint64_t h : s.Hashes)
        out << "hash " << Hex(h) << "\n";
}

using ReplayedSession = GameFrames;

TEST_F(ReplayedSession, DrawsTheRecordedFrames) {
    const char* record = std::getenv("HEARTS_RECORD_SESSION");
    const bool recording = record != nullptr && std::string(record) == "1";
    Session recorded;
    if (!recording) {
        ASSERT_TRUE(ReadSession(recorded)) << "no session in " << SessionFile;
    }

    // The match starts again from a known seed, on a clock that moves one frame at a time. The
    // start-up's deal seeded from the time of day chose the first dealer: that choice is made
    // again.
    int32_t now = 100000;
    DriveTickCount(now);
    G.FirstDealDone = false;
    Randomize(Seed);
    ResetMatchLimit();
    NewDeal();

    Session played;
    ScriptedPlayer player;
    size_t next = 0;
    uint64_t block = 0;
    uint64_t picture = 0;
    uint64_t pictureVersion = ~0ull;
    int afterTheScorePage = 0;
    bool sawPause = false, sawReorder = false, sawScorePage = false;
    int frame = 0;
    for (; recording ? afterTheScorePage < 60 && frame < 30000 : frame < recorded.Frames; ++frame) {
        if (recording) {
            const Action a = player.Decide(frame);
            if (!a.Kind.empty()) played.Actions.push_back(a);
            afterTheScorePage += player.ScorePageLeft();
        }
        const std::vector<Action>& actions = recording ? played.Actions : recorded.Actions;
        for (; next < actions.size() && actions[next].Frame == frame; ++next)
            Perform(actions[next]);
        now += FrameMs;
        DriveTickCount(now);
        RunFrame();
        sawPause = sawPause || DX.Paused;
        sawReorder = sawReorder || G.GamePhase == PhaseGatherHand;
        sawScorePage = sawScorePage || G.GamePhase == PhaseEndOfMatch;
        // A frame left undrawn shows what the last one drew.
        if (BackBuffer()->Version != pictureVersion) {
            pictureVersion = BackBuffer()->Version;
            picture = PictureHash();
        }
        block = (block ^ picture) * 1099511628211ull;
        if ((frame + 1) % FramesPerHash == 0) {
            played.Hashes.push_back(block);
            block = 0;
        }
    }
    played.Frames = frame;
    ReleaseTickCount();

    if (recording) {
        ASSERT_TRUE(player.ScorePageLeft()) << "the scripted player never reached the score page";
        EXPECT_TRUE(sawPause && sawReorder && sawScorePage);
        WriteSession(played);
        return;
    }
    EXPECT_EQ(next, recorded.Actions.size());
    EXPECT_TRUE(sawPause && sawReorder && sawScorePage)
        << "the session no longer reaches what it was made for";
    ASSERT_EQ(played.Hashes.size(), recorded.Hashes.size());
    for (size_t i = 0; i < played.Hashes.size(); ++i)
        ASSERT_EQ(Hex(played.Hashes[i]), Hex(recorded.Hashes[i]))
            << "frames " << i * FramesPerHash << " to " << (i + 1) * FramesPerHash - 1
            << " look different (record again with HEARTS_RECORD_SESSION=1 if that was meant)";
}

} // namespace
