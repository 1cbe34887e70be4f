// A game record's shots played again without a window: the table its header
// lays out, the checks that every ball on the table lies on its cloth, and
// one recorded shot rolled from its start to rest and judged, as the game did.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "record/game_record.h"
#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {

// A window made for the header's screen, started with the sizes as its
// stored preferences; no timer is stepped.
struct RecordTable {
    RecordTable(const RecordHeader& h, int ball_size, int pocket_size, int trails);
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;
    HeadlessPlatform platform;
    Pool p;
};

// The record's line of entry `i` (the header is line 1).
inline std::size_t line_of_entry(std::size_t i) { return i + 2; }

// Checks what only a laid-out table can tell: the screen, the sizes within
// their scroll bars' ranges, and every ball on the table (`on` 1) on the
// cloth, before and after each shot. Throws RecordError.
void check_on_table(const GameRecord& r);

struct ShotResult {
    bool rested = false;  // false when the balls still rolled after the tick limit
    std::array<BallInput, 4> rest;
    std::vector<PocketDrop> pockets;
    double penalty = 0;
    std::string message;
    std::uint64_t hash = 0;
    double score = 0;  // after the shot
};

// Most ticks a recorded shot may roll; a break rests after a few hundred.
inline constexpr std::uint64_t kMostShotTicks = 1000000;

// The shot rolled by this build from its recorded start, then judged.
ShotResult play_recorded_shot(const RecordHeader& h, const ShotRecord& s);

// The first field in which the played result differs from the record:
// "rest[1].x: recorded 4147.2, played 4147.3"; empty when none does.
std::string first_difference(const ShotRecord& recorded, const ShotResult& played);

// The result as one JSON line: {"shot":3,"rest":[...],"pockets":[...],...}.
std::string result_json(int shot, const ShotResult& r);

}  // namespace qm
