#pragma once
// A small fixed generator (SplitMix64): the archive must come out the same on every run, so
// nothing here may depend on the standard library's choice of engine or distribution.

#include <cstdint>

class Prng {
  public:
    explicit Prng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform in [low, high).
    double Between(double low, double high) { return low + (high - low) * Uniform(); }

  private:
    uint64_t state_;
};

// A value in [0, 1) that depends only on the three numbers: lattice noise needs the same value
// at a point however often it is asked.
inline double HashToUnit(int64_t x, int64_t y, uint64_t seed) {
    Prng p(seed ^ (static_cast<uint64_t>(x) * 0x8CB92BA72F3D8DD7ull) ^
           (static_cast<uint64_t>(y) * 0xD6E8FEB86659FD93ull));
    return p.Uniform();
}
