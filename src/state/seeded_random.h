// The game's random stream: splitmix64, a small generator that gives the same
// numbers from the same seed on every machine and build.
#pragma once

#include <cstdint>

namespace qm {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 53 random bits: uniform in [0, 1), never 1.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_;
};

}  // namespace qm
