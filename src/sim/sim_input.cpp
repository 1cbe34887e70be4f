/*
 * Turns one JSON object into a laid-out table, and a table's state back into such an object. Text
 * goes through read_input into a SimInput, from which make_table or make_shot_table starts a
 * headless game. The other way, shot_input_of captures a table and shot_input_json prints it under
 * the same keys, so read_input can take it again. Limits that need no layout are tested before the
 * game starts, the scroll bars' ranges and the room for a table after it. A failed test throws an
 * InputError naming the field.
 */
#include "sim/sim_input.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <iterator>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/startup.h"

namespace qm {
using nlohmann::json;

SimInput read_input(std::istream& in, bool with_balls) {
    const json doc = parse_json(std::string(std::istreambuf_iterator<char>(in), {}), "input");
    if (!doc.is_object()) throw InputError{"input", "must be a JSON object"};

    SimInput out;
    const json& screen = member(doc, "screen", "screen");
    if (!screen.is_array() || screen.size() != 2) throw InputError{"screen", "must be [width, height] in twips"};
    out.screen_width = finite_number(screen[0], "screen[0]");
    out.screen_height = finite_number(screen[1], "screen[1]");

    const double ball = whole_number(member(doc, "ball_size", "ball_size"), "ball_size");
    const double pocket = whole_number(member(doc, "pocket_size", "pocket_size"), "pocket_size");
    // Far outside any scroll bar's range; the exact range is checked on the laid-out table.
    if (std::abs(ball) > 32767) throw InputError{"ball_size", "is outside the ball-size scroll bar's range"};
    if (std::abs(pocket) > 32767) throw InputError{"pocket_size", "is outside the pocket-size scroll bar's range"};
    // The casts come after the bounds above because converting a double that does not fit an int
    // is undefined.
    out.ball_size = static_cast<int>(ball);
    out.pocket_size = static_cast<int>(pocket);

    // Without balls, max_ticks is not read either and keeps its default of 10000.
    if (!with_balls) return out;

    const json& balls = member(doc, "balls", "balls");
    if (!balls.is_array()) throw InputError{"balls", "must be an array of four balls"};
    if (balls.size() != 4)
        throw InputError{"balls", "must hold exactly four balls, not " + std::to_string(balls.size())};
    for (std::size_t i = 0; i < 4; ++i) out.balls[i] = read_ball(balls[i], "balls[" + std::to_string(i) + "]");

    if (const auto it = doc.find("max_ticks"); it != doc.end()) {
        // Optional: when absent, the default stands. 0 is accepted and makes the shot loop run no
        // tick; 10^15 lies below 2^53, so a double holds every whole number up to it exactly.
        const double n = whole_number(*it, "max_ticks");
        if (n < 0 || n > 1e15) throw InputError{"max_ticks", "must be a whole number from 0 to 10^15"};
        out.max_ticks = static_cast<std::uint64_t>(n);
    }
    return out;
}

// Must run before the tick it is to replay, as on_roll does. max_ticks stays at its default, since
// the table holds no such value.
SimInput shot_input_of(Pool& p) {
    SimInput in;
    in.screen_width = p.sizes.screen_width;
    in.screen_height = p.sizes.screen_height;
    in.ball_size = p.ui.ball_maker.value();
    in.pocket_size = p.ui.pocket_maker.value();
    for (int n = 1; n <= 4; ++n) in.balls[n - 1] = ball_input(p.table, n);
    return in;
}

std::string shot_input_json(const SimInput& in) {
    std::string out = "{\"screen\":[" + json_number(in.screen_width) + "," + json_number(in.screen_height) +
                      "],\"ball_size\":" + std::to_string(in.ball_size) +
                      ",\"pocket_size\":" + std::to_string(in.pocket_size) + ",\"balls\":[";
    for (std::size_t i = 0; i < in.balls.size(); ++i) {
        if (i > 0) out += ",";
        out += ball_json(in.balls[i]);
    }
    out += "],\"max_ticks\":" + std::to_string(in.max_ticks) + "}\n";
    return out;
}

SimTable::SimTable(const SimInput& in)
    : p(platform, Screen{in.screen_width / kTwipsPerPixel, in.screen_height / kTwipsPerPixel, kTwipsPerPixel}) {
    // Set before start_game, which lays the table out from these preferences. The pocket size
    // comes first in Prefs, the ball size second.
    platform.stored = Prefs{in.pocket_size, in.ball_size, 1};
    start_game(p);
}

std::unique_ptr<SimTable> make_table(const SimInput& in) {
    if (in.screen_width <= 0) throw InputError{"screen[0]", "must be above 0"};
    if (in.screen_height <= 0) throw InputError{"screen[1]", "must be above 0"};
    // The screen height is kept as a 16-bit whole number.
    if (std::nearbyint(in.screen_height) > 32767) throw InputError{"screen[1]", "must be at most 32767 twips"};
    if (in.screen_width > 1e9) throw InputError{"screen[0]", "must be at most 10^9 twips"};

    // Built before the size checks because the scroll bars get their ranges from the layout; a
    // throw below frees the table again.
    auto t = std::make_unique<SimTable>(in);
    Pool& p = t->p;

    const ScrollBar& bm = p.ui.ball_maker;
    const ScrollBar& pm = p.ui.pocket_maker;
    if (in.ball_size < bm.min() || in.ball_size > bm.max())
        throw InputError{"ball_size", std::to_string(in.ball_size) + " is outside the ball-size range " +
                                          std::to_string(bm.min()) + " to " + std::to_string(bm.max())};
    if (in.pocket_size < pm.min() || in.pocket_size > pm.max())
        throw InputError{"pocket_size", std::to_string(in.pocket_size) + " is outside the pocket-size range " +
                                            std::to_string(pm.min()) + " to " + std::to_string(pm.max())};

    // A table needs room for a ball between opposite cushion lines, and
    // pocket mouths that do not run into one another.
    const double room = 2 * (p.table.ballradius + 20);
    // The comparisons are strict: with a ball radius of 100 twips, room is 240, and a table
    // exactly 240 wide is refused.
    const bool fits = p.ui.Table.width() > room && p.ui.Table.height() > room && p.table.p1 < p.table.p2 && p.table.p3 < p.table.p4 && p.table.p5 < p.table.p6;
    if (!fits) throw InputError{"screen", "is too small for a table"};
    return t;
}

std::unique_ptr<SimTable> make_shot_table(const SimInput& in) {
    auto t = make_table(in);
    // Placed after start-up so that the input's balls replace the ones start-up left. Balls count
    // from 1 and the array from 0, so ball 1 takes balls[0].
    for (int n = 1; n <= 4; ++n) place_ball(t->p.table, n, in.balls[n - 1]);
    return t;
}

}  // namespace qm
