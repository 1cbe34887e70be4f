// The input of `quillmere-sim shot` and `layout`: one JSON object read from
// standard input, checked field by field, and the table the game derives from
// its screen and size values at start-up. A table's state written as such an
// input runs again on its own, bit for bit: the self-play checks' replays.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <sstream>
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
inline SimInput read_input(const std::string& text) {
    std::istringstream in(text);
    return read_input(in, true);
}

// The table's screen, sizes and balls as they stand, and that input as one
// line of text.
SimInput shot_input_of(Pool& p);
std::string shot_input_json(const SimInput& in);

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
// The same table with the input's four balls set on it, ready for its ticks.
std::unique_ptr<SimTable> make_shot_table(const SimInput& in);

}  // namespace qm
