// Game records: what a game writes, that every recorded shot plays again to
// the same rest, that a difference is named by shot and field, and that a
// bad record is refused in one line naming its line and field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/record_play.h"
#include "flow_fixture.h"
#include "record/game_record.h"
#include "record_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

// Takes records from simulated self-play or from an interactive FlowGame, parses them back, and
// plays their shots again to compare the rests. In the helpers refusal and replay_difference an
// empty string means success, so a failing check prints the reason itself. Tests that change a
// parsed record write it out and parse it again, so the change also has to get past the reader.
// The table of bad records works on text instead: it splits one real record into lines, damages a
// line or two, joins them and compares how the refusal starts.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t nl = text.find('\n', from);
        out.push_back(text.substr(from, nl - from));
        // Stepping past the newline means a final one adds no empty line: "a\nb\n" gives the two
        // lines "a" and "b". The tests rely on this when they take the last element as the end
        // line.
        from = nl + 1;
    }
    return out;
}

// Puts a newline after the last line too, so it undoes lines_of for a text that ends in one and a
// damaged record differs from the real one only where the case changed it.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// What the reader says of a record's text: empty when it takes it.
std::string refusal(const std::string& text) {
    try {
        // There are two stages: the parser judges the text, then check_on_table judges the parsed
        // record. Both report through RecordError; an exception of another type isn't caught here
        // and fails the test.
        check_on_table(parse_record(text));
        return {};
    } catch (const RecordError& e) {
        // The name passed here becomes the front of the line, which is why the expected refusals
        // begin with "game.quillmere: ".
        return describe("game.quillmere", e);
    }
}

// Every shot played again; the first difference, or empty.
std::string replay_difference(const GameRecord& r) {
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        // A retry entry isn't a shot to play; its shot number only tells which shot was taken
        // back.
        if (r.entries[i].retry) continue;
        const std::string d = first_difference(r.entries[i].shot, play_recorded_shot(r.header, r.entries[i].shot));
        // The recorded number is used, not the index, because retries shift the two against each
        // other: shot 2 is entry 1 in a plain game but entry 2 once a retry stands between the
        // shots.
        if (!d.empty()) return "shot " + std::to_string(r.entries[i].shot.number) + ": " + d;
    }
    return {};
}

TEST(GameRecord, SelfPlayGamesReadBackAsTheSameTextWithTheFieldsOfAShotInput) {
    const std::vector<std::string> records = self_play_records(7, Screen{}, 3);
    ASSERT_EQ(records.size(), 3u);
    for (const std::string& text : records) {
        // Comparing the whole text catches any change in field order or number format between
        // writer and reader, which a comparison of parsed values would miss.
        EXPECT_EQ(record_text(parse_record(text)), text);
        const std::vector<std::string> lines = lines_of(text);
        ASSERT_GE(lines.size(), 3u);
        // Checked on the raw text because a parsed json object keeps its keys sorted and can't
        // show that format and version come first.
        EXPECT_TRUE(lines[0].starts_with("{\"format\":\"quillmere-game\",\"version\":1,")) << lines[0];
        const json header = json::parse(lines[0]);
        EXPECT_EQ(header["physics"], fingerprint_text(kPhysicsFingerprint));
        EXPECT_EQ(header["screen"], json::parse("[15360,11520]"));
        EXPECT_EQ(header["mode"], "selfplay");
        // Skips the header in front and the end line behind; with the minimum of three lines just
        // lines[1] is checked as a shot.
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            const json shot = json::parse(lines[i]);
            for (const char* key : {"balls", "rest"}) {
                ASSERT_EQ(shot[key].size(), 4u) << lines[i];
                for (const json& b : shot[key]) {
                    std::vector<std::string> keys;
                    for (const auto& [k, v] : b.items()) keys.push_back(k);
                    // The json object hands out its keys in alphabetical order, so this list is
                    // sorted and says nothing about the order in which the fields are written.
                    EXPECT_EQ(keys, (std::vector<std::string>{"d", "on", "s", "spinx", "spiny", "spinz", "x", "y"}));
                }
            }
        }
        const json end = json::parse(lines.back());
        EXPECT_TRUE(end.contains("end") && end.contains("score")) << lines.back();
    }
}

struct ReplayCase {
    const char* name;
    std::uint64_t seed;
    Screen screen;
    std::optional<Prefs> prefs;
};

TEST(GameRecord, EveryRecordedShotPlaysAgainToTheSameRest) {
    // The rows vary what a replay has to rebuild from the header alone: screen size, twips per
    // pixel and preferences. At 120 dots per inch a pixel is 1440 / 120 = 12 twips, the third
    // number of that row.
    const ReplayCase cases[] = {
        {"default screen", 3, Screen{}, std::nullopt},
        {"small screen, small balls, no trails", 11, Screen{800, 600, 15}, Prefs{900, 300, 0}},
        {"wide screen at 120 dots per inch", 5, Screen{1920, 1080, 12}, std::nullopt},
        {"tall screen whose twip is stretched", 9, Screen{1200, 2400, 15}, std::nullopt},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two games per run, so the second record comes from a table that has already been played
        // on, not from a fresh run.
        const std::vector<std::string> records = self_play_records(c.seed, c.screen, 2, c.prefs);
        ASSERT_EQ(records.size(), 2u);
        for (const std::string& text : records) {
            EXPECT_EQ(refusal(text), "");
            EXPECT_EQ(replay_difference(parse_record(text)), "");
        }
    }
}

TEST(GameRecord, AShotThatRestsElsewhereIsNamedByItsShotAndField) {
    GameRecord r = parse_record(self_play_records(7, Screen{}, 3).back());
    ASSERT_GE(r.entries.size(), 2u);
    ShotRecord& s = r.entries[1].shot;
    s.rest[1].x += 1;
    // The reader checks the hash against the rest and the count, shots plus penalty. Without a new
    // hash the moved ball would be refused as "hash: does not match" and never reach the replay.
    s.hash = rest_hash(s.rest, s.shots + s.penalty);
    const GameRecord edited = parse_record(record_text(r));  // still a well-formed record
    EXPECT_TRUE(replay_difference(edited).starts_with("shot 2: rest[1].x: recorded ")) << replay_difference(edited);

    r = parse_record(self_play_records(7).front());
    // The message isn't among the inputs of rest_hash, so this edit needs no new hash, and the
    // replay comparison is what has to notice it.
    r.entries[0].shot.message = "Well played";
    EXPECT_TRUE(replay_difference(parse_record(record_text(r))).starts_with("shot 1: message: recorded \"Well played\", played "));
}

TEST(GameRecord, ThePlayersGameIsKeptShotByShotWithItsRetryAndItsOutcomeSoFar) {
    FlowGame g;
    g.platform.keeps_records = true;
    g.interactive_rack();
    g.gentle_shot();
    g.rest_ticks();
    ASSERT_EQ(g.platform.records.size(), 1u) << "kept once the first shot rested";
    // Records are keyed by game number, starting at 1. The same key is read again after the retry,
    // so the text is copied here while it still describes one shot.
    const std::string after_one = g.platform.records.at(1);
    EXPECT_EQ(lines_of(after_one).back(), "{\"end\":\"unfinished\",\"score\":1}");

    g.p.ui.window.user_mouse_move(0, 0);  // the trails wait for the mouse
    ASSERT_TRUE(g.step_until([&] { return g.p.ui.mulligan.enabled(); }));
    g.p.ui.mulligan.click();
    g.gentle_shot();
    g.rest_ticks();

    const GameRecord r = parse_record(g.platform.records.at(1));
    // The shot taken back stays in the record: first shot, retry, second shot. Nothing is erased
    // from the list, which lets the replay below check both shots.
    ASSERT_EQ(r.entries.size(), 3u);
    EXPECT_FALSE(r.entries[0].retry);
    EXPECT_TRUE(r.entries[1].retry);
    EXPECT_EQ(r.entries[1].shot.number, 1);
    // Numbers keep rising across a retry while the count goes back, so the second shot has number
    // 2 but a count of 1.
    EXPECT_EQ(r.entries[2].shot.number, 2);
    EXPECT_EQ(r.entries[2].shot.shots, 1) << "the retry took the first shot's count back";
    for (std::size_t i = 0; i < 4; ++i) {
        // Exact equality on purpose: the coordinates must survive both the retry and the trip
        // through text without any rounding.
        EXPECT_EQ(r.entries[2].shot.balls[i].x, r.entries[0].shot.balls[i].x) << "the retried shot starts where the first did";
        EXPECT_EQ(r.entries[2].shot.balls[i].y, r.entries[0].shot.balls[i].y);
    }
    EXPECT_TRUE(r.header.interactive);
    EXPECT_EQ(r.entries[0].shot.play.strength, g.p.ui.strength.min());
    // The direction slider holds 5000 + 1000 * radians, so a shot at pi radians gives 5000 +
    // 3141.59, rounded to 8142.
    EXPECT_EQ(r.entries[0].shot.play.direction, 8142);
    EXPECT_EQ(refusal(g.platform.records.at(1)), "");
    EXPECT_EQ(replay_difference(r), "");
}

// The ball or pocket size changed while a shot rolls (the panels stay open
// in self-play): the shot's record must still play to its rest.
struct MidShotChange {
    const char* name;
    // A plain function pointer is enough as long as the lambdas in the table capture nothing; a
    // capturing one would not convert.
    void (*change)(Pool&);
};

TEST(GameRecord, ASizeChangedWhileAShotRollsIsKeptWhereItHappenedAndTheShotPlaysAgain) {
    const MidShotChange changes[] = {
        {"larger balls", [](Pool& p) { p.ui.ball_maker.set_value(p.ui.ball_maker.max()); }},
        {"smaller pockets", [](Pool& p) { p.ui.pocket_maker.set_value(p.ui.pocket_maker.min()); }},
        {"both, the balls twice", [](Pool& p) {
             // The ball size passes through its minimum before it ends at its maximum, with a
             // pocket change in between, so one shot carries several changes.
             p.ui.ball_maker.set_value(p.ui.ball_maker.min());
             p.ui.pocket_maker.set_value(p.ui.pocket_maker.max());
             p.ui.ball_maker.set_value(p.ui.ball_maker.max());
         }},
    };
    for (const MidShotChange& c : changes) {
        SCOPED_TRACE(c.name);
        FlowGame g;
        g.break_changed_while_rolling(3, c.change);  // before the balls meet
        ASSERT_EQ(g.platform.records.size(), 1u);
        const std::string text = g.platform.records.at(1);
        EXPECT_EQ(refusal(text), "");
        const GameRecord r = parse_record(text);
        // Covers writing and reading of the size changes too, which the self-play round trip above
        // doesn't ask for.
        EXPECT_EQ(record_text(r), text);
        EXPECT_EQ(replay_difference(r), "");
    }
}

// Keeping self-play games takes two switches: the platform's keeps_records, set here, and
// log.self_play, which self_play_records sets and this test leaves alone.
TEST(GameRecord, SelfPlayIsKeptOnlyWhenAskedFor) {
    FlowGame g;
    g.platform.keeps_records = true;
    g.first_rack();
    // Two counted shots go well past the point where an interactive game is already kept, so an
    // empty map isn't just a matter of timing.
    ASSERT_TRUE(g.step_until([&] { return g.p.score.shots >= 2; }));
    EXPECT_TRUE(g.platform.records.empty());
}

TEST(GameRecord, AGameOverIsTheLastLineWithItsScore) {
    // Counts the finished games, since the loop skips unfinished ones and would otherwise pass
    // without having checked a single score.
    int ended = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
        for (const std::string& text : self_play_records(seed, Screen{}, 2)) {
            const GameRecord r = parse_record(text);
            if (r.end.outcome == "unfinished") continue;
            ++ended;
            const ShotRecord& last = r.entries.back().shot;
            // The score is the count after the last shot with its penalty added: 6 shots and a
            // penalty of 1 would end as 7.
            EXPECT_EQ(r.end.score, last.shots + last.penalty);
            if (r.end.outcome == "redfirst") EXPECT_NE(last.message.find("Sink the red balls first!"), std::string::npos);
        }
    EXPECT_GT(ended, 0);
}

// ---- Bad records --------------------------------------------------------

struct Bad {
    const char* name;
    // Takes the lines by value, so each case damages its own copy and the shared lines stay good
    // for the next one.
    std::function<std::string(std::vector<std::string>)> make;
    // Only the start is compared, so a case can leave out parts that depend on the game, such as
    // the line number at which a cut record breaks off.
    const char* said;  // the start of the one line
};

std::string with_line(std::vector<std::string> lines, std::size_t i, const std::string& from, const std::string& to) {
    const std::size_t at = lines[i].find(from);
    // A search text that no longer occurs must fail here; otherwise the case would hand over an
    // undamaged record and the failure would point at the reader. The check below keeps replace
    // from throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) lines[i].replace(at, from.size(), to);
    return joined(lines);
}

TEST(RecordReader, RefusesABadRecordInOneLineNamingItsLineAndField) {
    const std::string real = self_play_records(7).front();
    const std::vector<std::string> lines = lines_of(real);
    // The undamaged record has to be accepted first, so that each refusal below comes from the
    // damage alone.
    ASSERT_EQ(refusal(real), "");
    // Many cases put a new value in front of the old one and let a spare key take up the old:
    // "trails":1 becomes "trails":7,"x":1. The line stays valid JSON whatever number the game
    // recorded, so the reader gets as far as the field under test.
    const Bad cases[] = {
        {"empty", [](auto) { return std::string(); }, "game.quillmere: the file is empty"},
        {"cut in the middle of a line", [&](auto) { return real.substr(0, real.size() - 5); },
         "game.quillmere: line "},
        {"without its last line", [](auto l) { l.pop_back(); return joined(l); }, "game.quillmere: line "},
        {"not JSON", [](auto l) { l[1] = "hello"; return joined(l); }, "game.quillmere: line 2: not JSON"},
        {"a shot count as text", [](auto l) { return with_line(l, 1, "\"shots\":1,", "\"shots\":\"1\","); },
         "game.quillmere: line 2: shots: must be a number"},
        {"trails of 7", [](auto l) { return with_line(l, 0, "\"trails\":", "\"trails\":7,\"x\":"); },
         "game.quillmere: line 1: trails: must be a whole number from 0 to 1"},
        {"a number beyond the doubles", [](auto l) { return with_line(l, 1, "\"balls\":[{\"x\":", "\"balls\":[{\"x\":1e999,\"z\":"); },
         "game.quillmere: line 2: balls[0].x: must be a finite number"},
        {"a ball off the table", [](auto l) { return with_line(l, 1, "\"balls\":[{\"x\":", "\"balls\":[{\"x\":1,\"z\":"); },
         "game.quillmere: line 2: play.x: must equal balls[0].x"},
        {"a rolling ball at rest", [](auto l) { return with_line(l, 1, "\"rest\":[{\"x\":", "\"rest\":[{\"s\":5,\"z\":"); },
         "game.quillmere: line 2: rest[0].x: missing"},
        {"an unknown format version", [](auto l) { return with_line(l, 0, "\"version\":1", "\"version\":2"); },
         "game.quillmere: line 1: version: format version 2 is unknown"},
        {"another kind of file", [](auto l) { l[0] = "{\"name\":\"x\"}"; return joined(l); },
         "game.quillmere: line 1: format: must be \"quillmere-game\""},
        {"a hash of seventeen digits", [](auto l) { return with_line(l, 1, "\"hash\":\"", "\"hash\":\"0"); },
         "game.quillmere: line 2: hash: is longer than 16 bytes"},
        {"a score the hash does not know", [](auto l) { return with_line(l, 1, "\"shots\":1,", "\"shots\":2,"); },
         "game.quillmere: line 2: hash: does not match"},
        {"a retry of no shot", [](auto l) { l.insert(l.begin() + 1, "{\"retry\":1}"); return joined(l); },
         "game.quillmere: line 2: retry: must follow the shot it takes back"},
        {"a line of megabytes", [](auto l) { return with_line(l, 1, "\"message\":\"", "\"message\":\"" + std::string(3 << 20, 'a')); },
         "game.quillmere: line 2: is longer than any line"},
        {"a ball size outside its range", [](auto l) { return with_line(l, 1, "\"ball_size\":", "\"ball_size\":5,\"z\":"); },
         "game.quillmere: line 2: ball_size: 5 is outside the ball-size range"},
        {"a size change back in time", [](auto l) {
             // Ticks may repeat but not fall: after a change at tick 9 the next may be at 9 or
             // later, so 3 is refused and the message gives 9 as the lower bound.
             return with_line(l, 1, "\"rest\":", "\"resized\":[{\"tick\":9,\"ball_size\":400,\"pocket_size\":1192},"
                                                 "{\"tick\":3,\"ball_size\":300,\"pocket_size\":1192}],\"rest\":"); },
         "game.quillmere: line 2: resized[1].tick: must be a whole number from 9 to"},
        {"a size change outside its range", [](auto l) {
             // The ball size of 400 is acceptable, as the case above shows by getting past it, so
             // the refusal has to name the pocket size.
             return with_line(l, 1, "\"rest\":", "\"resized\":[{\"tick\":9,\"ball_size\":400,\"pocket_size\":5}],\"rest\":"); },
         "game.quillmere: line 2: pocket_size: 5 is outside the pocket-size range"},
        {"a painted place of one number", [](auto l) { return with_line(l, 1, "\"dot\":", "\"painted\":[1],\"dot\":"); },
         "game.quillmere: line 2: play.painted: must be an array of two numbers"},
    };
    for (const Bad& c : cases) {
        const std::string said = refusal(c.make(lines));
        EXPECT_TRUE(said.starts_with(c.said)) << c.name << ": " << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace qm
