// A practice position as a file of the game-record family: a header line, as
// a record's but of the format "quillmere-position", and one line with the
// four balls and the shot as set. Its writer and its strict reader.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "record/game_record.h"

namespace qm {

inline constexpr const char* kPositionFormat = "quillmere-position";
inline constexpr const char* kPositionExtension = ".quillmere-position";
// A position file holds two short lines; anything larger is not one.
inline constexpr std::size_t kMaxPositionBytes = 64u << 10;

struct PositionRecord {
    RecordHeader header;             // the table it was set on; `interactive` always
    std::array<BallInput, 4> balls;  // at rest: cue ball, red, red, 8-ball; `on` 0 for a ball in a pocket
    ShotControls play;               // the shot as set (the `painted` place is not kept)
};

std::string position_text(const PositionRecord& p);

// Reads and checks both lines; throws RecordError at the first fault. The
// cue ball must be on the table; the balls' places are checked against a
// laid-out table by the caller.
PositionRecord parse_position(std::string_view text);

}  // namespace qm
