/*
 * Adds a finished match to the player's record for its variant and turns the records into text and
 * back. CountFinishedMatch reads the result from the shared G and updates the Statistics passed
 * in. ParseStatistics checks the frame of the text, then each number, then how the numbers of a
 * record fit together, and at the end formats the result again and demands the same text. A change
 * to the written format therefore has to be made in both the writer and the parser.
 */
#include "rules/match_statistics.h"

#include "rules/saved_match.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Seven digits, so with a minus sign a count fills the eight characters ReadCount accepts; even
// eight plain digits fit an int before the range is checked.
constexpr int Largest = 9999999;

bool ReadCount(const std::string& word, int low, int& value) {
    if (word.empty() || word.size() > 8) return false;
    const bool negative = word[0] == '-';
    if (negative && word.size() == 1) return false;
    for (std::size_t i = negative ? 1 : 0; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    const std::size_t digits = word.size() - (negative ? 1 : 0);
    // A leading zero is refused because the writer would not produce it: "07" would come back as
    // "7".
    if (digits > 1 && word[negative ? 1 : 0] == '0') return false;
    if (word == "-0") return false;
    value = std::stoi(word);
    return value >= low && value <= Largest;
}

bool Fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

bool Sensible(const VariantRecord& r) {
    if (r.Won > r.Played || r.Played > r.Deals || r.MoonsBy + r.MoonsAgainst > r.Deals)
        return false;
    // Allows at most 26 points a deal either way, so 3 deals permit -78 to 78. With Deals capped
    // at Largest the product stays below 260 million and fits an int.
    if (r.Points < -26 * r.Deals || r.Points > 26 * r.Deals) return false;
    if (r.Played == 0) return r.Best == 0 && r.Worst == 0;
    return r.Best <= r.Worst;
}

} // namespace

bool CountFinishedMatch(Statistics& statistics) {
    // An empty id matches nothing, so a repeat is recognised only when MatchId is set.
    if (!G.MatchId.empty() && G.MatchId == statistics.LastCounted) return false;
    statistics.LastCounted = G.MatchId;
    VariantRecord& record = statistics.Variants[VariantKey(VariantOfGame(G))];
    const int total = G.MatchScore0;
    // The first match sets both extremes. Compared with the initial 0 instead, a first total of 40
    // would leave Best at 0.
    record.Best = record.Played == 0 ? total : std::min(record.Best, total);
    record.Worst = record.Played == 0 ? total : std::max(record.Worst, total);
    ++record.Played;
    if (G.MatchResultText == "We Won!") ++record.Won;
    record.Deals += G.Tally.Deals;
    record.Points += G.Tally.Points;
    record.MoonsBy += G.Tally.MoonsBy;
    record.MoonsAgainst += G.Tally.MoonsAgainst;
    return true;
}

float MeanPointsPerDeal(const VariantRecord& record) {
    return record.Deals == 0 ? 0.0f
                             : static_cast<float>(record.Points) / static_cast<float>(record.Deals);
}

std::string FormatStatistics(const Statistics& statistics) {
    std::ostringstream out;
    out << StatisticsFormatLine << "\n";
    out << "last-match " << (statistics.LastCounted.empty() ? "-" : statistics.LastCounted) << "\n";
    // The map iterates in key order, so equal statistics give equal text, which the final
    // comparison in ParseStatistics relies on.
    for (const auto& [key, r] : statistics.Variants)
        out << "variant " << key << " " << r.Played << " " << r.Won << " " << r.Deals << " "
            << r.Points << " " << r.MoonsBy << " " << r.MoonsAgainst << " " << r.Best << " "
            << r.Worst << "\n";
    out << "end\n";
    return out.str();
}

bool ParseStatistics(const std::string& text, Statistics& statistics, std::string& why) {
    // Cleared first and filled as lines pass, so after a false return it may hold only part of the
    // records.
    statistics = Statistics{};
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (lines.empty() || !lines[0].starts_with("hearts-statistics "))
        return Fail(why, "it is not a statistics file");
    if (lines[0] != StatisticsFormatLine)
        return Fail(why, "it is of a version this game does not know");
    // Here at stands just past the last newline, so it differs from the size when the final line
    // is unterminated. The shortest valid text has three lines: format, last match and end.
    if (at != text.size() || lines.back() != "end" || lines.size() < 3)
        return Fail(why, "it is cut short");
    const std::string lastMark = "last-match ";
    if (!lines[1].starts_with(lastMark)) return Fail(why, "its last-match line is wrong");
    const std::string last = lines[1].substr(lastMark.size());
    if (last != "-") {
        if (last.size() != 16 || last.find_first_not_of("0123456789abcdef") != std::string::npos)
            return Fail(why, "its last-match line is wrong");
        statistics.LastCounted = last;
    }
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string keyword, key;
        std::vector<std::string> words;
        in >> keyword >> key;
        for (std::string word; in >> word;)
            words.push_back(word);
        VariantSet variant{};
        if (keyword != "variant" || !VariantOfKey(key, variant) || words.size() != 8)
            return Fail(why, "a variant line is wrong");
        VariantRecord r;
        int* fields[] = {&r.Played,  &r.Won,          &r.Deals, &r.Points,
                         &r.MoonsBy, &r.MoonsAgainst, &r.Best,  &r.Worst};
        for (std::size_t f = 0; f < words.size(); ++f) {
            // Fields 3, 6 and 7 are Points, Best and Worst, which may be negative; the others
            // start at 0.
            const int low = f == 3 || f >= 6 ? -Largest : 0;
            if (!ReadCount(words[f], low, *fields[f])) return Fail(why, "a count is impossible");
        }
        if (!Sensible(r)) return Fail(why, "a count is impossible");
        if (!statistics.Variants.emplace(key, r).second)
            return Fail(why, "a variant is there twice");
    }
    // Only what FormatStatistics writes: the same text again.
    if (FormatStatistics(statistics) != text) return Fail(why, "its lines are not as written");
    return true;
}
