// The path a tick reports and the places read from it at any moment of the
// tick: the tick's own places at its end and at each event, straight lines
// between, and a dropped ball gliding from its pocket's mouth to its centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/motion.h"
#include "physics/tick.h"
#include "state/ball.h"
#include "table_fixture.h"
#include "ui/tick_path.h"

namespace qm {
namespace {

constexpr double Pi = HandTable::Pi;
constexpr double touch = 1.05 * 390;

BallPlaces places_of(TableState& p) {
    BallPlaces at;
    for (int n = 1; n <= 4; ++n) {
        const BallRef b = ball(p, n);
        at.x[n - 1] = b.x;
        at.y[n - 1] = b.y;
    }
    return at;
}

BallPlaces one_ball_at(double x, double y) {
    BallPlaces at;
    at.x[0] = x;
    at.y[0] = y;
    return at;
}

// Ball 1 from (0, 0) to (100, 0) by 0.5, where a contact at one instant
// happens twice (the second moment holds it 10 lower), then to (100, 50) at 1.
const TickPath kHandPath{{{0, one_ball_at(0, 0)},
                          {0.5, one_ball_at(100, 0)},
                          {0.5, one_ball_at(100, 10)},
                          {1, one_ball_at(100, 50)}}};

struct PlacesRow {
    std::string name;
    double fraction;
    double x, y;
};

class PlacesAtAFraction : public testing::TestWithParam<PlacesRow> {};

TEST_P(PlacesAtAFraction, FollowsThePathsStraightLines) {
    const PlacesRow& row = GetParam();
    const BallPlaces at = places_at(kHandPath, row.fraction);
    EXPECT_DOUBLE_EQ(at.x[0], row.x);
    EXPECT_DOUBLE_EQ(at.y[0], row.y);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlacesAtAFraction,
    testing::Values(PlacesRow{"BeforeTheStartIsHeldToTheStart", -0.5, 0, 0}, PlacesRow{"AtTheStart", 0, 0, 0},
                    PlacesRow{"HalfWayToTheFirstEvent", 0.25, 50, 0},
                    PlacesRow{"AtAnInstantOfTwoEventsIsTheLaterOne", 0.5, 100, 10},
                    PlacesRow{"AfterTwoEventsAtOneInstantLeavesTheLaterOne", 0.75, 100, 30},
                    PlacesRow{"AtTheEnd", 1, 100, 50}, PlacesRow{"BeyondTheEndIsHeldToTheEnd", 7, 100, 50}),
    [](const auto& info) { return info.param.name; });

TEST(PlacesAtAFraction, OfAnEmptyPathAreAllZero) { EXPECT_EQ(places_at(TickPath{}, 0.5), BallPlaces{}); }

// A tick of a hand-laid table, against the same table run again with its
// event loop cut after each pass.
struct PathOfATick : testing::Test {
    HandTable t;
    TableState& p = t.p;

    // Runs ticks until the balls rest, checking each tick's path: its start,
    // its end, and each event's places as a tick cut right after that event
    // leaves them. Returns the number of events met.
    int check_every_tick_to_rest() {
        int events = 0;
        for (int k = 0; k < 400 && !all_at_rest(p); ++k) {
            TableState before = p;
            const TickEvents e = simulate_tick(p);
            const auto& points = e.path.points;
            EXPECT_GE(points.size(), 2u);
            EXPECT_EQ(points.front().t, 0);
            EXPECT_EQ(points.front().at, places_of(before)) << "tick " << k;
            EXPECT_EQ(points.back().t, 1);
            EXPECT_EQ(places_at(e.path, 1), places_of(p)) << "tick " << k;
            for (std::size_t i = 1; i + 1 < points.size(); ++i) {
                EXPECT_LE(points[i - 1].t, points[i].t) << "tick " << k;
                if (e.dropped != 0 && i + 2 == points.size()) continue;  // the drop: checked on its own
                TableState cut = before;
                PassWatch watch{.limit = i};
                simulate_tick(cut, &watch);
                EXPECT_TRUE(watch.cut);
                EXPECT_EQ(points[i].at, places_of(cut)) << "tick " << k << ", event " << i;
                // Read at its time, the last event of that instant.
                std::size_t last = i;
                while (last + 2 < points.size() && points[last + 1].t == points[i].t) ++last;
                EXPECT_EQ(places_at(e.path, points[i].t), points[last].at) << "tick " << k << ", event " << i;
            }
            events += static_cast<int>(points.size()) - 2;
        }
        EXPECT_TRUE(all_at_rest(p));
        return events;
    }
};

TEST_F(PathOfATick, GivesTheTicksOwnPlacesAtItsEndAndAtEveryEventOfABreak) {
    // The cue ball drives into a row of three, then everything runs to rest
    // off the cushions.
    t.put(1, 3000, 3000, 900, 0.05);
    t.put(2, 3000 + touch + 300, 3000, 0, 0);
    t.put(3, 3000 + 2 * touch + 300, 3000 + 60, 0, 0);
    t.put(4, 3000 + 3 * touch + 300, 3000 - 60, 0, 0);
    EXPECT_GE(check_every_tick_to_rest(), 5);  // the contacts of the row and the cushions
}

TEST_F(PathOfATick, GivesTheTicksOwnPlacesAtItsEndAndAtEveryEventOfCushionRebounds) {
    t.put(1, t.mid_x() - 2000, t.mid_y(), 700, 0.7);
    t.put(4, t.mid_x() + 2000, t.mid_y(), 650, 2.3);
    EXPECT_GE(check_every_tick_to_rest(), 4);
}

TEST_F(PathOfATick, BetweenEventsLiesOnTheBallsStraightRun) {
    t.put(1, 3000, 3000, 100, 0.3);
    const TickEvents e = simulate_tick(p);
    ASSERT_EQ(e.path.points.size(), 2u);  // no event: the start and the end
    for (double f : {0.1, 0.25, 0.5, 0.9}) {
        double x = 3000, y = 3000;
        advance_ball(x, y, 100, 0.3, f);
        const BallPlaces at = places_at(e.path, f);
        EXPECT_NEAR(at.x[0], x, 1e-9) << f;
        EXPECT_NEAR(at.y[0], y, 1e-9) << f;
    }
}

TEST_F(PathOfATick, OfADropReachesThePocketsMouthAtTheDropAndItsCentreAtTheEnd) {
    t.put(2, t.mid_x(), t.top_line() + 100, 400, -Pi / 2);  // into the top middle pocket at t = 0.25
    t.put(4, 3000, 4000, 200, 0);
    const TickEvents e = simulate_tick(p);
    ASSERT_EQ(e.dropped, 2);
    const auto& points = e.path.points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].t, 0.25, 1e-12);
    const BallPlaces at_drop = places_at(e.path, points[1].t);
    EXPECT_NEAR(at_drop.y[1], t.top_line(), 1e-6);  // at the cushion line, in the mouth
    EXPECT_NEAR(at_drop.x[1], t.mid_x(), 1e-6);
    const BallPlaces at_end = places_at(e.path, 1);
    EXPECT_EQ(at_end.x[1], p.b2x);  // on the pocket's centre
    EXPECT_EQ(at_end.y[1], p.b2y);
    EXPECT_LT(at_end.y[1], at_drop.y[1]);
    EXPECT_EQ(at_end.x[3], at_drop.x[3]);  // the others stop at the drop
    const BallPlaces half_way = places_at(e.path, (points[1].t + 1) / 2);
    EXPECT_DOUBLE_EQ(half_way.y[1], (at_drop.y[1] + at_end.y[1]) / 2);  // gliding into the pocket
}

TEST_F(PathOfATick, OfBallsHeldByAnEndedGameStaysWhereTheyRest) {
    t.put(1, 3000, 3000, 400, 0);
    const TickEvents e = simulate_tick(p, nullptr, true);
    EXPECT_EQ(places_at(e.path, 0), places_at(e.path, 1));
    EXPECT_EQ(places_at(e.path, 0.5).x[0], 3000);
}

}  // namespace
}  // namespace qm
