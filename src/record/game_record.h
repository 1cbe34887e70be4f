// A game record: one JSON object a line (a header, a line per shot, a line per
// RETRY, and a last line with the outcome), its writer, its strict reader, the
// hash of the balls at rest and the fingerprint of this build's physics.
// Plain data: no window, no table, no file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/ball_json.h"

namespace qm {

inline constexpr const char* kRecordFormat = "quillmere-game";
inline constexpr int kRecordVersion = 1;
inline constexpr const char* kRecordExtension = ".quillmere";
// The physics this build plays with: the seeded self-play hash of
// tests/core/determinism_test.cpp, which checks that the two agree. Builds
// that play the same games bit for bit have the same fingerprint.
inline constexpr std::uint64_t kPhysicsFingerprint = 0x0e7c785374918b37;
std::string fingerprint_text(std::uint64_t fingerprint);  // 16 lower-case hex digits

// The largest record and line the reader takes; a 1,000-shot game is about 2 MB.
inline constexpr std::size_t kMaxRecordBytes = 16u << 20;
inline constexpr std::size_t kMaxLineBytes = 64u << 10;

struct RecordHeader {
    std::string game_version;      // the version of the game that wrote it
    std::uint64_t physics = kPhysicsFingerprint;
    double screen_width = 0, screen_height = 0;  // twips, as the table was laid out
    double pixels_wide = 0, pixels_high = 0;     // the screen the window was made for
    double twips_per_pixel = 15;                 // that screen's own resolution
    int ball_size = 0, pocket_size = 0, trails = 1;  // at the rack
    bool interactive = true;                     // else self-play
};

// The controls as SHOOT found them: what the window shows of the shot.
struct ShotControls {
    int direction = 0;  // the direction slider
    int strength = 0;   // the strength slider
    double dot_left = 0, dot_top = 0;  // the english dot, twips
    // Where the cue ball was last painted (moved in hand, it is erased there
    // at the first tick); written only when that is not its place at SHOOT.
    double painted_x = 0, painted_y = 0;
};

struct PocketDrop {
    int ball = 0;    // 1 the cue ball, 2 and 3 the reds, 4 the 8-ball
    int pocket = 0;  // 1 .. 6
    bool operator==(const PocketDrop&) const = default;
};

// The ball or pocket size changed while a shot rolled: the sizes from then on.
struct Resize {
    std::uint64_t tick = 0;  // the shot's ticks rolled before the change
    int ball_size = 0, pocket_size = 0;
    bool operator==(const Resize&) const = default;
};

struct ShotRecord {
    int number = 0;  // 1 for the record's first shot line
    int ball_size = 0, pocket_size = 0, trails = 1;
    double shots = 0;  // the score once SHOOT counted this shot
    double aim = 0;    // the target as SHOOT left it: 2, 3 or 4 (1 right after a rack)
    std::array<BallInput, 4> balls;  // before the shot: cue ball, red, red, 8-ball
    ShotControls play;
    std::vector<Resize> resized;  // changes while it rolled, in order; written only when there are some
    // The result once every ball rests and the shot was judged.
    std::array<BallInput, 4> rest;
    std::vector<PocketDrop> pockets;  // in the order the balls dropped
    double penalty = 0;               // shots added for a lost cue ball
    std::string message;              // the messages shown, one a line; empty for none
    std::uint64_t hash = 0;           // rest_hash(rest, shots + penalty)
};

// A shot line, or a RETRY that took shot `shot.number` back.
struct RecordEntry {
    bool retry = false;
    ShotRecord shot;
};

struct RecordEnd {
    std::string outcome = "unfinished";  // "won", "redfirst", "suddendeath" or "unfinished"
    double score = 0;
};

struct GameRecord {
    RecordHeader header;
    std::vector<RecordEntry> entries;
    RecordEnd end;
};

// The record of the game being played, as the game keeps it between its steps.
struct GameLog {
    bool self_play = false;  // self-play games are recorded too; the player's always are
    bool on = false;         // the current game is being recorded
    std::uint64_t game = 0;  // the current record's number in this run, 0 before it is first kept
    std::uint64_t kept = 0;  // records begun in this run
    GameRecord record;
    bool shot_open = false;  // `shot` is rolling: its result is not in yet
    std::uint64_t rolled = 0;  // ticks `shot` has rolled
    ShotRecord shot;
};

// A record played back in the window, shot by shot.
struct Playback {
    bool on = false;
    GameRecord record;
    std::size_t next = 0;   // the entry to play next
    int waited = 0;         // aiming ticks the next shot has been shown
    std::size_t rolling = 0;  // the entry of the shot rolling now, plus 1; 0 for none
    std::uint64_t rolled = 0;  // ticks that shot has rolled
    std::size_t shots = 0;  // shot lines played so far
    std::string differs;    // the first shot that came to rest elsewhere, in words
    bool paused = false;    // the player paused it: its timers are held
    bool quarter = false;   // its balls roll at a quarter of their speed
    std::string end;        // at its end: what the game came to, in words
    int own_ball = 0, own_pocket = 0, own_trails = 0;  // the player's own sizes, kept on Exit
};

// FNV-1a over the bytes of the four balls' eight fields and the score.
std::uint64_t rest_hash(const std::array<BallInput, 4>& rest, double score);

std::string header_line(const RecordHeader& h);
std::string shot_line(const ShotRecord& s);
std::string pockets_json(const std::vector<PocketDrop>& drops);
std::string retry_line(int shot);
std::string end_line(const RecordEnd& e);
std::string record_text(const GameRecord& r);

// Where a record is bad: its line (1 the header; 0 the file as a whole) and field.
struct RecordError {
    std::size_t line = 0;
    std::string field;
    std::string message;
};
// "FILE: line 3: balls[1].x: must be a number"
std::string describe(const std::string& file, const RecordError& e);

// Reads and checks every line; throws RecordError at the first fault. The
// balls' places on the table are checked against a laid-out table by the caller.
GameRecord parse_record(std::string_view text);

}  // namespace qm
