// The reading shared by the game-record family's files.
#include "record/record_lines.h"

#include <cmath>

namespace qm {

using nlohmann::json;

// Reads the array under one key into four balls, taking each element through read_ball and then
// holding it to the limits from the header; the first fault throws an InputError, so a caller gets
// four balls within the limits or nothing.
std::array<BallInput, 4> read_balls(const LineReader& r, const std::string& key, bool at_rest) {
    const json& v = r.at(key);
    if (!v.is_array() || v.size() != 4) throw InputError{key, "must be an array of four balls"};
    std::array<BallInput, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string f = key + "[" + std::to_string(i) + "]";
        const BallInput b = read_ball(v[i], f);
        // Each name ends the field in a refusal, so a bad x in the third ball is reported as
        // `key`[2].x; a value equal to its limit passes.
        const std::pair<const char*, std::pair<double, double>> limits[] = {
            {"x", {b.x, kMostPlace}},          {"y", {b.y, kMostPlace}},          {"d", {b.d, kMostAngle}},
            {"spinx", {b.spinx, kMostSpin}}, {"spiny", {b.spiny, kMostSpin}}, {"spinz", {b.spinz, kMostSpin}}};
        for (const auto& [name, value_most] : limits)
            if (std::abs(value_most.first) > value_most.second)
                throw InputError{f + "." + name, "must be from -" + json_number(value_most.second) + " to " +
                                                     json_number(value_most.second)};
        if (b.s < 0 || b.s > kMostSpeed) throw InputError{f + ".s", "must be from 0 to " + json_number(kMostSpeed)};
        if (at_rest && b.s != 0) throw InputError{f + ".s", "must be 0: the balls are at rest"};
        out[i] = b;
    }
    return out;
}

}  // namespace qm
