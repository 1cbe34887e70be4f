/*
 * Writes a game record as text, one JSON object a line, and reads such text back, stopping at the
 * first fault. Writing goes through record_text, which joins the header line, one line per entry
 * and the end line. Reading goes through parse_record, which cuts the text into lines and hands
 * each parsed object to read_header, read_shot or read_end. Those throw InputError with a field
 * alone; nested objects put their own name before the field on the way up, and parse_record adds
 * the line number and rethrows it as RecordError. rest_hash ties the two directions together: the
 * reader computes it again and compares it with the stored value.
 */
#include "record/game_record.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "record/record_lines.h"

namespace qm {

using nlohmann::json;

namespace {

// One FNV-1a round per byte: the xor comes before the multiplication, and swapping them gives
// another hash. The raw bytes of the double go in, so 0.0 and -0.0 hash differently though they
// compare equal, and the result depends on the machine's byte order.
void add_bytes(std::uint64_t& h, double v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
}

// Goes through the JSON library for its escaping: a message of several lines becomes "\n"
// sequences and so stays on one line of the record, which the reader's splitting at newlines
// relies on.
std::string quoted(const std::string& s) { return json(s).dump(); }

// `,"painted":[x,y]` when the cue ball was last painted elsewhere than it stands at SHOOT.
std::string painted_json(const ShotRecord& s) {
    // An exact comparison is enough, because leaving the field out loses nothing: read_shot fills
    // the painted place from balls[0] before it looks for "painted".
    if (s.play.painted_x == s.balls[0].x && s.play.painted_y == s.balls[0].y) return {};
    return ",\"painted\":[" + json_number(s.play.painted_x) + "," + json_number(s.play.painted_y) + "]";
}

// `,"resized":[...]`, or nothing when no size changed while the shot rolled.
std::string resized_json(const std::vector<Resize>& changes) {
    // The text brings its own leading comma, so shot_line can append it directly behind the
    // closing brace of "play" whether or not there is anything to write.
    if (changes.empty()) return {};
    std::string out = ",\"resized\":[";
    for (std::size_t i = 0; i < changes.size(); ++i)
        out += std::string(i ? "," : "") + "{\"tick\":" + std::to_string(changes[i].tick) +
               ",\"ball_size\":" + std::to_string(changes[i].ball_size) +
               ",\"pocket_size\":" + std::to_string(changes[i].pocket_size) + "}";
    return out + "]";
}

// ---- Reading ---------------------------------------------------------------

ShotRecord read_shot(const LineReader& r, int number) {
    ShotRecord s;
    s.number = r.whole("shot", 1, 1e9);
    // `number` counts shot lines, not shots still standing: after shot 3 and a retry of 3, the
    // next line must be shot 4.
    if (s.number != number) throw InputError{"shot", "must be " + std::to_string(number) + ", the next shot's number"};
    s.ball_size = r.whole("ball_size", 1, 32767);
    s.pocket_size = r.whole("pocket_size", 1, 32767);
    s.trails = r.whole("trails", 0, 1);
    s.shots = r.whole("shots", 1, 1e9);
    s.aim = r.whole("aim", 1, 4);
    s.balls = read_balls(r, "balls", false);

    const json& play = r.at("play");
    if (!play.is_object()) throw InputError{"play", "must be an object"};
    try {
        // Everything read from "play" stays inside this try, so that a fault in "direction" is
        // reported as "play.direction".
        const LineReader pr{play};
        s.play.direction = pr.whole("direction", -1e6, 1e6);
        s.play.strength = pr.whole("strength", -1e6, 1e6);
        const auto dot = pr.pair("dot", -kMostTwips, kMostTwips);
        s.play.dot_left = dot[0];
        s.play.dot_top = dot[1];
        // The default goes in first and is overwritten only when the line has a "painted" pair.
        s.play.painted_x = s.balls[0].x;
        s.play.painted_y = s.balls[0].y;
        if (play.contains("painted")) {
            const auto painted = pr.pair("painted", -kMostPlace, kMostPlace);
            s.play.painted_x = painted[0];
            s.play.painted_y = painted[1];
        }
        // The cue ball's place and spins at SHOOT are those of balls[0].
        const BallInput& cue = s.balls[0];
        // The line holds these five values twice, in "balls" and in "play", and the two must
        // agree. ShotRecord has no second place for them, so the copies in "play" are checked and
        // then dropped.
        const std::pair<const char*, double> same[] = {
            {"x", cue.x}, {"y", cue.y}, {"spinx", cue.spinx}, {"spiny", cue.spiny}, {"spinz", cue.spinz}};
        for (const auto& [key, want] : same)
            if (finite_number(pr.at(key), key) != want)
                throw InputError{key, std::string("must equal balls[0].") + key};
    } catch (const InputError& e) {
        throw InputError{"play." + e.field, e.message};
    }

    // The writer leaves "resized" out when there were no changes; an empty array is taken as well
    // and means the same.
    if (const auto it = r.obj.find("resized"); it != r.obj.end()) {
        if (!it->is_array() || it->size() > kMostResizes)
            throw InputError{"resized", "must be an array of at most " + std::to_string(kMostResizes) + " changes"};
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string f = "resized[" + std::to_string(i) + "]";
            if (!(*it)[i].is_object()) throw InputError{f, "must be an object"};
            try {
                const LineReader cr{(*it)[i]};
                // Changes may share a tick but may not go back: after one at tick 40, the lower
                // bound for the next is 40. The first is held to 0.
                const double earliest = s.resized.empty() ? 0.0 : static_cast<double>(s.resized.back().tick);
                const Resize c{static_cast<std::uint64_t>(cr.whole("tick", earliest, kMostTicks)),
                               cr.whole("ball_size", 1, 32767), cr.whole("pocket_size", 1, 32767)};
                // Appending within the loop is what makes resized.back() the previous change on
                // the next round.
                s.resized.push_back(c);
            } catch (const InputError& e) {
                throw InputError{f + "." + e.field, e.message};
            }
        }
    }
    s.rest = read_balls(r, "rest", true);
    const json& pockets = r.at("pockets");
    // Four balls can make at most four drops. Their order in the array is kept, as it is the order
    // in which the balls dropped.
    if (!pockets.is_array() || pockets.size() > 4) throw InputError{"pockets", "must be an array of at most four drops"};
    for (std::size_t i = 0; i < pockets.size(); ++i) {
        const std::string f = "pockets[" + std::to_string(i) + "]";
        if (!pockets[i].is_object()) throw InputError{f, "must be an object"};
        try {
            const LineReader pr{pockets[i]};
            s.pockets.push_back({pr.whole("ball", 1, 4), pr.whole("pocket", 1, 6)});
        } catch (const InputError& e) {
            throw InputError{f + "." + e.field, e.message};
        }
    }
    s.penalty = r.whole("penalty", 0, 1);
    s.message = r.text("message", 200);
    s.hash = r.hex("hash");
    // The hash is made over the score after the penalty: with shots 5 and penalty 1 it takes 6.
    // This needs rest, shots and penalty, so it comes after all three are read.
    if (s.hash != rest_hash(s.rest, s.shots + s.penalty))
        throw InputError{"hash", "does not match the balls at rest and the score on this line"};
    return s;
}

RecordEnd read_end(const LineReader& r) {
    RecordEnd e;
    e.outcome = r.text("end", 16);
    if (e.outcome != "won" && e.outcome != "redfirst" && e.outcome != "suddendeath" && e.outcome != "unfinished")
        throw InputError{"end", "must be \"won\", \"redfirst\", \"suddendeath\" or \"unfinished\""};
    e.score = r.whole("score", 0, 1e9);
    return e;
}

}  // namespace

RecordHeader read_header(const json& obj, const char* format_name, const char* what) {
    if (!obj.is_object()) throw InputError{"", "must be a JSON object"};
    const LineReader r{obj};
    const auto format = obj.find("format");
    // The order of these tests matters: get<std::string> on a value that is no string throws the
    // library's own exception, which the callers' InputError handlers would not catch.
    if (format == obj.end() || !format->is_string() || format->get<std::string>() != format_name)
        throw InputError{"format", std::string("must be \"") + format_name + "\": this is not " + what};
    const double version = whole_number(r.at("version"), "version");
    // The version is settled before any other field is read, so a file of another version is
    // reported as such and not as one with a missing or odd field.
    if (version != kRecordVersion)
        throw InputError{"version", "format version " + json_number(version) + " is unknown; this game reads version " +
                                        std::to_string(kRecordVersion)};
    RecordHeader h;
    h.game_version = r.text("game", 64);
    // The fingerprint is only stored here, not compared with kPhysicsFingerprint, so a record from
    // a build with other physics still parses.
    h.physics = r.hex("physics");
    const auto screen = r.pair("screen", 1, kMostTwips);
    h.screen_width = screen[0];
    h.screen_height = screen[1];
    const auto pixels = r.pair("pixels", 1, 100000);
    h.pixels_wide = pixels[0];
    h.pixels_high = pixels[1];
    h.twips_per_pixel = r.number("twips_per_pixel", 1, 1440);
    h.ball_size = r.whole("ball_size", 1, 32767);
    h.pocket_size = r.whole("pocket_size", 1, 32767);
    h.trails = r.whole("trails", 0, 1);
    const std::string mode = r.text("mode", 16);
    if (mode != "interactive" && mode != "selfplay") throw InputError{"mode", "must be \"interactive\" or \"selfplay\""};
    h.interactive = mode == "interactive";
    return h;
}

std::string balls_json(const std::array<BallInput, 4>& balls) {
    std::string out = "[";
    for (std::size_t i = 0; i < balls.size(); ++i) out += (i ? "," : "") + ball_json(balls[i]);
    return out + "]";
}

std::string fingerprint_text(std::uint64_t fingerprint) {
    // Sixteen digits and the closing NUL. Zeros fill up on the left, so 255 gives 00000000000000ff
    // and the text has one length for every value.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(fingerprint));
    return buf;
}

// Feeds 4 balls of 8 doubles and then the score, 33 values or 264 bytes. The order of balls and
// fields is part of the record format: changing it would make the reader refuse records already
// written.
std::uint64_t rest_hash(const std::array<BallInput, 4>& rest, double score) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const BallInput& b : rest)
        for (double v : {b.x, b.y, b.s, b.d, b.spinx, b.spiny, b.spinz, b.on}) add_bytes(h, v);
    add_bytes(h, score);
    return h;
}

std::string header_line(const RecordHeader& h) { return header_line_of(kRecordFormat, h); }

// Shared by the game record and the practice position, which differ in the format name alone. The
// newline at the end is required, since both readers refuse a line without one.
std::string header_line_of(const char* format, const RecordHeader& h) {
    // "format" leads, so that the file's first bytes tell what it is.
    return std::string("{\"format\":\"") + format + "\",\"version\":" + std::to_string(kRecordVersion) +
           ",\"game\":" + quoted(h.game_version) + ",\"physics\":\"" + fingerprint_text(h.physics) +
           "\",\"screen\":[" + json_number(h.screen_width) + "," + json_number(h.screen_height) + "],\"pixels\":[" +
           json_number(h.pixels_wide) + "," + json_number(h.pixels_high) +
           "],\"twips_per_pixel\":" + json_number(h.twips_per_pixel) + ",\"ball_size\":" + std::to_string(h.ball_size) +
           ",\"pocket_size\":" + std::to_string(h.pocket_size) + ",\"trails\":" + std::to_string(h.trails) +
           ",\"mode\":\"" + (h.interactive ? "interactive" : "selfplay") + "\"}\n";
}

// Writes s.hash as it stands and does not compute it, so the caller must have set it from the
// final rest, shots and penalty; otherwise read_shot refuses the line. The cue ball's place and
// spins under "play" are taken from balls[0], which keeps the two copies equal.
std::string shot_line(const ShotRecord& s) {
    const BallInput& cue = s.balls[0];
    return "{\"shot\":" + std::to_string(s.number) + ",\"ball_size\":" + std::to_string(s.ball_size) +
           ",\"pocket_size\":" + std::to_string(s.pocket_size) + ",\"trails\":" + std::to_string(s.trails) +
           ",\"shots\":" + json_number(s.shots) + ",\"aim\":" + json_number(s.aim) + ",\"balls\":" + balls_json(s.balls) +
           ",\"play\":{\"direction\":" + std::to_string(s.play.direction) +
           ",\"strength\":" + std::to_string(s.play.strength) + ",\"spinx\":" + json_number(cue.spinx) +
           ",\"spiny\":" + json_number(cue.spiny) + ",\"spinz\":" + json_number(cue.spinz) +
           ",\"x\":" + json_number(cue.x) + ",\"y\":" + json_number(cue.y) + ",\"dot\":[" +
           json_number(s.play.dot_left) + "," + json_number(s.play.dot_top) + "]" + painted_json(s) + "}" +
           resized_json(s.resized) +
           ",\"rest\":" + balls_json(s.rest) +
           ",\"pockets\":" + pockets_json(s.pockets) + ",\"penalty\":" + json_number(s.penalty) + ",\"message\":" + quoted(s.message) +
           ",\"hash\":\"" + fingerprint_text(s.hash) + "\"}\n";
}

std::string pockets_json(const std::vector<PocketDrop>& drops) {
    std::string out = "[";
    for (std::size_t i = 0; i < drops.size(); ++i)
        out += std::string(i ? "," : "") + "{\"ball\":" + std::to_string(drops[i].ball) +
               ",\"pocket\":" + std::to_string(drops[i].pocket) + "}";
    return out + "]";
}

std::string retry_line(int shot) { return "{\"retry\":" + std::to_string(shot) + "}\n"; }

std::string end_line(const RecordEnd& e) {
    return "{\"end\":" + quoted(e.outcome) + ",\"score\":" + json_number(e.score) + "}\n";
}

// A retry adds a line and removes none, so the shot it took back stays in the text. The end line
// is written in every case, with "unfinished" as the default outcome, so a game still being played
// also gives a complete record.
std::string record_text(const GameRecord& r) {
    std::string out = header_line(r.header);
    for (const RecordEntry& e : r.entries) out += e.retry ? retry_line(e.shot.number) : shot_line(e.shot);
    return out + end_line(r.end);
}

// A line of 0 and an empty field are left out, so a fault of the whole file reads "FILE: the file
// is empty, not a game record".
std::string describe(const std::string& file, const RecordError& e) {
    std::string out = file + ": ";
    if (e.line > 0) out += "line " + std::to_string(e.line) + ": ";
    if (!e.field.empty()) out += e.field + ": ";
    return out + e.message;
}

GameRecord parse_record(std::string_view text) {
    if (text.empty()) throw RecordError{0, "", "the file is empty, not a game record"};
    if (text.size() > kMaxRecordBytes)
        throw RecordError{0, "", "is larger than any game record (" + std::to_string(kMaxRecordBytes) + " bytes)"};
    GameRecord r;
    bool ended = false;
    int shots = 0;
    std::size_t line = 0;
    // `from` moves just past each newline, so the loop ends when the last byte of the text was
    // one. For "a\nb\n" it goes 0, 2, 4.
    for (std::size_t from = 0; from < text.size();) {
        ++line;
        const std::size_t nl = text.find('\n', from);
        const std::size_t to = nl == std::string_view::npos ? text.size() : nl;
        // Tested before the missing newline and before parsing: an overlong line is named as such,
        // and the JSON parser never gets more than kMaxLineBytes.
        if (to - from > kMaxLineBytes)
            throw RecordError{line, "", "is longer than any line of a game record (" + std::to_string(kMaxLineBytes) +
                                            " bytes)"};
        if (nl == std::string_view::npos)
            throw RecordError{line, "", "is cut short: the record ends in the middle of a line"};
        const std::string_view body = text.substr(from, to - from);
        from = to + 1;
        if (ended) throw RecordError{line, "", "follows the record's last line"};
        try {
            const json obj = parse_json(body, "");
            if (line == 1) {
                r.header = read_header(obj, kRecordFormat, "a Quillmere game record");
                continue;
            }
            if (!obj.is_object()) throw InputError{"", "must be a JSON object"};
            const LineReader lr{obj};
            if (obj.contains("shot")) {
                RecordEntry e;
                // The counter goes up for each shot line and a retry does not lower it, which
                // gives read_shot the number it must find.
                e.shot = read_shot(lr, ++shots);
                r.entries.push_back(std::move(e));
            } else if (obj.contains("retry")) {
                const int n = lr.whole("retry", 1, 1e9);
                // Only the latest shot can be taken back, and only once. After shots 1 and 2,
                // "retry 2" passes, but "retry 1" or a second "retry 2" is refused. The test for
                // an empty list must come first, since back() needs an element.
                if (r.entries.empty() || r.entries.back().retry || n != shots)
                    throw InputError{"retry", "must follow the shot it takes back, here " +
                                                  (shots == 0 ? std::string("none") : std::to_string(shots))};
                RecordEntry e;
                e.retry = true;
                // A retry entry uses nothing of its shot but the number; the other fields keep
                // their defaults.
                e.shot.number = n;
                r.entries.push_back(std::move(e));
            } else if (obj.contains("end")) {
                r.end = read_end(lr);
                // From here on, any further line is refused, even an empty one.
                ended = true;
            } else {
                throw InputError{"", "is neither a shot, a retry nor the end"};
            }
        } catch (const InputError& e) {
            throw RecordError{line, e.field, e.message};
        }
    }
    if (!ended) throw RecordError{line + 1, "end", "missing: the record is cut short before its last line"};
    return r;
}

}  // namespace qm
