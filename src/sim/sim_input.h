// The input of `quillmere-sim shot` and `layout`: one JSON object read from
// standard input, checked field by field, and the table the game derives from
// its screen and size values at start-up.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>

#include "state/ball.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

// A bad input: `field` names what is wrong ("balls[2].spinx", "screen", ...).
struct InputError {
    std::string field;
    std::string message;
};

struct BallInput {
    double x = 0, y = 0, s = 0, d = 0, spinx = 0, spiny = 0, spinz = 0, on = 0;
};

// Sets ball `n` of the window to the given one; it was last painted where it stands.
inline void place_ball(Pool& p, int n, const BallInput& in) {
    BallRef b = ball(p, n);
    b.x = b.xo = in.x;
    b.y = b.yo = in.y;
    b.s = in.s;
    b.d = in.d;
    b.spinx = in.spinx;
    b.spiny = in.spiny;
    b.spinz = in.spinz;
    b.on = in.on;
}

struct SimInput {
    double screen_width = 0, screen_height = 0;  // twips
    int ball_size = 0;    // value of the ball-size scroll bar
    int pocket_size = 0;  // value of the pocket-size scroll bar
    std::array<BallInput, 4> balls;
    std::uint64_t max_ticks = 10000;
};

// Reads and checks the object. With `with_balls` false only the screen and
// the two sizes are read. Throws InputError.
SimInput read_input(std::istream& in, bool with_balls);

// A window started as the program starts it, with the sizes as its stored
// preferences, so that the table, pockets and ball size come out exactly as
// the game derives them. The timers are never stepped.
struct SimTable {
    HeadlessPlatform platform;
    Pool p;
    explicit SimTable(const SimInput& in);
};

// Builds the table, then checks that the screen holds a table and that the
// sizes lie within the ranges that layout gives their scroll bars. Throws InputError.
std::unique_ptr<SimTable> make_table(const SimInput& in);

// A number as JSON text that reads back as the same double: 17 significant
// digits, and a negative zero written with a point so that it stays negative.
// JSON has no infinity or NaN: those are written as null, which the reader refuses.
inline std::string json_number(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return std::signbit(v) ? "-0.0" : "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace qm
