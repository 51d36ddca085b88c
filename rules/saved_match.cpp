/*
 * Turns a match into lines of text and back, and moves it between the global state G and a
 * SavedMatch. CaptureMatch reads G and FormatMatch writes the lines; ParseMatch reads them in the
 * same fixed order through LineReader and ends with Consistent, which holds the fields against one
 * another; RestoreMatch puts a match into G. ParseMatch changes neither G nor the random
 * generator, so a refused text leaves the game as it was. A line added or moved in FormatMatch
 * needs the same change in ParseMatch.
 */
#include "rules/saved_match.h"

#include "rules/player_names.h"
#include "rules/random.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// What a deal can add to one total: minus 26 for the moon, at most 26 points.
constexpr int MostPerDeal = 26;
// No real match comes near this many deals; a file that claims more is not from one.
constexpr int MostDeals = 999;
// The score sheet starts again after this many rows.
constexpr int SheetRows = 10;
// The scoring compares with G.MatchLimit, which ResetMatchLimit sets to 99. The two must agree, or
// a match still under way could be refused as over.
constexpr int MatchLimit = 99;

// Takes off trailing blanks, so "Abc " becomes "Abc" and a blank name becomes empty. The file
// separates words by blanks, so the padding could not survive there.
std::string Trimmed(const std::string& name) {
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? "" : name.substr(0, end + 1);
}

// The name as the score sheet keeps it (padded to four), or "" for one the game never gives.
std::string KnownName(const std::string& word) {
    // The comparison uses the trimmed form but the padded one is returned, so a name read back
    // equals its entry in PlayerNames.
    for (const std::string& name : PlayerNames)
        if (Trimmed(name) == word) return name;
    return "";
}

// Reads the lines of a saved match one by one, each starting with its keyword.
class LineReader {
  public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}

    // The words after `keyword` on the next line; false when the next line is another's.
    bool Next(const char* keyword, std::vector<std::string>& words) {
        // at_ moves on only after success, so a line refused for one keyword can be tried again
        // with another; the history loop in ParseMatch ends that way. Use the words only after
        // true.
        words.clear();
        if (at_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string::npos) return false; // a line without its end: cut short
        const std::string line = text_.substr(at_, end - at_);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first != keyword) return false;
        for (std::string word; in >> word;)
            words.push_back(word);
        // Exactly one blank between words, none at the ends: only what FormatMatch writes.
        std::string again = keyword;
        for (const std::string& word : words)
            again += " " + word;
        // "deals  3" with two blanks is rebuilt as "deals 3" and refused. A keyword without words,
        // such as a bare "variant", passes.
        if (again != line) return false;
        at_ = end + 1;
        return true;
    }
    bool AtEnd() const { return at_ == text_.size(); }
    // True as well when a last line lacks its line break: with just "end" left, this is true while
    // AtEnd is still false.
    bool AtEndOfText() const { return text_.find('\n', at_) == std::string::npos; }

  private:
    std::string text_;
    std::size_t at_ = 0;
};

// A whole number of at most six digits, with a minus sign where allowed.
bool ReadNumber(const std::string& word, int low, int high, int& value) {
    const std::size_t digits = word.size() - (word.starts_with('-') ? 1 : 0);
    // Six digits fit an int, so atoi below cannot overflow. The widest range asked for, 26 * 999 =
    // 25974, needs only five.
    if (digits == 0 || digits > 6) return false;
    for (std::size_t i = word.size() - digits; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    value = std::atoi(word.c_str());
    // Each number has one spelling: "-0", "007" and "-05" are refused, as a stream never writes an
    // int that way. By now value is already set, so callers must go by the answer.
    if (word == "-0" || (digits > 1 && word[word.size() - digits] == '0')) return false;
    return value >= low && value <= high;
}

bool ReadNumbers(const std::vector<std::string>& words, std::size_t count, int low, int high,
                 int* values) {
    // The count must match exactly, and values needs room for that many. When a later word fails,
    // the earlier numbers have already been stored.
    if (words.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadNumber(words[i], low, high, values[i])) return false;
    return true;
}

bool IsId(const std::string& word) {
    // Capital letters are refused, so an id has one spelling and can be compared as plain text.
    return word.size() == 16 && std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool IsPartnership(const VariantSet& variant) {
    // The option is found by its flag, not by its position, so the rows of VariantFlags may change
    // order. Its entry is on when StandardGame is false.
    for (std::size_t i = 0; i < variant.size(); ++i)
        if (VariantFlags[i].Flag == &GameState::StandardGame) return variant[i];
    return false;
}

// Whether the totals end the match, as the scoring decides it after a deal.
bool MatchIsOver(const SavedMatch& match) {
    // With teams only totals 0 and 1 count, and a tie goes on: 104 to 97 is over, 104 to 104 is
    // not. Without teams a single total of 100 is enough.
    const std::array<int, 4>& t = match.Totals;
    if (IsPartnership(match.Variant))
        return (t[0] > MatchLimit && t[0] > t[1]) || (t[1] > MatchLimit && t[1] > t[0]);
    return std::any_of(t.begin(), t.end(), [](int total) { return total > MatchLimit; });
}

// The answer is false every time, so a check can set the reason and leave in one return statement.
bool Fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

// The checks that need more than one field.
bool Consistent(const SavedMatch& match, std::string& why) {
    const int deals = match.Tally.Deals;
    if (static_cast<int>(match.History.size()) > deals)
        return Fail(why, "its history is longer than the match");
    // The sheet empties after ten rows: 13 deals leave 3 rows, and 20 deals leave none. Ten rows
    // after ten deals are refused too, because CaptureMatch saves a full sheet as empty.
    if (static_cast<int>(match.History.size()) != deals % SheetRows)
        return Fail(why, "its history does not fit the deals played");
    const bool partnership = IsPartnership(match.Variant);
    // A partnership game scores two lists, so the totals and history columns 2 and 3 must stay 0.
    const int lists = partnership ? 2 : 4;
    for (int n = 0; n < 4; ++n) {
        const int total = match.Totals[n];
        // After 3 deals a total must lie between -78 and 78.
        if (total < -MostPerDeal * deals || total > MostPerDeal * deals || (n >= lists && total))
            return Fail(why, "a total is impossible");
        // From the tenth deal on, earlier rows are gone from the sheet, so the sum can be compared
        // with the total only before that.
        int sum = 0;
        for (const std::array<int, 4>& row : match.History) {
            if (n >= lists && row[n] != 0) return Fail(why, "a deal's points are impossible");
            sum += row[n];
        }
        // Until the sheet first starts again, the totals are the sums of its rows.
        if (deals < SheetRows && sum != total) return Fail(why, "a total is impossible");
    }
    if (!match.FirstDealDone && deals > 0) return Fail(why, "its first deal is impossible");
    const PlayerTally& tally = match.Tally;
    // A deal holds at most one moon, so the moons by the player and against him together cannot
    // outnumber the deals.
    if (tally.Points < -MostPerDeal * deals || tally.Points > MostPerDeal * deals ||
        tally.MoonsBy + tally.MoonsAgainst > deals)
        return Fail(why, "its statistics are impossible");
    // Comes last, when the totals are known to be possible. A match that is over has no next deal
    // to go on with.
    if (MatchIsOver(match)) return Fail(why, "it holds a match that is over");
    return true;
}

} // namespace

VariantSet VariantOfGame(const GameState& state) {
    VariantSet variant{};
    // The comparison turns the flag round where OnWhenFalse is set: StandardGame true gives
    // partnership false, while KoupesGame true gives koupes true.
    for (std::size_t i = 0; i < variant.size(); ++i)
        variant[i] = (state.*VariantFlags[i].Flag) != VariantFlags[i].OnWhenFalse;
    return variant;
}

void SetVariantOfGame(const VariantSet& variant, GameState& state) {
    // The same comparison undoes itself, so VariantOfGame gives back the set stored here. Every
    // flag in the table is written, the ones that are off included.
    for (std::size_t i = 0; i < variant.size(); ++i)
        state.*VariantFlags[i].Flag = variant[i] != VariantFlags[i].OnWhenFalse;
}

std::string VariantKey(const VariantSet& variant) {
    std::string key;
    // Words are joined in table order, so one set of options has one key, such as
    // "partnership+expert". Reordering the table or changing a word changes the keys.
    for (std::size_t i = 0; i < variant.size(); ++i)
        if (variant[i]) key += (key.empty() ? "" : "+") + std::string(VariantFlags[i].Word);
    return key.empty() ? "standard" : key;
}

bool VariantOfKey(const std::string& key, VariantSet& variant) {
    // Every key a variant has is tried; there are only a few.
    for (unsigned bits = 0; bits < (1u << variant.size()); ++bits) {
        // Bit i stands for table row i, so five options make 32 candidates, and bits 0 is the one
        // whose key is "standard".
        VariantSet candidate{};
        for (std::size_t i = 0; i < candidate.size(); ++i)
            candidate[i] = (bits >> i) & 1u;
        // Comparing whole keys leaves VariantKey as the one place that defines them.
        // "expert+partnership" finds no match because its words are out of table order, and
        // variant then stays untouched.
        if (VariantKey(candidate) != key) continue;
        variant = candidate;
        return true;
    }
    return false;
}

std::string VariantCaption(const VariantSet& variant) {
    std::string caption;
    for (std::size_t i = 0; i < variant.size(); ++i)
        if (variant[i])
            caption += (caption.empty() ? "" : " + ") + std::string(VariantFlags[i].Caption);
    return caption.empty() ? "Standard" : caption;
}

std::string FormatMatch(const SavedMatch& match) {
    std::ostringstream out;
    out << MatchFormatLine << "\n";
    out << "id " << match.Id << "\n";
    out << "variant";
    // With no option on, the line is the bare keyword, which ParseMatch reads as no words and so
    // as every option off.
    for (std::size_t i = 0; i < match.Variant.size(); ++i)
        if (match.Variant[i]) out << " " << VariantFlags[i].Word;
    out << "\nnames";
    for (const std::string& name : match.Names)
        out << " " << Trimmed(name);
    out << "\ntotals";
    for (int total : match.Totals)
        out << " " << total;
    out << "\ndeals " << match.Tally.Deals << "\n";
    // One line for each row, so an empty sheet writes none and the reader must allow for that.
    for (const std::array<int, 4>& row : match.History)
        out << "history " << row[0] << " " << row[1] << " " << row[2] << " " << row[3] << "\n";
    out << "first-deal-done " << (match.FirstDealDone ? 1 : 0) << "\n";
    out << "start-seat " << match.StartSeat << "\n";
    out << "player " << match.Tally.Points << " " << match.Tally.MoonsBy << " "
        << match.Tally.MoonsAgainst << "\n";
    out << "random " << match.Random << "\n";
    // The closing line lets the reader tell a complete file from one cut off between two lines.
    out << "end\n";
    return out.str();
}

bool ParseMatch(const std::string& text, SavedMatch& match, std::string& why) {
    // Starts from an empty match and fills it on the way, so after false it may be half filled and
    // must not be used.
    match = SavedMatch{};
    const std::size_t firstEnd = text.find('\n');
    const std::string first = text.substr(0, firstEnd);
    if (!first.starts_with("hearts-match ")) return Fail(why, "it is not a saved match");
    if (first != MatchFormatLine) return Fail(why, "it is of a version this game does not know");
    // Must come before the next line: without a line break firstEnd is npos, and npos + 1 wraps to
    // 0, which would read the heading again as data.
    if (firstEnd == std::string::npos) return Fail(why, "it is cut short");
    LineReader lines(text.substr(firstEnd + 1));
    std::vector<std::string> words;
    // A file that stops in the middle says so, whichever line it stopped in.
    const auto next = [&](const char* keyword) {
        // Asked before Next, which answers false both for a cut text and for a wrong line; this
        // keeps the two reasons apart.
        if (lines.AtEndOfText()) return Fail(why, "it is cut short");
        if (lines.Next(keyword, words)) return true;
        why = std::string("its ") + keyword + " line is wrong";
        return false;
    };
    if (!next("id")) return false;
    if (words.size() != 1 || !IsId(words[0])) return Fail(why, "its id line is wrong");
    match.Id = words[0];

    if (!next("variant")) return false;
    for (const std::string& word : words) {
        bool known = false;
        for (std::size_t i = 0; i < match.Variant.size(); ++i) {
            if (word != VariantFlags[i].Word) continue;
            if (match.Variant[i]) return Fail(why, "its variant is named twice");
            match.Variant[i] = known = true;
        }
        if (!known) return Fail(why, "its variant is unknown");
    }
    // Koupes counts no bonus card: the options dialog never lets the two go together.
    GameState probe;
    // SetVariantOfGame writes the flags into a scratch state, so the check reads them by name
    // without touching G.
    SetVariantOfGame(match.Variant, probe);
    if (probe.KoupesGame && probe.JackOfDiamonds) return Fail(why, "its variant is impossible");

    if (!next("names")) return false;
    if (words.size() != match.Names.size()) return Fail(why, "its names are wrong");
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Stores the padded name, the form RestoreMatch puts into G. An empty result means the
        // word is not in PlayerNames.
        match.Names[i] = KnownName(words[i]);
        if (match.Names[i].empty()) return Fail(why, "a name is not one the game gives");
        for (std::size_t j = 0; j < i; ++j)
            if (match.Names[j] == match.Names[i]) return Fail(why, "a name is there twice");
    }

    if (!next("totals")) return false;
    // The number of deals is not read yet, so this is the widest range; Consistent narrows it to
    // the deals played.
    if (!ReadNumbers(words, 4, -MostPerDeal * MostDeals, MostPerDeal * MostDeals,
                     match.Totals.data()))
        return Fail(why, "a total is impossible");

    if (!next("deals")) return false;
    if (!ReadNumbers(words, 1, 0, MostDeals, &match.Tally.Deals))
        return Fail(why, "the number of deals is impossible");

    // These lines may be absent. The first line with another keyword ends the loop unread, and the
    // next step takes it.
    while (!lines.AtEndOfText() && lines.Next("history", words)) {
        std::array<int, 4> row{};
        if (!ReadNumbers(words, 4, -MostPerDeal, MostPerDeal, row.data()))
            return Fail(why, "a deal's points are impossible");
        if (static_cast<int>(match.History.size()) >= SheetRows)
            return Fail(why, "its history is longer than the match");
        match.History.push_back(row);
    }
    if (!next("first-deal-done")) return false;
    int flag = 0;
    if (!ReadNumbers(words, 1, 0, 1, &flag)) return Fail(why, "its first deal is impossible");
    match.FirstDealDone = flag == 1;

    if (!next("start-seat")) return false;
    if (!ReadNumbers(words, 1, 0, 3, &match.StartSeat)) return Fail(why, "its seat is impossible");

    if (!next("player")) return false;
    // The three numbers share one range that allows minus, so the two moon counts are checked
    // against zero separately.
    int tally[3] = {};
    if (!ReadNumbers(words, 3, -MostPerDeal * MostDeals, MostPerDeal * MostDeals, tally) ||
        tally[1] < 0 || tally[2] < 0)
        return Fail(why, "its statistics are impossible");
    match.Tally.Points = tally[0];
    match.Tally.MoonsBy = tally[1];
    match.Tally.MoonsAgainst = tally[2];

    if (!next("random")) return false;
    std::string random;
    // Next has made sure of single blanks, so joining the words again gives the text exactly as it
    // stood in the line.
    for (const std::string& word : words)
        random += (random.empty() ? "" : " ") + word;
    if (!IsRandomState(random)) return Fail(why, "its random state is wrong");
    match.Random = random;

    if (!next("end")) return false;
    if (!words.empty() || !lines.AtEnd()) return Fail(why, "something follows its end");
    return Consistent(match, why);
}

namespace {
// The pointers lead into the given state, so CaptureMatch reads and RestoreMatch writes the names
// through the same list.
std::array<std::string*, 3> NamesOf(GameState& state) {
    return {&state.PlayerName1, &state.PlayerName2, &state.PlayerName3};
}
} // namespace

SavedMatch CaptureMatch() {
    SavedMatch match;
    match.Id = G.MatchId;
    match.Variant = VariantOfGame(G);
    for (std::size_t i = 0; i < match.Names.size(); ++i)
        match.Names[i] = *NamesOf(G)[i];
    // A full sheet is saved without rows, which is what Consistent expects after 10, 20 or 30
    // deals.
    const int rows = G.HistoryFull ? 0 : G.HistoryCount;
    match.History.resize(rows);
    for (int n = 0; n < 4; ++n) {
        match.Totals[n] = MatchScoreOf(n);
        for (int r = 0; r < rows; ++r)
            match.History[r][n] = ScoreHistoryOf(n)[r];
    }
    match.FirstDealDone = G.FirstDealDone;
    match.StartSeat = G.StartSeat;
    match.Tally = G.Tally;
    match.Random = RandomState();
    return match;
}

void RestoreMatch(const SavedMatch& match) {
    SetVariantOfGame(match.Variant, G);
    G.MatchId = match.Id;
    for (std::size_t i = 0; i < match.Names.size(); ++i)
        *NamesOf(G)[i] = match.Names[i];
    // Set before the loop below, which uses it as its bound. A match accepted by ParseMatch has at
    // most nine rows, so the sheet is not full.
    G.HistoryCount = static_cast<int>(match.History.size());
    G.HistoryFull = false;
    for (int n = 0; n < 4; ++n) {
        MatchScoreOf(n) = match.Totals[n];
        for (int r = 0; r < G.HistoryCount; ++r)
            ScoreHistoryOf(n)[r] = match.History[r][n];
    }
    G.FirstDealDone = match.FirstDealDone;
    G.StartSeat = match.StartSeat;
    G.Tally = match.Tally;
    // The deal being dealt again is the one after those the match has played: the rotating pass
    // goes the way it went when the match was saved.
    G.DealOfMatch = match.Tally.Deals + 1;
    G.NewMatchPending = false;
}
