// The checked reading and writing shared by the files of the game-record
// family (game records, practice positions): one line's fields, the four
// balls, and the header line that says which file it is. Inside record only.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "record/ball_json.h"

namespace qm {

struct RecordHeader;  // record/game_record.h

// The checks of one line's fields; every fault becomes an InputError naming the field.
// The checks of one line's fields; every fault becomes a RecordError of the line.
struct LineReader {
    const nlohmann::json& obj;

    const nlohmann::json& at(const std::string& key) const { return member(obj, key, key); }
    double number(const std::string& key, double lo, double hi) const {
        const double v = finite_number(at(key), key);
        if (v < lo || v > hi) throw InputError{key, "must be from " + json_number(lo) + " to " + json_number(hi)};
        return v;
    }
    int whole(const std::string& key, double lo, double hi) const {
        const double v = whole_number(at(key), key);
        if (v < lo || v > hi) throw InputError{key, "must be a whole number from " + json_number(lo) + " to " + json_number(hi)};
        return static_cast<int>(v);
    }
    std::string text(const std::string& key, std::size_t most) const {
        const nlohmann::json& v = at(key);
        if (!v.is_string()) throw InputError{key, "must be a string"};
        std::string s = v.get<std::string>();
        if (s.size() > most) throw InputError{key, "is longer than " + std::to_string(most) + " bytes"};
        return s;
    }
    std::array<double, 2> pair(const std::string& key, double lo, double hi) const {
        const nlohmann::json& v = at(key);
        if (!v.is_array() || v.size() != 2) throw InputError{key, "must be an array of two numbers"};
        std::array<double, 2> out{};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string f = key + "[" + std::to_string(i) + "]";
            out[i] = finite_number(v[i], f);
            if (out[i] < lo || out[i] > hi) throw InputError{f, "must be from " + json_number(lo) + " to " + json_number(hi)};
        }
        return out;
    }
    std::uint64_t hex(const std::string& key) const {
        const std::string s = text(key, 16);
        if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw InputError{key, "must be 16 lower-case hexadecimal digits"};
        return std::stoull(s, nullptr, 16);
    }
};

// Far beyond any table: a screen of a million twips, balls a few screens away.
inline constexpr double kMostTwips = 1e6;
inline constexpr double kMostPlace = 4 * kMostTwips;
inline constexpr double kMostSpeed = 1e5;   // twips per tick; the strongest shot is far below
inline constexpr double kMostSpin = 1e6;
inline constexpr double kMostAngle = 100;   // radians; directions stay near -Pi .. Pi
inline constexpr double kMostTicks = 1e6;   // a shot's ticks; a break rests after a few hundred
inline constexpr std::size_t kMostResizes = 1000;


// The four balls under `key`, each within the limits above; `at_rest`: none moving.
std::array<BallInput, 4> read_balls(const LineReader& r, const std::string& key, bool at_rest);
// A header line of the file format `format`; `what` names the file in a refusal
// ("a Quillmere game record"). These two are written beside the game record's own lines.
RecordHeader read_header(const nlohmann::json& obj, const char* format, const char* what);
std::string header_line_of(const char* format, const RecordHeader& h);
// The four balls as a JSON array.
std::string balls_json(const std::array<BallInput, 4>& balls);

}  // namespace qm
