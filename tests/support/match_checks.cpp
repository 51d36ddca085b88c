/*
 * Checks the game's state after a frame and returns the problems as text, so one frame can report
 * several. CheckTableInvariants judges the present state alone. AfterFrame runs it, then compares
 * G with what MatchWatch kept from the frame before: the phase, the played count, the hands and
 * the hearts flag. A change of phase picks the check for a finished deal, pass, scoring or new
 * deal. Scores and turn order are worked out here from cards and options, and the kept state is
 * refreshed last, so AfterFrame has to see the frames in order, none left out.
 */
#include "support/match_checks.h"

#include "engine/phase_machine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Collects the cards of the visible slots in slot order. Hidden slots are skipped, so a position
// in the result is not a slot number.
std::vector<int> HandCards(int seat) {
    std::vector<int> cards;
    for (int k = 0; k < 13; ++k)
        if ((*HandOfSeat(seat))[k].Visible) cards.push_back((*HandOfSeat(seat))[k].Card);
    return cards;
}

// The cards of a that are not in b, in ascending id order. std::set_difference needs both ranges
// sorted, hence the sorted copies; the caller's vectors stay as they are.
std::vector<int> Without(std::vector<int> a, const std::vector<int>& b) {
    std::sort(a.begin(), a.end());
    std::vector<int> sorted = b;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> out;
    std::set_difference(a.begin(), a.end(), sorted.begin(), sorted.end(), std::back_inserter(out));
    return out;
}

std::vector<int> Sorted(std::vector<int> a) {
    std::sort(a.begin(), a.end());
    return a;
}

// Penalty points as the rules count them, worked out here from the card names.
int PointsOf(int card, bool jackCounts) {
    // Ranks are digits or A, J, Q, K and the extension has no H, so an H can be nothing but the
    // hearts' suit letter.
    const std::string& name = G.CardImageName[card];
    if (name.find('H') != std::string::npos) return 1;
    if (name == "QS.BMP") return 13;
    if (name == "JD.BMP" && jackCounts) return -10;
    return 0;
}

// Adds up a taken list from the cards themselves, which gives OnDealScored a figure that does not
// rest on G's own deal points.
int TakenPoints(int n, bool jackCounts) {
    int sum = 0;
    for (int i = 0; i < TakenCountOf(n); ++i)
        sum += PointsOf(TakenOf(n)[i], jackCounts);
    return sum;
}

// Clubs, hearts, spades, diamonds; within a suit from the ace down.
bool SortedForThePerson(const std::vector<int>& cards) {
    // Steps of 16 leave room for 13 ranks, so suits do not overlap: with strengths 0 to 12, suit 1
    // has the keys 16 (strength 12) to 28 (strength 0) and suit 2 begins at 32.
    auto key = [](int card) {
        return G.CardSuit[card] * 16 + (12 - G.RankStrength[G.CardRank[card]]);
    };
    return std::is_sorted(cards.begin(), cards.end(),
                          [&](int a, int b) { return key(a) < key(b); });
}

} // namespace

std::string CheckTableInvariants() {
    std::ostringstream problems;
    int seen[52] = {};
    // An id out of range is reported here instead of being used as an index into seen.
    auto count = [&](int card, const char* where) {
        if (card < 0 || card > 51)
            problems << "card id " << card << " in " << where << "; ";
        else
            ++seen[card];
    };
    for (int seat = 0; seat < 4; ++seat) {
        const std::vector<int> cards = HandCards(seat);
        for (int card : cards)
            count(card, "a hand");
        const std::array<int, 16>& list = *HandCardsOfSeat(seat);
        const int n = *HandCountOfSeat(seat);
        // The order has to match as well as the cards. HandCards returns 13 cards at most and the
        // list has 16 places, so the comparison stays inside it.
        if (n != static_cast<int>(cards.size()) ||
            !std::equal(cards.begin(), cards.end(), list.begin()))
            problems << "card list of seat " << seat << " differs from its slots; ";
    }
    for (int i = 0; i < G.TableCount; ++i)
        count(G.TableCards[i].Card, "the table");
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < PileCountOf(n); ++i)
            count(PileOf(n)[i].Card, "a pile");
    // Entries from DeckTop on are still in the deck. The one just below counts while it is moving:
    // with DeckTop 5, entry 4 counts if in flight, and 5 to 51 in any case. At DeckTop 0, std::max
    // keeps the index from starting at -1.
    for (int i = std::max(0, G.DeckTop - 1); i < 52; ++i)
        if (i >= G.DeckTop || G.Deck[i].Moving) count(G.Deck[i].Card, "the deck");
    // A count of 0 means a lost card, 2 or more a card shown in several places.
    for (int card = 0; card < 52; ++card)
        if (seen[card] != 1)
            problems << G.CardImageName[card] << " is in " << seen[card] << " places; ";

    // The piles are what is drawn, the taken lists what is scored: they must hold the same cards.
    const int pileOfList[4] = {0, G.StandardGame ? 1 : 2, 2, 3};
    // In the standard game list n belongs to pile n. In the partnership game there are two lists,
    // list 0 with pile 0 and list 1 with pile 2.
    const int lists = G.StandardGame ? 4 : 2;
    for (int n = 0; n < lists; ++n) {
        const PileSprites& pile = PileOf(pileOfList[n]);
        std::vector<int> pileCards;
        for (int i = 0; i < PileCountOf(pileOfList[n]); ++i)
            pileCards.push_back(pile[i].Card);
        const std::vector<int> taken(TakenOf(n).begin(), TakenOf(n).begin() + TakenCountOf(n));
        // Comparing vectors makes the order count too: a trick has to be added to pile and list in
        // the same sequence.
        if (pileCards != taken)
            problems << "pile " << pileOfList[n] << " differs from taken list " << n << "; ";
    }
    if (!G.StandardGame && (G.PileCount1 || G.PileCount3 || G.TakenCount2 || G.TakenCount3 ||
                            G.DealPoints2 || G.DealPoints3 || G.MatchScore2 || G.MatchScore3))
        problems << "the partnership game used the lists of seats 2 and 3; ";
    if (G.TableCount > 4) problems << G.TableCount << " cards on the table; ";
    return problems.str();
}

// Notices a played card by the change in PlayedCount, notes when the pause began and which phase
// should follow, and tests the end of the pause against both in later frames. A count that went
// back to 0 is a reset, not a card.
std::string MatchWatch::PauseChecks(const FrameRecord& record) {
    std::ostringstream problems;
    if (G.PlayedCount != playedCount_ && G.PlayedCount != 0) {
        // A card reached the table in this frame: the machine pauses for 700 ms.
        if (G.PlayedCount != playedCount_ + 1) problems << "more than one card arrived; ";
        if (G.GamePhase != PhasePaused || G.PauseStartTick != record.Tick || G.PauseLength != 700)
            problems << "no 700 ms pause after card " << G.PlayedCount << "; ";
        // Cards 1 to 3 of a trick lead back to normal play, the fourth to gathering. Seats 1 and 3
        // are the other team in the partnership game; in the standard game any winner leads to
        // PhaseWeGathering.
        const bool trickComplete = G.PlayedCount % 4 == 0;
        const bool theyTook = !G.StandardGame && (G.TrickWinner == 1 || G.TrickWinner == 3);
        const std::string expected = !trickComplete ? PhaseNormalPlay
                                     : theyTook     ? PhaseTheyGathering
                                                    : PhaseWeGathering;
        if (G.PhaseBeforePause != expected)
            problems << "pause would resume in \"" << G.PhaseBeforePause << "\"; ";
        pauseStart_ = record.Tick;
        resumePhase_ = expected;
        ++pauses_;
    }
    // The pause ends in the first frame after 700 ms have passed, not before.
    if (G.GamePhase == PhasePaused && record.Tick - pauseStart_ > 700)
        problems << "still paused after 700 ms; ";
    if (phase_ == PhasePaused && G.GamePhase != PhasePaused) {
        // For a pause begun at tick 1000, a frame at 1700 must still be paused and one at 1701
        // must have resumed. The two tests meet at that limit without a gap.
        if (record.Tick - pauseStart_ <= 700) problems << "the pause ended early; ";
        if (G.GamePhase != resumePhase_)
            problems << "resumed in \"" << G.GamePhase << "\" instead of \"" << resumePhase_
                     << "\"; ";
    }
    return problems.str();
}

// The re-order has to start when R is pressed and allowed holds, and at no other time. What is
// allowed is read from the record's values from before the frame, because the frame itself may
// have changed the phase.
std::string MatchWatch::ReorderChecks(const FrameRecord& record) {
    std::ostringstream problems;
    const bool allowed =
        (record.PhaseBefore == PhaseSelectDiscard || record.PhaseBefore == PhaseNormalPlay) &&
        record.HandCount0Before == 13 && record.CurrentSeatBefore == 0 && !record.MovingBefore;
    const bool entered = phase_ != PhaseGatherHand && G.GamePhase == PhaseGatherHand;
    if (entered && !(record.Input.ReorderKey && allowed))
        problems << "the hand re-order started without R at the person's turn; ";
    if (record.Input.ReorderKey && allowed && !entered) problems << "R did not re-order the hand; ";
    // Kept as the reference for the end of the re-order, when the same cards must be back in a new
    // order.
    if (entered) handBeforeReorder_ = HandCards(0);
    if (phase_ == PhaseSpreadHand && G.GamePhase != PhaseSpreadHand) {
        ++reorders_;
        const std::vector<int> hand = HandCards(0);
        if (G.GamePhase != G.PhaseBeforeReorder ||
            (G.GamePhase != PhaseSelectDiscard && G.GamePhase != PhaseNormalPlay))
            problems << "the re-order returned to \"" << G.GamePhase << "\"; ";
        if (!SortedForThePerson(hand)) problems << "the re-ordered hand is not sorted; ";
        if (Sorted(hand) != Sorted(handBeforeReorder_))
            problems << "the re-order changed the cards; ";
        // A slot counts as back within 8 units of its home X, so the cards need not land exactly.
        for (int k = 0; k < 13; ++k)
            if (G.Hand0[k].Visible &&
                std::abs(G.Hand0[k].X - static_cast<float>(G.Hand0[k].HomeX)) > 8.0f)
                problems << "slot " << k << " did not come back; ";
    }
    return problems.str();
}

std::string MatchWatch::PassChecks(const FrameRecord& record) {
    std::ostringstream problems;
    if (record.PhaseBefore == PhaseSelectDiscard &&
        (record.Input.RightButton || record.Input.UnmarkKey) && !record.StrayInput)
        ++unmarks_;
    // An aimed slot in normal play that leaves HumanDone false counts as a refused click.
    if (record.PhaseBefore == PhaseNormalPlay && record.AimedSlot >= 0 && !G.HumanDone)
        ++refusedClicks_;
    if (record.PhaseBefore == PhaseSelectDiscard && !record.HumanDoneBefore && G.HumanDone) {
        // The third mark makes the pass, with the marked slots in ascending order.
        std::set<int> marks = record.MarksBefore;
        // MarksBefore lacks this frame's click, so the aimed slot is added, and the set sorts it
        // in: marks 2 and 7 with slot 5 give 2, 5, 7, which entries 9 to 11 of SeatInfo[0] must
        // hold.
        marks.insert(record.AimedSlot);
        const std::vector<int> expected(marks.begin(), marks.end());
        const std::vector<int> written(G.SeatInfo[0].begin() + 9, G.SeatInfo[0].begin() + 12);
        if (written != expected) problems << "the pass does not hold the marked slots in order; ";
        // Card ids are kept, not slots, since the slots will hold the received cards by the time
        // OnPassOver compares.
        humanPassed_.clear();
        for (int slot : expected)
            humanPassed_.push_back(G.Hand0[slot].Card);
        for (int k = 0; k < 13; ++k)
            if (G.Hand0[k].Selected) problems << "a pass mark stayed on slot " << k << "; ";
    }
    return problems.str();
}

// Judges the newest card on the table by the hands of the frame before, where it can still be
// found with its player. There must be at least one id on the table; AfterFrame calls this when
// PlayedCount has risen by exactly one.
std::string MatchWatch::PlayChecks() {
    std::ostringstream problems;
    const int card = G.TableCardIds[G.TableIdCount - 1];
    int player = -1;
    for (int s = 0; s < 4; ++s)
        if (std::count(handsBefore_[s].begin(), handsBefore_[s].end(), card)) player = s;
    if (player < 0) return "a card came to the table from no hand; ";
    const std::vector<int>& hand = handsBefore_[player];
    auto holds = [&](auto test) { return std::any_of(hand.begin(), hand.end(), test); };
    auto suit = [](int c) { return G.CardSuit[c]; };
    auto heart = [&](int c) { return suit(c) == 1; };
    auto queenOfSpades = [&](int c) { return G.CardImageName[c] == "QS.BMP"; };
    const bool leading = G.TableIdCount == 1;

    // Play goes round to the next lower seat; the winner of a trick leads the next one.
    if (leading) {
        if (G.PlayedCount == 1 && G.CardImageName[card] != "2C.BMP")
            problems << "the first trick was not led with the two of clubs; ";
        if (G.PlayedCount > 1 && player != nextLeader_)
            problems << "seat " << player << " led instead of the trick's winner; ";
        // Leading a penalty card is a fault only if the hand held something else. The hearts test
        // below works the same way, and uses the flag from the frame before because this very lead
        // may have set it.
        if (options_.Koupes && (heart(card) || queenOfSpades(card)) &&
            holds([&](int c) { return !heart(c) && !queenOfSpades(c); }))
            problems << "a penalty card was led in the Koupes game; ";
        if (!options_.Koupes && heart(card) && !heartsBrokenBefore_ &&
            holds([&](int c) { return !heart(c); }))
            problems << "a heart was led before hearts were broken; ";
    } else {
        // Adding 3 modulo 4 steps one seat down without going negative: seat 2 is followed by 1,
        // seat 0 by 3.
        if (player != (lastPlayer_ + 3) % 4)
            problems << "seat " << player << " played out of turn; ";
        const int led = G.TableCardIds[0];
        if (suit(card) != suit(led) && holds([&](int c) { return suit(c) == suit(led); }))
            problems << "seat " << player << " did not follow suit; ";
    }
    lastPlayer_ = player;

    if (G.TableIdCount == 4) {
        // The search starts at the led card and moves only to a higher one of its suit, so an ace
        // of another suit cannot win. Index p was played p seats below the leader: if seat 1
        // played fourth, seat 0 led, and best 2 gives (1 + 3 - 2 + 4) % 4 = 2.
        int best = 0;
        for (int p = 1; p < 4; ++p) {
            const int a = G.TableCardIds[p];
            const int b = G.TableCardIds[best];
            if (suit(a) == suit(G.TableCardIds[0]) &&
                G.RankStrength[G.CardRank[a]] > G.RankStrength[G.CardRank[b]])
                best = p;
        }
        // The leader was three seats up from the fourth player.
        nextLeader_ = (player + 3 - best + 4) % 4;
        if (G.TrickWinner != nextLeader_ || G.GatherIndex != best)
            problems << "the trick went to seat " << G.TrickWinner << ", not " << nextLeader_
                     << "; ";
    }
    return problems.str();
}

// Koupes comes first and rules out passing whatever RotatePass says. With rotation, deal 1 goes
// left, deal 4 holds, and deal 5 goes left again, as (5 - 1) % 4 is 0.
PassDirection MatchWatch::ExpectedPass() const {
    if (options_.Koupes) return PassDirection::Hold;
    if (!options_.RotatePass) return PassDirection::Left;
    constexpr PassDirection Cycle[] = {PassDirection::Left, PassDirection::Right,
                                       PassDirection::Across, PassDirection::Hold};
    return Cycle[(dealOfMatch_ - 1) % 4];
}

// The match under way is numbered one above those ended. That holds because OnDealScored raises
// the count after the deal's pass has been recorded.
void MatchWatch::SeePass(PassDirection direction) {
    passesSeen_.push_back({matchesEnded_ + 1, dealOfMatch_, direction});
}

// Keeps each seat's sorted hand as the reference for OnPassOver. A deal that holds its cards is
// recorded here; the other directions are recorded once the cards have moved.
std::string MatchWatch::OnDealt() {
    std::string problems;
    for (int s = 0; s < 4; ++s) {
        handsBeforePass_[s] = Sorted(HandCards(s));
        if (handsBeforePass_[s].size() != 13) problems += "a seat was dealt a short hand; ";
    }
    for (int i = 0; i < 52; ++i)
        if (G.Deck[i].Visible) problems += "a deck card stayed visible; ";
    const bool passing = G.GamePhase == PhaseSelectDiscard;
    if (!passing) SeePass(PassDirection::Hold);
    if (passing != (ExpectedPass() != PassDirection::Hold))
        problems += passing ? "a deal without passing passes cards; " : "a deal skipped its pass; ";
    return problems;
}

// Finds the direction from the cards alone: the differences from the hands kept by OnDealt show
// what each seat gave and got, and a direction counts if it fits all four seats.
std::string MatchWatch::OnPassOver() {
    std::ostringstream problems;
    // Every seat gave three cards to one other seat: to the left (the next seat in play order,
    // 0 to 3, 3 to 2, 2 to 1, 1 to 0), to the right or across, the same for all.
    std::array<std::vector<int>, 4> given, got;
    for (int s = 0; s < 4; ++s) {
        const std::vector<int> now = HandCards(s);
        given[s] = Without(handsBeforePass_[s], now);
        got[s] = Without(now, handsBeforePass_[s]);
        if (given[s].size() != 3 || got[s].size() != 3)
            problems << "seat " << s << " gave " << given[s].size() << " and got " << got[s].size()
                     << "; ";
    }
    constexpr struct {
        int SeatsOn;
        PassDirection Direction;
    } Ways[] = {{3, PassDirection::Left}, {1, PassDirection::Right}, {2, PassDirection::Across}};
    bool found = false;
    for (const auto& way : Ways) {
        bool all = true;
        for (int s = 0; s < 4; ++s)
            all = all && given[s] == got[(s + way.SeatsOn) % 4];
        // Only the first way that fits is taken. If no seat had given anything, all three would
        // fit and one pass would be recorded three times.
        if (!all || found) continue;
        found = true;
        SeePass(way.Direction);
        if (way.Direction != ExpectedPass()) problems << "the cards went the wrong way; ";
    }
    if (!found) problems << "the passed cards went astray; ";
    if (Sorted(humanPassed_) != given[0]) problems << "the person's marked cards were not passed; ";
    return problems.str();
}

std::string MatchWatch::OnPassLanded() {
    std::ostringstream problems;
    // Each seat's received cards came down on its own pass pile, before they fly into its hand:
    // nearer to it than to any other. The three cards of a pass stop together, once the first
    // is within reach of the pile, so the others may still be some way off.
    auto distanceTo = [](const CardSprite& card, int pile) {
        return std::hypot(card.X - static_cast<float>(G.PassPileX[pile]),
                          card.Y - static_cast<float>(G.PassPileY[pile]));
    };
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i) {
            // Entries 9 to 11 name the seat's three pass slots, which by now hold the received
            // cards.
            const CardSprite& card = (*HandOfSeat(s))[G.SeatInfo[s][9 + i]];
            // Starting from the seat itself with a strict comparison lets a tie count for its own
            // pile.
            int nearest = s;
            for (int other = 0; other < 4; ++other)
                if (distanceTo(card, other) < distanceTo(card, nearest)) nearest = other;
            if (nearest != s)
                problems << "seat " << s << " got a card on seat " << nearest << "'s pass pile; ";
        }
    return problems.str();
}

// Recounts the deal from the taken lists, applies the rule for taking every point, and then
// compares G's deal points, totals, history and result with its own. It sets matchOver_, which
// OnNewDeal depends on.
std::string MatchWatch::OnDealScored() {
    std::ostringstream problems;
    ++dealsScored_;
    const bool jackCounts = options_.JackOfDiamonds && !options_.Koupes;
    const int lists = G.StandardGame ? 4 : 2;
    int raw[4] = {};
    int sum = 0;
    for (int n = 0; n < lists; ++n)
        sum += raw[n] = TakenPoints(n, jackCounts);
    // Thirteen hearts and 13 for the queen of spades make 26; with the jack counted, the lists
    // together come to 16.
    const int all = 26 + (jackCounts ? -10 : 0);
    if (sum != all) problems << "the deal's points add up to " << sum << "; ";

    // Taking every point: minus 26 for a seat, 26 for the other team in the partnership game.
    int expected[4] = {};
    for (int n = 0; n < lists; ++n)
        expected[n] = raw[n];
    if (G.StandardGame) {
        for (int n = 0; n < 4; ++n)
            if (raw[n] == 26) expected[n] = -26;
    } else if (raw[0] == 26 || raw[1] == 26) {
        // If team 0 has all 26, it scores 0 and team 1 scores 26.
        expected[0] = raw[0] == 26 ? 0 : 26;
        expected[1] = raw[1] == 26 ? 0 : 26;
    }
    // All four entries are tested in both games. In the partnership game expected stays 0 for
    // entries 2 and 3, so their points and totals must stay 0 too.
    for (int n = 0; n < 4; ++n) {
        if (DealPointsOf(n) != expected[n])
            problems << "deal points " << n << " are " << DealPointsOf(n) << ", not " << expected[n]
                     << "; ";
        // The watch's totals grow by its own figures, so a wrong total in G is not taken over as
        // the base for the next deal.
        totals_[n] += expected[n];
        if (MatchScoreOf(n) != totals_[n])
            problems << "total " << n << " is " << MatchScoreOf(n) << ", not " << totals_[n]
                     << "; ";
        if (n < lists && ScoreHistoryOf(n)[historyRow_] != expected[n])
            problems << "history row " << historyRow_ << " misses the deal; ";
    }
    if (historyRow_ == 0 && dealsScored_ > 10) sawHistoryWrap_ = true;
    ++historyRow_;
    if (G.HistoryCount != historyRow_) problems << "history count " << G.HistoryCount << "; ";
    if (G.HistoryFull != (historyRow_ == 10)) problems << "history full flag wrong; ";
    // The history has ten rows. After the tenth deal the count must be 10 and the flag set; only
    // then does the row return to 0, so OnNewDeal expects an emptied history.
    if (historyRow_ == 10) historyRow_ = 0;

    // The first deal after which a total is above 99 ends the match; the lowest total wins.
    std::string result;
    if (G.StandardGame) {
        const bool over = *std::max_element(totals_.begin(), totals_.end()) > 99;
        // A tie for the lowest total counts as a win: 60, 60, 101, 80 gives "We Won!".
        const bool lowest = totals_[0] <= std::min({totals_[1], totals_[2], totals_[3]});
        if (over) result = lowest ? "We Won!" : "We lost!";
    } else {
        // A team above 99 loses only with the strictly higher total: 104 to 98 ends the match,
        // while 104 to 104 leaves the result empty and play goes on.
        if (totals_[0] > 99 && totals_[0] > totals_[1])
            result = "We lost!";
        else if (totals_[1] > 99 && totals_[1] > totals_[0])
            result = "We Won!";
    }
    matchOver_ = !result.empty();
    if (matchOver_) ++matchesEnded_;
    if (G.MatchResultText != result)
        problems << "result \"" << G.MatchResultText << "\", not \"" << result << "\"; ";
    if (G.NewMatchPending != matchOver_) problems << "new-match flag wrong; ";
    return problems.str();
}

std::string MatchWatch::OnNewDeal() {
    std::ostringstream problems;
    // Has to come before matchOver_ is cleared below, as the flag decides between deal 1 of a new
    // match and the next deal of this one.
    dealOfMatch_ = matchOver_ ? 1 : dealOfMatch_ + 1;
    if (matchOver_) {
        totals_ = {};
        historyRow_ = 0;
        matchOver_ = false;
        for (int n = 0; n < 4; ++n)
            if (MatchScoreOf(n) != 0) problems << "a new match kept its totals; ";
        if (G.HistoryCount != 0 || G.NewMatchPending) problems << "a new match kept its history; ";
    }
    if (G.HistoryCount != historyRow_) problems << "history restarted at the wrong deal; ";
    return problems.str();
}

// Until the last lines phase_, playedCount_, handsBefore_ and heartsBrokenBefore_ still describe
// the frame before, so a check that compares the two frames belongs above them.
std::string MatchWatch::AfterFrame(const FrameRecord& record) {
    std::string problems = record.Problem + CheckTableInvariants();
    if (options_.Koupes && (G.GamePhase == PhaseSelectDiscard || G.GamePhase == PhaseDiscard))
        problems += "the Koupes game passes cards; ";
    problems += PauseChecks(record);
    if (G.PlayedCount == playedCount_ + 1) problems += PlayChecks();
    problems += ReorderChecks(record);
    problems += PassChecks(record);

    if (phase_ == PhaseDealing && G.GamePhase != PhaseDealing) problems += OnDealt();
    if (phase_ == PhaseSelectDiscard && G.GamePhase == PhaseDiscard) problems += OnPassLanded();
    if (phase_ == PhaseDiscard && G.GamePhase == PhaseNormalPlay) problems += OnPassOver();
    // Entering PhaseEndOfMatch is taken as the scoring of one deal, whether or not the match is
    // over.
    if (phase_ != PhaseEndOfMatch && G.GamePhase == PhaseEndOfMatch) problems += OnDealScored();
    if (phase_ == PhaseEndOfMatch && G.GamePhase == PhaseDealing) problems += OnNewDeal();
    // Both phases are compared, so a button down in the frame that first enters the score page is
    // not held against the game.
    if (phase_ == PhaseEndOfMatch && G.GamePhase == PhaseEndOfMatch && record.Input.LeftButton)
        problems += "the click on the score page started no deal; ";

    phase_ = G.GamePhase;
    playedCount_ = G.PlayedCount;
    for (int s = 0; s < 4; ++s)
        handsBefore_[s] = HandCards(s);
    heartsBrokenBefore_ = G.HeartsBroken;
    return problems;
}
