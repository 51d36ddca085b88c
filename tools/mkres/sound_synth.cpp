#include "tools/mkres/sound_synth.h"

#include "tools/mkres/prng.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Rate = SampleRate;
// Partials above this would fold back below half the sample rate as off-key whistles.
constexpr double MaxPartial = 0.45 * Rate;

// Mono working buffers, panned into the stereo result at the end.
struct Track {
    std::vector<double> L, R;
    explicit Track(double seconds)
        : L(static_cast<size_t>(seconds * Rate)), R(static_cast<size_t>(seconds * Rate)) {}
    void Add(size_t i, double v, double pan) { // pan -1 left .. 1 right, equal power
        if (i >= L.size()) return;
        const double a = (pan + 1) * M_PI / 4;
        L[i] += v * std::cos(a);
        R[i] += v * std::sin(a);
    }
};

// RBJ band-pass filter (constant peak gain).
class BandPass {
  public:
    BandPass(double centre, double q) {
        const double w = 2 * M_PI * centre / Rate, alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// One burst of card noise: a band of noise rising in `attack` seconds and dying away.
void Flap(Track& t, Prng& rng, double start, double length, double centre, double q, double attack,
          double gain, double pan) {
    BandPass band(centre, q);
    BandPass body(centre * 0.35, 0.8); // the duller sound of the card's face
    const auto first = static_cast<size_t>(start * Rate);
    const auto count = static_cast<size_t>(length * Rate);
    for (size_t n = 0; n < count; ++n) {
        const double time = n / Rate;
        const double env =
            time < attack ? time / attack : std::exp(-(time - attack) * 5.5 / length);
        const double noise = rng.Between(-1, 1);
        t.Add(first + n, gain * env * (band.Step(noise) + 0.5 * body.Step(noise)), pan);
    }
}

// A struck tone: sine partials (ratio, level, decay time) with a soft mallet attack.
struct Partial {
    double Ratio, Level, Decay;
};

void Strike(Track& t, double start, double freq, double length, double gain, double pan,
            const std::vector<Partial>& partials, double vibrato = 0) {
    const auto first = static_cast<size_t>(start * Rate);
    const auto count = static_cast<size_t>(length * Rate);
    const double attack = 0.004;
    for (size_t n = 0; n < count; ++n) {
        const double time = n / Rate;
        const double rise = time < attack ? time / attack : 1;
        const double release = std::min(1.0, (length - time) / 0.03); // no click at the end
        const double wobble =
            1 + vibrato * std::sin(2 * M_PI * 5.5 * time) * std::min(1.0, time * 3);
        double v = 0;
        for (const Partial& p : partials)
            if (freq * p.Ratio < MaxPartial)
                v += p.Level * std::exp(-time / p.Decay) *
                     std::sin(2 * M_PI * freq * p.Ratio * wobble * time);
        t.Add(first + n, gain * rise * release * v, pan);
    }
}

// A sustained horn-like tone: harmonics falling off with their number, a slow attack.
void Blow(Track& t, double start, double freq, double length, double gain, double pan,
          double brightness, double vibrato, double bendTo = 0) {
    const auto first = static_cast<size_t>(start * Rate);
    const auto count = static_cast<size_t>(length * Rate);
    double phase = 0;
    for (size_t n = 0; n < count; ++n) {
        const double time = n / Rate;
        const double rise = std::min(1.0, time / 0.025);
        const double release = std::min(1.0, (length - time) / 0.08);
        const double f = (bendTo > 0 ? freq + (bendTo - freq) * (time / length) : freq) *
                         (1 + vibrato * std::sin(2 * M_PI * 5 * time) * std::min(1.0, time * 2));
        phase += 2 * M_PI * f / Rate;
        double v = 0;
        for (int h = 1; h <= 6 && h * f < MaxPartial; ++h)
            v += std::pow(brightness, h - 1) / h * std::sin(h * phase);
        t.Add(first + n, gain * rise * release * v, pan);
    }
}

// A little room: two quiet echoes crossing the sides.
void Room(Track& t, double amount) {
    const auto dl = static_cast<size_t>(0.023 * Rate), dr = static_cast<size_t>(0.031 * Rate);
    for (size_t i = t.L.size(); i-- > 0;) {
        if (i >= dl) t.L[i] += amount * t.R[i - dl];
        if (i >= dr) t.R[i] += amount * t.L[i - dr];
    }
}

// Scales the track to peak at `peak` (at most SoundPeak): the sustained jingles peak lower than
// the short card noises, so that they do not sound louder.
StereoSound Finish(const Track& t, double peak = SoundPeak) {
    double highest = 1e-9;
    for (size_t i = 0; i < t.L.size(); ++i)
        highest = std::max({highest, std::abs(t.L[i]), std::abs(t.R[i])});
    const double gain = std::min<double>(peak, SoundPeak) / highest;
    StereoSound s;
    s.Left.resize(t.L.size());
    s.Right.resize(t.R.size());
    const size_t fade = static_cast<size_t>(0.005 * Rate);
    for (size_t i = 0; i < t.L.size(); ++i) {
        const double edge = std::min(1.0, static_cast<double>(t.L.size() - i) / fade);
        s.Left[i] = static_cast<float>(t.L[i] * gain * edge);
        s.Right[i] = static_cast<float>(t.R[i] * gain * edge);
    }
    return s;
}

StereoSound CardFlip(double centre, double length, int taps, uint64_t seed) {
    Track t(length * taps + 0.03);
    Prng rng(seed);
    for (int k = 0; k < taps; ++k)
        Flap(t, rng, k * length * 0.8, length, centre * (1 - 0.12 * k), 1.1, 0.004, 1.0 - 0.35 * k,
             -0.1 + 0.2 * k);
    // The snap of the card leaving the others.
    Flap(t, rng, 0.002, 0.012, centre * 1.8, 2.0, 0.0008, 0.6, 0);
    return Finish(t);
}

StereoSound Shuffle() {
    // A riffle: flaps getting quicker and louder, a short run at full speed, then the two
    // halves squared on the table.
    Track t(1.35);
    Prng rng(0x5111F);
    double time = 0.01;
    for (int k = 0; time < 0.95; ++k) {
        const double along = time / 0.95;
        const double gap = 0.034 - 0.022 * std::sin(along * M_PI * 0.85);
        const double gain = 0.35 + 0.65 * std::sin(along * M_PI * 0.9);
        Flap(t, rng, time, rng.Between(0.010, 0.018), rng.Between(2200, 4200), 1.3, 0.0015,
             gain * rng.Between(0.7, 1.0), -0.6 + 1.2 * along);
        time += gap * rng.Between(0.8, 1.2);
    }
    Flap(t, rng, 1.04, 0.07, 900, 0.9, 0.003, 1.2, -0.1);
    Flap(t, rng, 1.17, 0.06, 1100, 0.9, 0.002, 0.9, 0.1);
    return Finish(t);
}

const std::vector<Partial> Bell = {
    {1, 1.0, 0.30}, {2.0, 0.28, 0.16}, {3.0, 0.10, 0.09}, {4.2, 0.05, 0.05}};
const std::vector<Partial> Marimba = {{1, 1.0, 0.45}, {3.9, 0.22, 0.07}, {10.6, 0.05, 0.02}};

StereoSound Chime(const std::vector<int>& notes, double gap, double length) {
    Track t(gap * (notes.size() - 1) + length + 0.05);
    for (size_t k = 0; k < notes.size(); ++k)
        Strike(t, k * gap, Note(notes[k]), length, 0.5, -0.25 + 0.5 * k / notes.size(), Bell);
    Room(t, 0.18);
    return Finish(t, 0.4);
}

StereoSound Intro() {
    // Marimba arpeggio C5 E5 G5 C6, then the chord once more, softly.
    Track t(1.5);
    const int notes[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k)
        Strike(t, k * 0.13, Note(notes[k]), 0.9, 0.45, -0.45 + 0.3 * k, Marimba);
    for (int k = 0; k < 3; ++k)
        Strike(t, 0.62, Note(notes[k + 1] - 12), 0.85, 0.28, -0.3 + 0.3 * k, Marimba);
    Room(t, 0.2);
    return Finish(t, 0.4);
}

StereoSound WinGame() {
    // A fanfare: G4 C5 E5, then a held C major chord with a bell on top.
    Track t(2.3);
    const int lead[] = {-2, 3, 7};
    for (int k = 0; k < 3; ++k)
        Blow(t, k * 0.15, Note(lead[k]), 0.16, 0.32, 0, 0.55, 0.0);
    const int chord[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k)
        Blow(t, 0.46, Note(chord[k]), 1.7, 0.22, -0.45 + 0.3 * k, 0.5, 0.004);
    Strike(t, 0.46, Note(27), 1.4, 0.25, 0.2, Bell);
    Room(t, 0.22);
    return Finish(t, 0.36);
}

StereoSound LoseGame() {
    // Four falling notes, the last one sagging: a muted "too bad".
    Track t(2.4);
    const int notes[] = {-2, -3, -4};
    for (int k = 0; k < 3; ++k)
        Blow(t, k * 0.36, Note(notes[k]), 0.32, 0.4, -0.15, 0.35, 0.0);
    Blow(t, 1.08, Note(-5), 1.25, 0.4, 0.15, 0.35, 0.012, Note(-6));
    Room(t, 0.15);
    return Finish(t, 0.33);
}

} // namespace

std::vector<NamedSound> SynthesizeSounds() {
    std::vector<NamedSound> sounds;
    sounds.push_back({"CARD_FLIP.WAV", CardFlip(2600, 0.060, 1, 0xF11F1)});
    sounds.push_back({"CARD_FLIP2.WAV", CardFlip(3500, 0.045, 1, 0xF11F2)});
    sounds.push_back({"CARD_FLIP3.WAV", CardFlip(1900, 0.055, 2, 0xF11F3)});
    // Signs: E6 G6, C6 E6 G6, G5 D6: rising, so that a won trick sounds like a small success.
    sounds.push_back({"SIGN1.WAV", Chime({19, 22}, 0.09, 0.45)});
    sounds.push_back({"SIGN2.WAV", Chime({15, 19, 22}, 0.07, 0.40)});
    sounds.push_back({"SIGN3.WAV", Chime({10, 17}, 0.11, 0.50)});
    sounds.push_back({"SHUFFLE.WAV", Shuffle()});
    sounds.push_back({"INTRO.WAV", Intro()});
    sounds.push_back({"WIN_GAME.WAV", WinGame()});
    sounds.push_back({"LOSE_GAME.WAV", LoseGame()});
    return sounds;
}
