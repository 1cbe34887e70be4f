// The position file's writer and strict reader, on the record family's lines.
#include "record/position_file.h"

#include "record/record_lines.h"

namespace qm {

using nlohmann::json;

std::string position_text(const PositionRecord& p) {
    // The header is copied because its mode is overridden: the line says "interactive" whatever
    // the caller's header holds.
    RecordHeader h = p.header;
    h.interactive = true;
    // Unlike a shot line, "play" here does not repeat the cue ball's place and spins; "balls"
    // alone has them, so there is nothing to cross-check on reading.
    return header_line_of(kPositionFormat, h) + "{\"balls\":" + balls_json(p.balls) +
           ",\"play\":{\"direction\":" + std::to_string(p.play.direction) +
           ",\"strength\":" + std::to_string(p.play.strength) + ",\"dot\":[" + json_number(p.play.dot_left) + "," +
           json_number(p.play.dot_top) + "]}}\n";
}

PositionRecord parse_position(std::string_view text) {
    if (text.empty()) throw RecordError{0, "", "the file is empty, not a practice position"};
    if (text.size() > kMaxPositionBytes)
        throw RecordError{0, "", "is larger than any practice position (" + std::to_string(kMaxPositionBytes) + " bytes)"};
    PositionRecord p;
    std::size_t line = 0;
    for (std::size_t from = 0; from < text.size();) {
        ++line;
        const std::size_t nl = text.find('\n', from);
        // A last line without its newline counts as cut short, even if its JSON is complete.
        if (nl == std::string_view::npos)
            throw RecordError{line, "", "is cut short: the position ends in the middle of a line"};
        const std::string_view body = text.substr(from, nl - from);
        from = nl + 1;
        // Even an empty third line is refused, so the text must end right after the second
        // newline.
        if (line > 2) throw RecordError{line, "", "follows the position's last line"};
        try {
            const json obj = parse_json(body, "");
            if (line == 1) {
                p.header = read_header(obj, kPositionFormat, "a Quillmere practice position");
                continue;
            }
            if (!obj.is_object()) throw InputError{"", "must be a JSON object"};
            const LineReader r{obj};
            p.balls = read_balls(r, "balls", true);
            if (p.balls[0].on != 1) throw InputError{"balls[0].on", "must be 1: the cue ball stands on the table"};
            const json& play = r.at("play");
            if (!play.is_object()) throw InputError{"play", "must be an object"};
            // The inner try puts "play." before the field, and the outer one adds the line number.
            try {
                const LineReader pr{play};
                p.play.direction = pr.whole("direction", -1e6, 1e6);
                p.play.strength = pr.whole("strength", -1e6, 1e6);
                const auto dot = pr.pair("dot", -kMostTwips, kMostTwips);
                p.play.dot_left = dot[0];
                p.play.dot_top = dot[1];
            } catch (const InputError& e) {
                throw InputError{"play." + e.field, e.message};
            }
            // The painted place is not in the file. Setting it to the cue ball's own place means
            // "not moved since it was painted", and painted_json then writes nothing for it.
            p.play.painted_x = p.balls[0].x;
            p.play.painted_y = p.balls[0].y;
        } catch (const InputError& e) {
            throw RecordError{line, e.field, e.message};
        }
    }
    if (line < 2) throw RecordError{2, "balls", "missing: the file has a header and no position"};
    return p;
}

}  // namespace qm
