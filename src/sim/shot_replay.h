// The starting state of one simulation tick, caught before the tick runs, its
// text as `quillmere-sim shot` input, and a table that replays it: a tick the
// self-play checks caught misbehaving can be run again on its own, bit for bit.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/startup.h"
#include "sim/sim_input.h"
#include "state/ball.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

struct TickStart {
    using Ball = BallInput;
    double screen_width = 0, screen_height = 0;  // twips, as the window was given them
    int ball_size = 0, pocket_size = 0;          // the two size scroll bars' values
    std::array<Ball, 4> balls;

    static TickStart of(Pool& p) {
        TickStart t;
        t.screen_width = p.screen_width;
        t.screen_height = p.screen_height;
        t.ball_size = p.ball_maker.value();
        t.pocket_size = p.pocket_maker.value();
        for (int n = 1; n <= 4; ++n) t.balls[n - 1] = ball_input(p, n);
        return t;
    }
};

// The state as a `quillmere-sim shot` input object, on one line.
inline std::string shot_input_json(const TickStart& t, std::uint64_t max_ticks = 10000) {
    std::string out = "{\"screen\":[" + json_number(t.screen_width) + "," + json_number(t.screen_height) +
                      "],\"ball_size\":" + std::to_string(t.ball_size) +
                      ",\"pocket_size\":" + std::to_string(t.pocket_size) + ",\"balls\":[";
    for (std::size_t i = 0; i < t.balls.size(); ++i) {
        if (i > 0) out += ",";
        out += ball_json(t.balls[i]);
    }
    out += "],\"max_ticks\":" + std::to_string(max_ticks) + "}\n";
    return out;
}

// The state back from its text; throws nlohmann::json::exception on text
// that is not such an object.
inline TickStart read_tick_start(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    TickStart t;
    t.screen_width = j.at("screen").at(0).get<double>();
    t.screen_height = j.at("screen").at(1).get<double>();
    t.ball_size = j.at("ball_size").get<int>();
    t.pocket_size = j.at("pocket_size").get<int>();
    for (std::size_t i = 0; i < 4; ++i) {
        const nlohmann::json& b = j.at("balls").at(i);
        t.balls[i] = {b.at("x").get<double>(),     b.at("y").get<double>(),     b.at("s").get<double>(),
                      b.at("d").get<double>(),     b.at("spinx").get<double>(), b.at("spiny").get<double>(),
                      b.at("spinz").get<double>(), b.at("on").get<double>()};
    }
    return t;
}

// A window started as the program starts it on the state's screen (at 15
// twips per pixel, as `quillmere-sim shot` lays it out) with the two sizes as
// its stored preferences, and the four balls set as the state holds them.
// No timer is stepped: the caller runs the ticks.
struct ReplayTable {
    explicit ReplayTable(const TickStart& t)
        : p(platform, Screen{t.screen_width / kTwipsPerPixel, t.screen_height / kTwipsPerPixel, kTwipsPerPixel}) {
        platform.stored = Prefs{t.pocket_size, t.ball_size, 1};
        start_game(p);
        p.Gamestart.stop();
        for (int n = 1; n <= 4; ++n) place_ball(p, n, t.balls[n - 1]);
    }
    ReplayTable(const ReplayTable&) = delete;
    ReplayTable& operator=(const ReplayTable&) = delete;

    HeadlessPlatform platform;
    Pool p;
};

}  // namespace qm
