// A seeded self-play run must play exactly the same games on every build:
// the ball positions at every rest are hashed and compared with a stored value.
//
// When the physics, the layout or the flow change on purpose, the stored
// value changes with them: run
//   build/core_tests --gtest_filter='Determinism.*'
// check that the change is meant, and copy the "actual" hash that the
// failure prints into kPhysicsFingerprint (record/game_record.h): it is the
// fingerprint every game record carries of the physics it was played with.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "record/game_record.h"
#include "sim/selfplay_run.h"

namespace qm {
namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr std::uint64_t kGames = 6;

// FNV-1a over the bytes of each double.
struct Fnv1a {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void add(double v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) {
            h ^= b;
            h *= 0x100000001b3ull;
        }
    }
};

TEST(Determinism, SeededSelfPlayRestsEveryBallWhereItDidBefore) {
    SelfPlayRun run(Screen{}, kSeed, std::nullopt);
    Fnv1a hash;
    int rests = 0;
    std::uint64_t games = 0;
    run.play(
        kGames,
        [&](const GameResult& r) {
            ++games;
            hash.add(r.shots);
            hash.add(static_cast<double>(r.ticks));
        },
        [&](Pool& p) {
            ++rests;
            for (double v : {p.table.b1x, p.table.b1y, p.table.b2x, p.table.b2y, p.table.b3x, p.table.b3y, p.table.b4x, p.table.b4y}) hash.add(v);
        });
    EXPECT_EQ(games, kGames);
    EXPECT_GT(rests, static_cast<int>(kGames));
    EXPECT_EQ(hash.h, kPhysicsFingerprint) << "actual hash: 0x" << std::hex << hash.h;
}

}  // namespace
}  // namespace qm
