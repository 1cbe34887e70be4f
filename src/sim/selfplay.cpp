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

// Plays a number of games from one seed and reports them as JSON lines. parse turns the arguments
// into Options and throws before any game starts; stored_prefs makes the preferences a SelfPlayRun
// begins with. During play two callbacks do the work: one gets a game's result, keeps its record
// and counts its outcome, the other, installed by --check, reports a failed tick and saves its
// state with write_replay. Both use locals of selfplay_main by reference, so they may be called
// only while it is running. The counts become the summary line after play returns.
struct Options {
    // Unset means not given, which a plain 0 could not tell: 0 is a valid seed.
    std::optional<std::uint64_t> games, seed;
    Screen screen;
    std::optional<long> ball, pocket, trails;
    bool check = false;
    std::string replay_dir = ".";
    std::string record_dir;  // empty: no records
    std::uint64_t pass_limit = SelfPlayRun::kPassLimit;
};

// from_chars skips no spaces, takes no plus sign and, for an unsigned type, no minus; ptr must
// reach the end, so "12x" fails, and a number too large for T gives an error code instead of
// wrapping.
template <class T>
bool parse_whole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// from_chars also reads "inf" and "nan", which isfinite turns away; the range test in parse would
// let a NaN through, as its comparisons would all be false.
bool parse_pixels(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// The screen height in twips is kept in a 16-bit field.
double max_screen_height() { return std::floor(32767 / kTwipsPerPixel); }

// Goes through the options in the order given, so a repeated one takes its last value; what
// depends on several options is tested after the loop, when their order no longer matters.
Options parse(const Arguments& args) {
    expect_operands(args, 0, 0, "");
    Options o;
    for (const auto& [name, value] : args.options) {
        if (name == "--check") {
            o.check = true;
            continue;
        }
        // Uses the current option's name and value from the loop, so the refusal names the right
        // option; both ends of the range are allowed.
        auto whole = [&](long lo, long hi) {
            long v = 0;
            if (!parse_whole(value, v) || v < lo || v > hi)
                throw ArgumentError{std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " +
                                    std::to_string(hi) + ", not '" + value + "'"};
            return v;
        };
        if (name == "--games") {
            std::uint64_t v = 0;
            if (!parse_whole(value, v) || v < 1)
                throw ArgumentError{"--games must be a whole number of at least 1, not '" + value + "'"};
            o.games = v;
        } else if (name == "--seed") {
            std::uint64_t v = 0;
            if (!parse_whole(value, v))
                throw ArgumentError{"--seed must be a whole number from 0 to 18446744073709551615, not '" + value + "'"};
            o.seed = v;
        } else if (name == "--screen") {
            // Split at the first 'x': "1024x768" gives 1024 and 768, while "1024x768x2" fails
            // because the height's text has a tail.
            const auto x = value.find('x');
            double w = 0, h = 0;
            if (x == std::string::npos || !parse_pixels(std::string_view(value).substr(0, x), w) ||
                !parse_pixels(std::string_view(value).substr(x + 1), h))
                throw ArgumentError{"--screen must be WIDTHxHEIGHT in pixels, such as 1024x768, not '" + value + "'"};
            const double max_height = max_screen_height();
            if (w < 320 || h < 240 || h > max_height)
                throw ArgumentError{"--screen must be at least 320x240 and at most " +
                                    std::to_string(static_cast<long>(max_height)) + " pixels high, not '" + value +
                                    "'"};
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
            if (value.empty()) throw ArgumentError{"--replay-dir must name a folder"};
            o.replay_dir = value;
        } else if (name == "--record") {
            if (value.empty()) throw ArgumentError{"--record must name a folder"};
            o.record_dir = value;
        } else if (name == "--pass-limit") {
            std::uint64_t v = 0;
            if (!parse_whole(value, v) || v < 1)
                throw ArgumentError{"--pass-limit must be a whole number of at least 1, not '" + value + "'"};
            o.pass_limit = v;
        }
    }
    if (!o.games) throw ArgumentError{"--games is required"};
    if (!o.seed) throw ArgumentError{"--seed is required"};
    // Compared with the defaults, as nothing records whether they were given: "--replay-dir ."
    // without --check is therefore accepted.
    if (!o.check && (o.replay_dir != "." || o.pass_limit != SelfPlayRun::kPassLimit))
        throw ArgumentError{"--replay-dir and --pass-limit go with --check"};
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
    // With an error code create_directories does not throw on a failed folder; if it could not be
    // made, the file fails to open and the path returned is empty.
    std::error_code ec;
    fs::create_directories(o.replay_dir, ec);
    const fs::path path = fs::path(o.replay_dir) / ("replay-seed" + std::to_string(*o.seed) + "-game" +
                                                    std::to_string(f.game) + "-tick" + std::to_string(f.tick) + ".json");
    std::ofstream out(path);
    out << f.replay;
    // Closing flushes what is buffered and sets the stream's fail state if that goes wrong, so a
    // full disc is seen by the test below.
    out.close();
    return out ? path.string() : std::string();
}

}  // namespace

// The size ranges in the help come from the same functions parse checks against, so the text and
// the check change together.
std::vector<OptionSpec> selfplay_options() {
    const SliderRange balls = ball_size_range(kTwipsPerPixel), pockets = pocket_size_range(kTwipsPerPixel);
    const auto range = [](const SliderRange& r) { return std::to_string(r.min) + " to " + std::to_string(r.max); };
    return {
        {"--games", "N", "the number of games, at least 1"},
        {"--seed", "S", "the random numbers' seed, 0 to 18446744073709551615"},
        {"--screen", "WxH", "the screen in pixels (1024x768), at most " +
                                std::to_string(static_cast<long>(max_screen_height())) + " high"},
        {"--ball-size", "B", "the stored ball size, " + range(balls)},
        {"--pocket-size", "P", "the stored pocket size, " + range(pockets)},
        {"--trails", "0|1", "the stored trails: 1 on, 0 off"},
        {"--record", "DIR", "each game's record into DIR, as seedS-gameN.quillmere"},
        {"--check", "", "check every tick; a failing one ends with status 1"},
        {"--replay-dir", "DIR", "where --check writes a failing tick (default .)"},
        {"--pass-limit", "N", "the most passes a tick may take (default " +
                                  std::to_string(SelfPlayRun::kPassLimit) + ")"},
    };
}

// Results go to standard output and messages to standard error. The status is 1 after a failed
// check, a record that could not be kept or a failed output, and 0 otherwise.
int selfplay_main(const Arguments& args) {
    const Options o = parse(args);

    // steady_clock is not moved by changes to the system time, so the elapsed seconds cannot come
    // out negative.
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t won = 0, redfirst = 0, suddendeath = 0, unfinished = 0;
    double won_shots = 0;

    SelfPlayRun run(o.screen, *o.seed, stored_prefs(o));
    // Read by the folder's naming function when that is called, so the play callback must set it
    // before calling keep.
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
                // A tick of 0 is left out of the message, which then names the timer alone.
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
        // keep stands last, so nothing is written when the log is off, when the game has no
        // entries or after an earlier failure; that failure is reported once and the games go on.
        if (run.p.log.on && !run.p.log.record.entries.empty() && !records_failed &&
            !records.keep(r.game, record_text(run.p.log.record), why)) {
            std::fprintf(stderr, "quillmere-sim selfplay: records cannot be written: %s\n", why.c_str());
            records_failed = true;
        }
        // ordered_json keeps the keys in the order they are set here; plain json would sort them
        // by name.
        nlohmann::ordered_json line;
        line["game"] = r.game;
        line["outcome"] = r.outcome;
        line["shots"] = static_cast<std::int64_t>(r.shots);
        line["ticks"] = r.ticks;
        std::cout << line.dump() << '\n';
        if (r.outcome == "won") {
            ++won;
            // Shots are summed for won games alone: wins of 40 and 60 shots give a mean of 50,
            // whatever the other games took.
            won_shots += r.shots;
        } else if (r.outcome == "redfirst") {
            ++redfirst;
        } else if (r.outcome == "suddendeath") {
            ++suddendeath;
        } else {
            // An outcome that is none of the three above is counted here, so the four counts add
            // up to the games reported.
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
    // These two keys appear only with --check, so a reader of the summary must not expect them
    // otherwise.
    if (o.check) {
        summary["failures"] = run.failures();
        summary["most_passes"] = run.most_passes();
    }
    summary["seconds"] = elapsed.count();
    // endl flushes, so that a failed write shows in the stream's state before the status is chosen
    // below.
    std::cout << summary.dump() << std::endl;
    if (run.failures() > 0 || records_failed) return 1;
    return std::cout ? 0 : 1;
}

}  // namespace qm
