// The names, scores and notes on the table: never over a place where a card rests, on either
// table, with the longest names and numbers; the texts they write; the seat whose turn is shown;
// nothing at all while the option is off.

#include "table_fixture.h"

#include "platform_fixture.h"

#include "motion/table_layout.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/tick_count.h"
#include "rules/play_refusal.h"
#include "scene/scene.h"
#include "scene/table_labels.h"
#include "support/game_setup.h"
#include "support/match_driver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A named rectangle, so that a failed check can say what was covered.
struct Area {
    std::string What;
    DxRect Box;
};

bool Overlap(const DxRect& a, const DxRect& b) {
    // Right and bottom are exclusive, so boxes that merely touch do not overlap: one ending at x =
    // 10 and one starting at 10 are apart.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Show(const DxRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// A card at (x, y) moved by up to `jx` - 1 and `jy` - 1 pixels, as the random spread of piles
// and tricks puts it.
DxRect Spread(int x, int y, int jx, int jy) {
    // The box is the union of all positions the card can take. A jitter of 0 or 1 means no
    // movement; a jitter of 5 widens the box by 4 pixels.
    return {x, y, x + std::max(jx, 1) - 1 + G.CardWidth, y + std::max(jy, 1) - 1 + G.CardHeight};
}

// Every place where a card comes to rest, from the layout values.
std::vector<Area> RestingCards() {
    // The layout values are read from G, so the game must already have been started for the table
    // under test.
    std::vector<Area> areas;
    // In seat order: 0 is south, 1 east, 2 north, 3 west. All four hands run horizontally, so a
    // single step in x is enough.
    const struct {
        int X, Y, Step;
    } hands[4] = {{G.SouthHandX, G.SouthHandY, G.SouthHandStep},
                  {G.EastHandX, G.EastHandY, G.EastHandStep},
                  {G.NorthHandX, G.NorthHandY, G.NorthHandStep},
                  {G.WestHandX, G.WestHandY, G.WestHandStep}};
    for (int seat = 0; seat < 4; ++seat) {
        const std::string s = std::to_string(seat);
        // All thirteen slots count, whatever the hand holds at the moment, so a label must stay
        // clear of a full hand.
        for (int k = 0; k < 13; ++k)
            areas.push_back({"hand " + s + " slot " + std::to_string(k),
                             Spread(hands[seat].X + k * hands[seat].Step, hands[seat].Y, 1, 1)});
        areas.push_back({"dealt card " + s + " slot 12",
                         Spread(G.SouthDealX + 12 * G.SouthDealStep, G.SouthDealY, 1, 1)});
        areas.push_back({"pass pile " + s, Spread(G.PassPileX[seat], G.PassPileY[seat],
                                                  G.TrickJitterX, G.TrickJitterY)});
        // The deck's stack lies at a pass pile, its cards a pixel apart.
        const int deckLeft = G.PassPileX[seat] + G.DeckStackOffset - 8 * G.DeckStackStep;
        areas.push_back(
            {"deck at " + s,
             {deckLeft, G.PassPileY[seat], G.PassPileX[seat] + G.DeckStackOffset + G.CardWidth,
              G.PassPileY[seat] + G.CardHeight}});
        int x = 0, y = 0;
        TableSpotPosition(seat, x, y);
        areas.push_back({"trick spot " + s, Spread(x, y, G.TrickJitterX, G.TrickJitterY)});
    }
    // The pile positions are separate fields in G; the arrays let one loop take them together with
    // the gathering jitter.
    const int pileX[4] = {G.TrickPileX0, G.TrickPileX1, G.TrickPileX2, G.TrickPileX3};
    const int pileY[4] = {G.TrickPileY0, G.TrickPileY1, G.TrickPileY2, G.TrickPileY3};
    for (int n = 0; n < 4; ++n)
        areas.push_back({"pile " + std::to_string(n),
                         Spread(pileX[n], pileY[n], G.GatherJitterX, G.GatherJitterY)});
    return areas;
}

// What else is written on the cloth: the caption and the clock, bottom left and right.
std::vector<Area> TableWriting() {
    // Any mode name other than 800x600 counts as the 1024 wide table, including the empty name the
    // test below passes.
    const int width = G.ScreenModeName == "800x600" ? 800 : 1024;
    // Characters advance 17 pixels but the last one takes its full 19, so ten characters would be
    // 17 * 9 + 19 = 172 pixels wide.
    const int caption = 17 * (static_cast<int>(std::string(TableCaption).size()) - 1) + 19;
    // Room for eight characters, 17 * 7 + 19 = 138 pixels, plus a margin of 5. On the 800 wide
    // table the box therefore starts at 657 at the latest, and it reaches to the screen's edge.
    const int clockLeft = std::min(G.ClockX, width - 5 - (17 * 7 + 19));
    return {{"caption", {5, G.ClockY, 5 + caption, G.ClockY + 27}},
            {"clock", {clockLeft, G.ClockY, width, G.ClockY + 27}}};
}

// The widest texts the table writes: four-letter names, three-figure totals, two-figure points
// with their sign.
void LongestNames() {
    G.PlayerName1 = "Elsa";
    G.PlayerName2 = "Jack";
    G.PlayerName3 = "Mary";
    for (int n = 0; n < 4; ++n)
        MatchScoreOf(n) = 125;
    // Both deal totals are set along with the taken lists below, so that both kinds of game have
    // wide numbers to write.
    G.DealPoints0 = G.DealPoints1 = -26;
    // A deal's worth of points in every taken list: the queen and the jack of diamonds.
    for (int n = 0; n < 4; ++n)
        LayTaken("QS JD", n, n);
}

// A state of the game to lay labels out for. Make runs after the names, scores and CurrentSeat are
// set, so it can build on them or replace them.
struct Moment {
    const char* Name;
    std::function<void()> Make;
    bool Paused = false;
};

const Moment Moments[] = {
    {"choosing the pass",
     [] {
         G.GamePhase = PhaseSelectDiscard;
         for (int slot = 0; slot < 3; ++slot)
             G.Hand0[slot].Selected = true;
     }},
    {"a trick in play", [] { G.GamePhase = PhaseNormalPlay; }},
    {"a seat just took a trick",
     [] {
         G.GamePhase = PhaseNormalPlay;
         // Following CurrentSeat lets the test's loop over the seats carry the note to each seat
         // in turn.
         G.TrickNoteSeat = G.CurrentSeat;
         G.TrickNotePoints = -10;
         // The labels are built for tick 100, so the note is 100 ticks old and still showing.
         G.TrickNoteTick = 0;
     }},
    {"a card refused",
     [] {
         G.GamePhase = PhaseNormalPlay;
         G.RefusedPlay = static_cast<int>(PlayRefusal::HeartsNotBroken);
     }},
    {"paused", [] { G.GamePhase = PhaseNormalPlay; }, true},
    {"the moon shot",
     [] {
         G.GamePhase = PhaseEndOfMatch;
         G.PlayedCount = 52;
         // In the standard game the list has the seat's own number, 2; in Partnership the cards go
         // to the second team's list, 1.
         const int taken = G.StandardGame ? 2 : 1;
         // LongestNames has already put two cards in this list. It is emptied so that it holds
         // just the thirteen hearts and the queen of spades.
         TakenCountOf(taken) = 0;
         LayTaken("2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH QS", 2, taken);
     }},
};

TEST(TableLabelPlaces, NoLabelCoversACardWhereverItRestsOrTheCaptionOrTheClock) {
    for (const char* table : {"800x600", ""}) {
        for (const bool standard : {true, false}) {
            for (const Moment& moment : Moments) {
                // With two tables, two kinds of game, six moments and four seats this makes 96
                // layouts, each built from a fresh game.
                for (int noted = 0; noted < 4; ++noted) {
                    SCOPED_TRACE(std::string(*table ? table : "1024x768") +
                                 (standard ? " standard, " : " partnership, ") + moment.Name +
                                 ", seat " + std::to_string(noted));
                    StartFreshGame({.Partnership = !standard, .ScreenModeName = table});
                    G.TableInfo = true;
                    LongestNames();
                    // The seat to act, and so the seat written in the turn's colour.
                    G.CurrentSeat = noted;
                    // Has to come after LongestNames, since some moments change the lists it
                    // filled.
                    moment.Make();
                    TableLabels labels;
                    BuildTableLabels(labels, 100, moment.Paused);
                    // Without any labels the loops below would check nothing and the test would
                    // pass.
                    ASSERT_GT(labels.Count, 0);
                    // Collected anew for each layout, because the places depend on the table just
                    // started.
                    std::vector<Area> others = RestingCards();
                    for (const Area& a : TableWriting())
                        others.push_back(a);
                    for (int i = 0; i < labels.Count; ++i) {
                        const DxRect box = LabelBox(labels.Labels[i]);
                        const std::string& text = labels.Labels[i].Text;
                        EXPECT_GE(box.left, 0) << text;
                        EXPECT_LE(box.right, *table ? 800 : 1024) << text;
                        EXPECT_LE(box.bottom, *table ? 600 : 768) << text;
                        for (const Area& a : others)
                            EXPECT_FALSE(Overlap(box, a.Box))
                                << '"' << text << "\" " << Show(box) << " covers " << a.What << ' '
                                << Show(a.Box);
                        // Comparing with the earlier labels alone takes each pair once and never a
                        // label with itself.
                        for (int j = 0; j < i; ++j)
                            EXPECT_FALSE(Overlap(box, LabelBox(labels.Labels[j])))
                                << '"' << text << "\" and \"" << labels.Labels[j].Text << '"';
                    }
                }
            }
        }
    }
}

// The label texts in the order the builder gives them, with " <" added to those in the turn's
// colour. TableInfo is not switched on for the text cases: the builder gives labels regardless,
// and the switch is applied when drawing.
std::vector<std::string> Texts(int32_t now = 100, bool paused = false) {
    TableLabels labels;
    BuildTableLabels(labels, now, paused);
    std::vector<std::string> texts;
    for (int i = 0; i < labels.Count; ++i)
        texts.push_back(labels.Labels[i].Text + (labels.Labels[i].Turn ? " <" : ""));
    return texts;
}

// One state and the texts it must give. Now is the tick passed to the builder, so the cases can
// step to either side of a note's end without waiting.
struct TextCase {
    const char* Name;
    GameOptions Options;
    std::function<void()> Make;
    std::vector<std::string> Expected; // the player, right, top (two lines), left, then the rest
    int32_t Now = 100;
    bool Paused = false;
};

void ThreeNames() {
    // Short names are padded to four characters, yet the labels are expected without the padding:
    // "Ed  " with -10 gives "Ed -10 +0".
    G.PlayerName1 = "Tom ";
    G.PlayerName2 = "Elsa";
    G.PlayerName3 = "Ed  ";
}

TEST(TableLabelTexts, SayWhoSitsWhereWithWhatAndWhatThePlayerMustKnow) {
    const TextCase cases[] = {
        {"totals and this deal's points, the player to act, the pass prompt and the marks",
         {},
         [] {
             G.GamePhase = PhaseSelectDiscard;
             G.CurrentSeat = 0;
             G.WaitingForHuman = true;
             G.MatchScore1 = 45;
             G.MatchScore3 = -10;
             // Two selected cards make the count 2/3. The prompt follows because the player has
             // not finished choosing.
             G.Hand0[4].Selected = G.Hand0[7].Selected = true;
         },
         {"You 0 +0 <", "Tom 45 +0", "Elsa", "0 +0", "Ed -10 +0", "2/3 marked",
          "Pass 3 cards to the left"}},
        {"points taken this deal, the top seat's card in flight",
         {.JackOfDiamonds = true},
         [] {
             G.GamePhase = PhaseNormalPlay;
             // The queen of spades counts 13 and a heart 1, hence +14; the jack of diamonds in the
             // list below gives -10.
             LayTaken("QS 2H", 1, 1);
             LayTaken("JD", 3, 3);
             G.CurrentSeat = 2;
             // While the card is still moving the turn stays with seat 2. Its name and its numbers
             // are separate labels, so both carry the mark.
             G.Hand2[0].Moving = true;
         },
         {"You 0 +0", "Tom 0 +14", "Elsa <", "0 +0 <", "Ed 0 -10"}},
        {"the card has landed: the next seat is to act",
         {},
         [] {
             G.GamePhase = PhasePaused;
             G.PhaseBeforePause = PhaseNormalPlay;
             // CurrentSeat still names the seat that has just played. With no card moving, the
             // turn is shown at seat 1, which plays after seat 2.
             G.CurrentSeat = 2;
         },
         {"You 0 +0", "Tom 0 +0 <", "Elsa", "0 +0", "Ed 0 +0"}},
        {"the taker of the trick leads and shows the trick's points",
         {},
         [] {
             G.GamePhase = PhaseWeGetting;
             G.TrickWinner = 3;
             G.TrickNoteSeat = 3;
             G.TrickNotePoints = 15;
             // The note started at tick 0 and is looked at one tick before its end. Its +15
             // replaces both of the seat's numbers, while the turn mark stays.
             G.TrickNoteTick = 0;
         },
         {"You 0 +0", "Tom 0 +0", "Elsa", "0 +0", "Ed +15 <"},
         TrickNoteMs - 1},
        {"two seconds later the numbers are back",
         {},
         [] {
             G.GamePhase = PhaseWeGetting;
             G.TrickWinner = 3;
             G.TrickNoteSeat = 3;
             G.TrickNotePoints = 15;
             // The same state exactly TrickNoteMs later: the end of the interval no longer belongs
             // to the note.
             G.TrickNoteTick = 0;
         },
         {"You 0 +0", "Tom 0 +0", "Elsa", "0 +0", "Ed 0 +0 <"},
         TrickNoteMs},
        {"Partnership: the teams' totals as on the score page",
         {.Partnership = true},
         [] {
             G.GamePhase = PhaseDealing;
             // The first two scores belong to the teams here. The names then stand without
             // numbers, and the scores share one line of their own.
             G.MatchScore0 = 40;
             G.MatchScore1 = 30;
             G.DealPoints0 = 5;
             G.DealPoints1 = 2;
         },
         {"You", "Tom", "Elsa", "Ed", "We 40 +5  They 30 +2"}},
        {"a refused card, for a while",
         {},
         [] {
             G.GamePhase = PhaseNormalPlay;
             G.CurrentSeat = 0;
             G.WaitingForHuman = true;
             G.RefusedPlay = static_cast<int>(PlayRefusal::FollowSuit);
             // Refused at tick 50, so the text lasts through 50 + RefusalNoteMs - 1 and is gone at
             // 50 + RefusalNoteMs, which the next case checks.
             G.RefusedTick = 50;
         },
         {"You 0 +0 <", "Tom 0 +0", "Elsa", "0 +0", "Ed 0 +0", "Follow the suit led"},
         50 + RefusalNoteMs - 1},
        {"and then no more",
         {},
         [] {
             G.GamePhase = PhaseNormalPlay;
             G.CurrentSeat = 0;
             G.WaitingForHuman = true;
             G.RefusedPlay = static_cast<int>(PlayRefusal::FollowSuit);
             G.RefusedTick = 50;
         },
         {"You 0 +0 <", "Tom 0 +0", "Elsa", "0 +0", "Ed 0 +0"},
         50 + RefusalNoteMs},
        {"paused says so before anything else",
         {},
         [] {
             // The prompt to pass gives way to "Paused", but the count of marked cards remains.
             G.GamePhase = PhaseSelectDiscard;
             G.HumanCommitted = false;
         },
         {"You 0 +0", "Tom 0 +0", "Elsa", "0 +0", "Ed 0 +0 <", "0/3 marked", "Paused"},
         100,
         true},
        {"the score page: who shot the moon, and nothing over the sheet",
         {},
         [] {
             G.GamePhase = PhaseEndOfMatch;
             G.PlayedCount = 52;
             // All thirteen hearts and the queen of spades in one list make the moon. Names and
             // numbers are left out in this phase.
             LayTaken("2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH QS", 2, 2);
         },
         {"Elsa shot the moon"}},
        {"the other team shot the moon",
         {.Partnership = true},
         [] {
             G.GamePhase = PhaseEndOfMatch;
             G.PlayedCount = 52;
             LayTaken("2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH QS", 2, 1);
         },
         {"They shot the moon"}},
        {"an ordinary deal's end",
         {},
         [] {
             G.GamePhase = PhaseEndOfMatch;
             G.PlayedCount = 52;
             // Two hearts and the queen are not the moon, so no label at all is expected.
             LayTaken("2H 3H QS", 2, 2);
         },
         {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The reset comes first in each case, so that neither notes nor taken cards from the case
        // before remain.
        StartFreshGame(c.Options);
        ThreeNames();
        c.Make();
        EXPECT_EQ(Texts(c.Now, c.Paused), c.Expected);
    }
}

// The seat shown to act is the seat whose card next leaves its hand.
TEST(TableLabelTexts, TheSeatToActIsTheOneThatPlaysNext) {
    for (const bool standard : {true, false}) {
        MatchDriver driver(11, {.Partnership = !standard});
        int checked = 0;
        std::array<bool, 4> wasMoving{};
        // The seat shown is kept from the end of the previous frame, because the frame that sets a
        // card moving may already have changed the state it is worked out from.
        int before = SeatToAct();
        // Runs until the first deal is entered in the history. The frame limit ends a game that
        // gets stuck, and the count below then fails.
        for (int frame = 0; frame < 200000 && G.HistoryCount == 0; ++frame) {
            driver.Frame();
            for (int seat = 0; seat < 4; ++seat) {
                bool moving = false;
                for (const CardSprite& card : *HandOfSeat(seat))
                    moving = moving || card.Moving;
                // Looks for the change from no moving card to a moving one, so a flight lasting
                // many frames counts once. The phase keeps out cards that move during dealing and
                // passing.
                if (moving && !wasMoving[seat] && G.GamePhase == PhaseNormalPlay) {
                    EXPECT_EQ(before, seat) << "frame " << frame;
                    ++checked;
                }
                wasMoving[seat] = moving;
            }
            before = SeatToAct();
        }
        // Four hands of thirteen cards. The count also shows that the comparison above really took
        // place.
        EXPECT_EQ(checked, 52) << "every card of the deal was played from a hand";
    }
}

// The three cards that came in are marked, and only until the player's first card.
TEST(TableLabelTexts, TheReceivedCardsAreMarkedUntilThePlayersFirstCard) {
    MatchDriver driver(3, {});
    std::vector<int> passed;
    bool seenMarks = false;
    // Three full tricks are twelve cards, so by the thirteenth the player has certainly played
    // one.
    for (int frame = 0; frame < 200000 && G.PlayedCount < 13; ++frame) {
        // The right-hand seat's pass, as it stands before the cards change hands.
        if (G.GamePhase == PhaseSelectDiscard) {
            // Taken again in each frame of the pass, so what remains is the choice as it stood
            // last. Entries 9 to 11 of the seat's info are slots in its hand, not cards.
            passed.clear();
            for (int i = 0; i < 3; ++i)
                passed.push_back((*HandOfSeat(1))[G.SeatInfo[1][9 + i]].Card);
        }
        driver.Frame();
        std::array<int, 3> slots{};
        const int n = ReceivedSlots(slots);
        // The marks are checked just while play has begun and the player still holds all thirteen
        // cards.
        if (G.GamePhase != PhaseNormalPlay || G.HandCount0 != 13) continue;
        ASSERT_EQ(n, 3);
        seenMarks = true;
        // What the right-hand seat passed, the player received.
        std::vector<int> received;
        for (int i = 0; i < 3; ++i)
            received.push_back(G.Hand0[slots[i]].Card);
        // Both lists are sorted because the cards need not lie in the player's hand in the order
        // they were passed.
        std::sort(received.begin(), received.end());
        std::vector<int> sent = passed;
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(received, sent);
    }
    // Guards against a run in which the frames with marks never came and nothing was compared.
    EXPECT_TRUE(seenMarks);
    std::array<int, 3> slots{};
    EXPECT_EQ(ReceivedSlots(slots), 0) << "after the player's first card";
}

using TableInfoDrawing = TableTest;

// Off, nothing of it is drawn, whatever the state holds; on, each label is written where it
// says, in the turn's font or the caption's.
TEST_F(TableInfoDrawing, OffDrawsNothingOnWritesEveryLabelWhereItSays) {
    G.PlayerName1 = "Tom ";
    G.PlayerName2 = "Elsa";
    G.PlayerName3 = "Ed  ";
    G.GamePhase = PhaseSelectDiscard;
    // The state is filled with things to show while the option is still off, so an unchanged
    // picture is due to the option and not to an empty state.
    G.TrickNoteSeat = 1;
    G.RefusedPlay = 1;
    G.ReceivedCards = {1, 2, 3};
    DrawBackground();
    const std::vector<uint16_t> before = PixelsOf(BackBuffer());
    DrawTableInfo(true);
    EXPECT_EQ(PixelsOf(BackBuffer()), before);
    EXPECT_EQ(TableInfoSignature(true), 0u);

    G.TableInfo = true;
    // The first call left the buffer as it was, so the labels go onto plain baize, where TextAt
    // can find the end of each text.
    DrawTableInfo(false);
    TableLabels labels;
    // DrawTableInfo takes no time, so the labels are built again with the current tick to learn
    // where each one should be.
    BuildTableLabels(labels, GetTickCount(), false);
    // The four seats alone give five labels, as the top seat has two lines.
    ASSERT_GT(labels.Count, 4);
    for (int i = 0; i < labels.Count; ++i)
        EXPECT_EQ(TextAt(labels.Labels[i].X, labels.Labels[i].Y), labels.Labels[i].Text);
    // The signature has to change whenever the shown labels do: here first through the pause, then
    // through the count of marks going from 0/3 to 1/3.
    const uint64_t shown = TableInfoSignature(false);
    EXPECT_NE(shown, TableInfoSignature(true)) << "paused";
    G.Hand0[0].Selected = true;
    EXPECT_NE(shown, TableInfoSignature(false)) << "a mark more";
}

} // namespace
