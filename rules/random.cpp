#include "rules/random.h"

#include <chrono>
#include <random>
#include <sstream>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{0};
    return generator;
}
} // namespace

float Rnd() {
    // 24 random bits give every float of the form k / 2^24, so the result is never 1.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

void Randomize(uint32_t seed) {
    Generator().seed(seed);
}

void RandomizeFromTimeOfDay() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Randomize(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

std::mt19937 RandomGeneratorCopy() {
    return Generator();
}

void RestoreRandomGenerator(const std::mt19937& state) {
    Generator() = state;
}

std::string RandomState() {
    std::ostringstream out;
    out << Generator();
    return out.str();
}

namespace {
// Decimal numbers of at most 32 bits separated by single blanks, as the generator writes itself.
bool WordsOnly(const std::string& text, std::size_t& words) {
    words = 0;
    std::size_t digits = 0;
    uint64_t value = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c >= '0' && c <= '9') {
            value = value * 10 + static_cast<uint64_t>(c - '0');
            if (++digits > 10 || value > UINT32_MAX) return false;
            continue;
        }
        if (c != ' ' || digits == 0) return false;
        ++words;
        digits = 0;
        value = 0;
    }
    return true;
}

// The generator `state` describes, when it is one RandomState could have written.
bool ReadRandomState(const std::string& state, std::mt19937& candidate) {
    std::size_t words = 0;
    std::size_t expected = 0;
    if (!WordsOnly(state, words) || !WordsOnly(RandomState(), expected) || words != expected)
        return false;
    std::istringstream in(state);
    in >> candidate;
    if (in.fail()) return false;
    // Only the state it writes back the same way is the state it was given. A state of zeros
    // (the first word's low 31 bits aside, which take no part) would draw zeros for ever.
    std::ostringstream back;
    back << candidate;
    if (back.str() != state) return false;
    bool allZero = true;
    for (std::size_t i = 0, at = 0; i + 1 < words; ++i) {
        const std::size_t end = state.find(' ', at);
        const unsigned long word = std::stoul(state.substr(at, end - at));
        allZero = allZero && (i == 0 ? (word & 0x80000000UL) == 0 : word == 0);
        at = end + 1;
    }
    return !allZero;
}
} // namespace

bool SetRandomState(const std::string& state) {
    std::mt19937 candidate;
    if (!ReadRandomState(state, candidate)) return false;
    Generator() = candidate;
    return true;
}

bool IsRandomState(const std::string& state) {
    std::mt19937 candidate;
    return ReadRandomState(state, candidate);
}
