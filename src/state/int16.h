// A signed 16-bit whole number as the game's 16-bit fields hold it: assigning
// a fraction rounds to the nearest integer, halves to the even one.
#pragma once

#include <cmath>
#include <cstdint>

namespace qm {

// Nearest integer, halves to the even integer (397.5 gives 398, 1192.5 gives 1192).
inline double round_even(double v) { return std::nearbyint(v); }

class Int16 {
public:
    Int16() = default;
    Int16(double v) { *this = v; }  // NOLINT: behaves as a number field
    Int16& operator=(double v) {
        // Values beyond the 16-bit range are held at its ends rather than wrapping.
        const double r = std::isnan(v) ? 0.0 : round_even(v);
        v_ = r > 32767 ? 32767 : r < -32768 ? -32768 : static_cast<std::int16_t>(r);
        return *this;
    }
    operator int() const { return v_; }  // NOLINT

private:
    std::int16_t v_ = 0;
};

}  // namespace qm
