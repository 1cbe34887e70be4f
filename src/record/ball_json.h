// One ball as JSON, the one writer and reader of the simulator's `shot`
// input and of the game records: the eight fields the simulation reads, each
// number written so that it reads back as the same double.
#pragma once

#include <string>
#include <string_view>

// The declarations only: the parser is in the .cpp files that read JSON, so
// the many files that include this header through state/pool.h stay light.
#include <nlohmann/json_fwd.hpp>

namespace qm {

// A bad input: `field` names what is wrong ("balls[2].spinx", "screen", ...).
struct InputError {
    std::string field;
    std::string message;
};

struct BallInput {
    double x = 0, y = 0, s = 0, d = 0, spinx = 0, spiny = 0, spinz = 0, on = 0;
    bool operator==(const BallInput&) const = default;
};

// A number as JSON text that reads back as the same double: 17 significant
// digits, and a negative zero written with a point so that it stays negative.
// JSON has no infinity or NaN: those are written as null, which the reader refuses.
std::string json_number(double v);

// {"x":..,"y":..,"s":..,"d":..,"spinx":..,"spiny":..,"spinz":..,"on":..}
std::string ball_json(const BallInput& b);

// One JSON text; throws InputError naming the field of a number too large
// for a double, else `whole` ("input", "line") with the parser's words.
nlohmann::json parse_json(std::string_view text, const std::string& whole);

// Checked readers; each throws InputError naming `field`.
const nlohmann::json& member(const nlohmann::json& obj, const std::string& key, const std::string& field);
double finite_number(const nlohmann::json& v, const std::string& field);
double whole_number(const nlohmann::json& v, const std::string& field);
// A ball object: all eight fields finite numbers, `on` 0 or 1.
BallInput read_ball(const nlohmann::json& b, const std::string& field);

}  // namespace qm
