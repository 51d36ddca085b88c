// Takes the input as a saved match and as a statistics file, as the start reads them from the
// state folder. Besides crashes, sanitizer reports and leaks, a finding is any broken promise:
// a refusal that does not say why, or a file taken that the game would not write the same way
// again (what is taken is exactly what was understood).

#include "rules/match_statistics.h"
#include "rules/saved_match.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    SavedMatch match;
    if (ParseMatch(text, match, why)) {
        Require(FormatMatch(match) == text, "a saved match taken is written back the same");
    } else {
        Require(!why.empty(), "a refused match says why");
    }
    why.clear();
    Statistics statistics;
    if (ParseStatistics(text, statistics, why)) {
        Require(FormatStatistics(statistics) == text, "statistics taken are written back the same");
    } else {
        Require(!why.empty(), "refused statistics say why");
    }
    return 0;
}
