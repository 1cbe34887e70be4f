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

#include "record/ball_json.h"
#include "state/ball.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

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

}  // namespace qm
