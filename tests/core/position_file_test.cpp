// A practice position's file: written and read back bit for bit, and a bad
// file refused in one line that names the file, the line and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "record/position_file.h"

namespace qm {
namespace {

// One awkward record is written by position_text, read by parse_position, and compared with ==,
// with signbit where a zero's sign counts. The same text then serves as the good file that each
// row of kBad spoils in one place; parse_position must throw a RecordError, and describe turns it
// into the line checked. The spoilers search for literal pieces of this record, such as x 30720 or
// direction 5123, so changing a value here means changing the rows that look for it.
PositionRecord awkward_position() {
    PositionRecord p;
    p.header.game_version = "1.0";
    p.header.screen_width = 15360;
    p.header.screen_height = 11520;
    p.header.pixels_wide = 1024;
    p.header.pixels_high = 768;
    p.header.ball_size = 344;
    p.header.pocket_size = 1192;
    p.header.trails = 0;
    // Places no short decimal holds, a ball in a pocket off the screen, a negative zero.
    p.balls[0] = {1234.5678901234567, 0.1 + 0.2, 0, 0, 0, 0, 0, 1};
    p.balls[1] = {30720, 4000, 0, 0, 0, 0, 0, 0};
    // The very next double above 9000. Written with too few digits it would read back as plain
    // 9000.
    p.balls[2] = {std::nextafter(9000.0, 1e9), 5000.25, 0, 0, 0, 0, 0, 1};
    p.balls[3] = {11000, -0.0, 0, 0, 0, 0, 0, 1};
    // The last two values repeat the x and y of balls[0], the cue ball's place.
    p.play = {5123, 1800, -0.0, 8765.4321, 1234.5678901234567, 0.1 + 0.2};
    return p;
}

TEST(PositionFile, ReadsBackEveryBallAndTheShotBitForBit) {
    const PositionRecord p = awkward_position();
    const std::string text = position_text(p);
    EXPECT_EQ(text.rfind("{\"format\":\"quillmere-position\"", 0), 0u) << "its first bytes tell what it is";
    const PositionRecord back = parse_position(text);
    EXPECT_EQ(back.balls, p.balls);
    // -0.0 == 0.0 is true, so the comparison of the balls above cannot see a lost sign; signbit
    // can.
    EXPECT_TRUE(std::signbit(back.balls[3].y));
    EXPECT_EQ(back.play.direction, p.play.direction);
    EXPECT_EQ(back.play.strength, p.play.strength);
    EXPECT_EQ(back.play.dot_left, p.play.dot_left);
    EXPECT_TRUE(std::signbit(back.play.dot_left));
    EXPECT_EQ(back.play.dot_top, p.play.dot_top);
    EXPECT_EQ(back.header.ball_size, 344);
    EXPECT_EQ(back.header.pocket_size, 1192);
    EXPECT_EQ(back.header.pixels_wide, 1024);
    // This also covers header fields that are not compared one by one, as long as they are written
    // to the text.
    EXPECT_EQ(position_text(back), text) << "written again, the same file";
}

// A good file changed in one place, and the line that refuses it.
struct BadPosition {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // It takes its own copy, so the good text stays whole for the next row.
    std::string (*spoil)(std::string);
    // Only the start of the line has to match; describe may add more after it.
    const char* told;
};

// Changes the first match only. If the text to replace is gone, the test fails here, instead of
// going on to parse an unspoiled file with no hint why.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}
std::string second_line(const std::string& text) { return text.substr(text.find('\n') + 1); }

const BadPosition kBad[] = {
    {"an empty file", [](std::string) { return std::string(); }, "p: the file is empty, not a practice position"},
    {"a game record's header",
     [](std::string t) { return replaced(t, "quillmere-position", "quillmere-game"); },
     "p: line 1: format: must be \"quillmere-position\": this is not a Quillmere practice position"},
    {"a later format version", [](std::string t) { return replaced(t, "\"version\":1", "\"version\":7"); },
     "p: line 1: version: format version 7 is unknown; this game reads version 1"},
    {"a header alone", [](std::string t) { return t.substr(0, t.find('\n') + 1); },
     "p: line 2: balls: missing: the file has a header and no position"},
    {"a place that is not a number",
     [](std::string t) { return replaced(t, "\"x\":30720", "\"x\":\"far\""); },
     "p: line 2: balls[1].x: must be a number"},
    {"a ball still rolling", [](std::string t) { return replaced(t, "\"x\":30720,\"y\":4000,\"s\":0", "\"x\":30720,\"y\":4000,\"s\":3"); },
     "p: line 2: balls[1].s: must be 0: the balls are at rest"},
    {"the cue ball in a pocket",
     [](std::string t) {
         // Cuts the first ball out of the second line, up to its closing brace, so that "on"
         // changes in the cue ball alone. The brace is left out of the cut and put back on both
         // sides of the replacement.
         const std::string cue = second_line(t).substr(0, second_line(t).find('}'));
         return replaced(t, cue + "}", replaced(cue, "\"on\":1", "\"on\":0") + "}");
     },
     "p: line 2: balls[0].on: must be 1: the cue ball stands on the table"},
    {"a direction with a fraction", [](std::string t) { return replaced(t, "\"direction\":5123", "\"direction\":5123.5"); },
     "p: line 2: play.direction: must be a whole number"},
    {"the dot without its top", [](std::string t) { return replaced(t, "\"dot\":[-0.0,", "\"dot\":["); },
     "p: line 2: play.dot: must be an array of two numbers"},
    {"a third line", [](std::string t) { return t + "{}\n"; }, "p: line 3: follows the position's last line"},
    {"a last line cut short", [](std::string t) { return t.substr(0, t.size() - 1); },
     "p: line 2: is cut short: the position ends in the middle of a line"},
};

TEST(PositionFile, RefusesABadFileInOneLineNamingTheFileTheLineAndTheField) {
    const std::string good = position_text(awkward_position());
    for (const BadPosition& bad : kBad) {
        SCOPED_TRACE(bad.name);
        try {
            (void)parse_position(bad.spoil(good));
            // Reached only when nothing was thrown, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "read as a position";
        } catch (const RecordError& e) {
            const std::string line = describe("p", e);
            EXPECT_EQ(line.find('\n'), std::string::npos);
            EXPECT_EQ(line.rfind(bad.told, 0), 0u) << line;
        }
    }
}

}  // namespace
}  // namespace qm
