// `quillmere-sim selfplay`: plays whole self-play games without a window and
// writes one JSON line per game, then a summary line.
#include "sim/selfplay.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "record/record_files.h"
#include "sim/selfplay_run.h"
#include "state/sizes.h"

namespace qm {
namespace {

constexpr const char* kUsage =
    "usage: quillmere-sim selfplay --games N --seed S [--screen WxH] [--ball-size B] [--pocket-size P] "
    "[--trails 0|1] [--record DIR] [--check [--replay-dir DIR] [--pass-limit N]]\n"
    "  --record      writes each game's record into DIR as seedS-gameN.quillmere\n"
    "  --check       after every tick, no ball value may be NaN or infinite, no two balls on the table may\n"
    "                lie closer than the contact distance, no centre more than 20 twips beyond a cushion\n"
    "                line, and no tick may need more than --pass-limit passes of its event loop\n"
    "                (default 100000); a tick that fails is written to DIR (default .) as\n"
    "                `quillmere-sim shot` input, its game is given up, and the run ends with exit status 1\n";

struct Options {
    std::optional<std::uint64_t> games, seed;
    Screen screen;
    std::optional<long> ball, pocket, trails;
    bool check = false;
    std::string replay_dir = ".";
    std::string record_dir;  // empty: no records
    std::uint64_t pass_limit = SelfPlayRun::kPassLimit;
};

struct BadArgument {
    std::string message;
};

struct Help {};

template <class T>
bool parse_whole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool parse_pixels(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 0; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") throw Help{};
        if (name == "--check") {
            o.check = true;
            continue;
        }
        if (i + 1 >= argc) throw BadArgument{std::string(name) + " needs a value"};
        const std::string_view value = argv[++i];
        auto whole = [&](long lo, long hi) {
            long v = 0;
            if (!parse_whole(value, v) || v < lo || v > hi)
                throw BadArgument{std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " +
                                  std::to_string(hi) + ", not '" + std::string(value) + "'"};
            return v;
        };
        if (name == "--games") {
            std::uint64_t v = 0;
            if (!parse_whole(value, v) || v < 1)
                throw BadArgument{"--games must be a whole number of at least 1, not '" + std::string(value) + "'"};
            o.games = v;
        } else if (name == "--seed") {
            std::uint64_t v = 0;
            if (!parse_whole(value, v))
                throw BadArgument{"--seed must be a whole number from 0 to 18446744073709551615, not '" +
                                  std::string(value) + "'"};
            o.seed = v;
        } else if (name == "--screen") {
            const auto x = value.find('x');
            double w = 0, h = 0;
            if (x == std::string_view::npos || !parse_pixels(value.substr(0, x), w) ||
                !parse_pixels(value.substr(x + 1), h))
                throw BadArgument{"--screen must be WIDTHxHEIGHT in pixels, such as 1024x768, not '" +
                                  std::string(value) + "'"};
            // The screen height in twips is kept in a 16-bit field.
            const double max_height = std::floor(32767 / kTwipsPerPixel);
            if (w < 320 || h < 240 || h > max_height)
                throw BadArgument{"--screen must be at least 320x240 and at most " +
                                  std::to_string(static_cast<long>(max_height)) + " pixels high, not '" +
                                  std::string(value) + "'"};
            o.screen = Screen{w, h, kTwipsPerPixel};
        } else if (name == "--ball-size") {
            const SliderRange r = ball_size_range(kTwipsPerPixel);  // the slider's range on the simulator's screen
            o.ball = whole(r.min, r.max);
        } else if (name == "--pocket-size") {
            const SliderRange r = pocket_size_range(kTwipsPerPixel);
            o.pocket = whole(r.min, r.max);
        } else if (name == "--trails") {
            o.trails = whole(0, 1);
        } else if (name == "--replay-dir") {
            if (value.empty()) throw BadArgument{"--replay-dir must name a folder"};
            o.replay_dir = std::string(value);
        } else if (name == "--record") {
            if (value.empty()) throw BadArgument{"--record must name a folder"};
            o.record_dir = std::string(value);
        } else if (name == "--pass-limit") {
            std::uint64_t v = 0;
            if (!parse_whole(value, v) || v < 1)
                throw BadArgument{"--pass-limit must be a whole number of at least 1, not '" + std::string(value) +
                                  "'"};
            o.pass_limit = v;
        } else {
            throw BadArgument{"unknown option '" + std::string(name) + "'"};
        }
    }
    if (!o.games) throw BadArgument{"--games is required"};
    if (!o.seed) throw BadArgument{"--seed is required"};
    if (!o.check && (o.replay_dir != "." || o.pass_limit != SelfPlayRun::kPassLimit))
        throw BadArgument{"--replay-dir and --pass-limit go with --check"};
    return o;
}

// Nothing given means an empty store, as at a first start; a size or the
// trails given alone takes the first-start values for the others.
std::optional<Prefs> stored_prefs(const Options& o) {
    if (!o.ball && !o.pocket && !o.trails) return std::nullopt;
    Prefs prefs;
    // The size sliders' ranges on the simulator's screen; a size not given is the middle of its range.
    const SliderRange balls = ball_size_range(kTwipsPerPixel), pockets = pocket_size_range(kTwipsPerPixel);
    prefs.ball = static_cast<int>(o.ball.value_or((balls.max + balls.min) / 2));
    prefs.pocket = static_cast<int>(o.pocket.value_or((pockets.max + pockets.min) / 2));
    prefs.trails = static_cast<int>(o.trails.value_or(1));
    return prefs;
}

// Writes a failed tick's starting state where `shot` can read it; the path, or empty if it could not be written.
std::string write_replay(const Options& o, const CheckFailure& f) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(o.replay_dir, ec);
    const fs::path path = fs::path(o.replay_dir) / ("replay-seed" + std::to_string(*o.seed) + "-game" +
                                                    std::to_string(f.game) + "-tick" + std::to_string(f.tick) + ".json");
    std::ofstream out(path);
    out << f.replay;
    out.close();
    return out ? path.string() : std::string();
}

}  // namespace

int selfplay_main(int argc, char** argv) {
    Options o;
    try {
        o = parse(argc, argv);
    } catch (const Help&) {
        std::fputs(kUsage, stdout);
        return 0;
    } catch (const BadArgument& e) {
        std::fprintf(stderr, "quillmere-sim selfplay: %s\n%s", e.message.c_str(), kUsage);
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    std::uint64_t won = 0, redfirst = 0, suddendeath = 0, unfinished = 0;
    double won_shots = 0;

    SelfPlayRun run(o.screen, *o.seed, stored_prefs(o));
    std::uint64_t game = 0;
    RecordFolder records(o.record_dir, [&] { return "seed" + std::to_string(*o.seed) + "-game" + std::to_string(game); },
                         0);
    bool records_failed = false;
    run.p.log.self_play = !o.record_dir.empty();
    if (o.check)
        run.check(
            [&](const CheckFailure& f) {
                std::string where = "game " + std::to_string(f.game) + " of seed " + std::to_string(*o.seed) + ", " +
                                    f.timer + " tick";
                if (f.tick > 0) where += " " + std::to_string(f.tick);
                std::fprintf(stderr, "quillmere-sim selfplay: check failed in %s: %s\n", where.c_str(),
                             f.problem.c_str());
                if (f.replay.empty()) return;
                const std::string path = write_replay(o, f);
                if (path.empty()) {
                    std::fprintf(stderr, "quillmere-sim selfplay: could not write the replay into '%s'\n",
                                 o.replay_dir.c_str());
                } else {
                    std::fprintf(stderr, "quillmere-sim selfplay: replay written to %s\n", path.c_str());
                }
            },
            o.pass_limit);
    run.play(*o.games, [&](const GameResult& r) {
        game = r.game;
        std::string why;
        if (run.p.log.on && !run.p.log.record.entries.empty() && !records_failed &&
            !records.keep(r.game, record_text(run.p.log.record), why)) {
            std::fprintf(stderr, "quillmere-sim selfplay: records cannot be written: %s\n", why.c_str());
            records_failed = true;
        }
        nlohmann::ordered_json line;
        line["game"] = r.game;
        line["outcome"] = r.outcome;
        line["shots"] = static_cast<std::int64_t>(r.shots);
        line["ticks"] = r.ticks;
        std::cout << line.dump() << '\n';
        if (r.outcome == "won") {
            ++won;
            won_shots += r.shots;
        } else if (r.outcome == "redfirst") {
            ++redfirst;
        } else if (r.outcome == "suddendeath") {
            ++suddendeath;
        } else {
            ++unfinished;
        }
    });

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    nlohmann::ordered_json summary;
    summary["games"] = *o.games;
    summary["won"] = won;
    summary["redfirst"] = redfirst;
    summary["suddendeath"] = suddendeath;
    summary["unfinished"] = unfinished;
    // No won game, no mean.
    summary["mean_shots_won"] = won > 0 ? nlohmann::ordered_json(won_shots / static_cast<double>(won)) : nullptr;
    if (o.check) {
        summary["failures"] = run.failures();
        summary["most_passes"] = run.most_passes();
    }
    summary["seconds"] = elapsed.count();
    std::cout << summary.dump() << std::endl;
    if (run.failures() > 0 || records_failed) return 1;
    return std::cout ? 0 : 1;
}

}  // namespace qm
