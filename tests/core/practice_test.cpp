// The practice table: entered and left from the top bar, judged by no rule,
// counted in no score, recorded nowhere; "Again" puts the balls and the shot
// back exactly, and the shot played from there rolls as it did.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/practice.h"
#include "flow/rules.h"
#include "flow/shooter.h"
#include "flow_fixture.h"
#include "state/ball.h"

namespace qm {
namespace {

// The tests drive whole games through buttons, sliders and timer ticks, then read the table, the
// score and the fake platform. The Practice fixture starts from a table already in practice; tests
// that go through several rows build a fresh game for each, so no row inherits another's state. A
// shot follows a fixed order: rack, place the cue ball, set the sliders and the dot, let the
// aiming tick carry them to the table, shoot, then tick until rest. State is compared exactly, not
// within a tolerance, since "Again" must repeat a shot to the last bit.
std::array<BallInput, 4> balls_of(TableState& table) {
    std::array<BallInput, 4> out;
    for (int n = 1; n <= 4; ++n) out[n - 1] = ball_input(table, n);
    return out;
}

// Every field of every ball, bit for bit.
void expect_same_balls(const std::array<BallInput, 4>& a, const std::array<BallInput, 4>& b, const std::string& when) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(when + ", ball " + std::to_string(i + 1));
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].s, b[i].s);
        EXPECT_EQ(a[i].d, b[i].d);
        EXPECT_EQ(a[i].spinx, b[i].spinx);
        EXPECT_EQ(a[i].spiny, b[i].spiny);
        EXPECT_EQ(a[i].spinz, b[i].spinz);
        EXPECT_EQ(a[i].on, b[i].on);
    }
}

// A player's game, then "Practice" and the practice table it racks.
struct Practice : testing::Test {
    void SetUp() override {
        // With records switched on, an empty record list after a practice shot means that practice
        // left it empty, not that the platform keeps none.
        platform.keeps_records = true;
        g.interactive_rack();
        // With trails on, a finished shot waits for the mouse; off, the next shot can be set up
        // straight away.
        p.settings.trails = 0;
        enter_or_leave(p.ui.practice);
        ASSERT_TRUE(p.mode.practice);
    }

    // A click does not rack at once; the Gamestart timer does. The tick count is taken after the
    // click, so the loop ends only on a tick that follows it.
    void enter_or_leave(Button& b) {
        b.click();
        const auto racks = p.timers.Gamestart.ticks();
        g.step_until([&] { return p.timers.Gamestart.ticks() > racks; });
    }

    // The cue ball put by hand at (dx, dy) twips from the cloth's top-left
    // corner and taken up by the aiming tick.
    void place_cue_ball(double dx, double dy) {
        p.ui.window.user_drop(current_qball(p.ui, p.table), p.ui.Table.left() + dx, p.ui.Table.top() + dy);
        p.timers.aimingque.tick();
        p.timers.aimingque.tick();
    }

    void set_shot(double radians, int strength, double dot_dx, double dot_dy) {
        // The slider holds 5000 for angle 0 and 1000 steps per radian. Rounding matters because
        // the cast cuts off fractions: -pi / 4 gives 4214.6, which must become 4215 and not 4214.
        p.ui.qline.set_value(static_cast<int>(std::lround(5000 + 1000 * radians)));
        p.ui.strength.set_value(strength);
        // Moves the dot from where it stands, so offsets of repeated calls add up.
        p.ui.bluedot.move(p.ui.bluedot.left() + dot_dx, p.ui.bluedot.top() + dot_dy);
    }

    FlowGame g;
    // References into g, which therefore has to be declared first.
    Pool& p = g.p;
    HeadlessPlatform& platform = g.platform;
};

TEST_F(Practice, IsThePlayersOwnTableWithLeavePracticeInThePlaceOfPracticeAndNoShotCount) {
    // Practice still counts as interactive play; mode.practice is a separate flag, and shooter_of
    // has to tell the two apart.
    EXPECT_EQ(p.mode.interactive, 1);
    EXPECT_EQ(shooter_of(p.mode, p.playback), Shooter::Practice);
    EXPECT_FALSE(p.ui.practice.visible());
    EXPECT_TRUE(p.ui.leave_practice.visible());
    EXPECT_EQ(p.ui.leave_practice.left(), p.ui.practice.left());
    EXPECT_TRUE(p.ui.shoot.enabled());
    EXPECT_FALSE(p.ui.shotcount.visible());
    EXPECT_FALSE(p.ui.mulligan.visible()) << "Again stands in RETRY's place";
    EXPECT_TRUE(p.ui.again.visible());
    EXPECT_FALSE(p.ui.again.enabled()) << "there is no position to go back to before the first shot";
}

TEST_F(Practice, LeavePracticeRacksAGameThatCountsAgain) {
    enter_or_leave(p.ui.leave_practice);
    EXPECT_FALSE(p.mode.practice);
    EXPECT_EQ(p.mode.interactive, 1);
    EXPECT_EQ(shooter_of(p.mode, p.playback), Shooter::Player);
    EXPECT_TRUE(p.ui.practice.visible());
    EXPECT_FALSE(p.ui.leave_practice.visible());
    EXPECT_FALSE(p.ui.again.visible());
    EXPECT_TRUE(p.ui.mulligan.visible());
    EXPECT_TRUE(p.ui.shotcount.visible());
    EXPECT_EQ(p.score.shots, 0);
}

TEST_F(Practice, SelfPlayEndsThePractice) {
    p.ui.selfplaymode.click();
    const auto racks = p.timers.Gamestart.ticks();
    g.step_until([&] { return p.timers.Gamestart.ticks() > racks; });
    EXPECT_FALSE(p.mode.practice);
    EXPECT_EQ(shooter_of(p.mode, p.playback), Shooter::SelfPlay);
    EXPECT_TRUE(p.ui.practice.visible());
    EXPECT_FALSE(p.ui.leave_practice.visible());
}

// The tables on which a game ends; on a practice table none of them does.
struct Ending {
    const char* name;
    // 1 for a ball on the table, 0 for one that is down; ball1 is the cue ball and ball4 the
    // 8-ball. aim goes into score.aim, which takes part in deciding whether the game ends.
    double ball1, ball2, ball3, ball4, aim;
};
const Ending kEndings[] = {
    {"every object ball down", 1, 0, 0, 0, 3},
    {"the 8-ball down before the reds", 1, 1, 1, 0, 2},
    {"the cue ball lost on the 8-ball", 0, 0, 0, 1, 4},
};

void lay(Pool& p, const Ending& e) {
    // Stopped so that aiming found running later was started by end_of_shot, not left over from
    // the rack.
    p.timers.aimingque.stop();
    p.table.ball1 = e.ball1;
    p.table.ball2 = e.ball2;
    p.table.ball3 = e.ball3;
    p.table.ball4 = e.ball4;
    // A ball marked as down is also moved away, to twice scx. The loop starts at 2, so a lost cue
    // ball keeps its place.
    for (int n = 2; n <= 4; ++n)
        if (ball(p.table, n).on == 0) ball(p.table, n).x = 2 * p.sizes.scx;
    p.score.aim = e.aim;
    // Counts other than zero, so that the zeros expected on the practice table show a reset and
    // not just a count that never began.
    p.score.shots = 3;
    p.score.penalties = 1;
}

TEST(PracticeRules, EndNoPracticeTableWhereTheyEndAGameAndCountNoScore) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.name);
        FlowGame game;
        game.interactive_rack();
        lay(game.p, e);
        end_of_shot(game.p);
        // Checked first in an ordinary game: if this table did not end one, the practice half
        // below would prove nothing.
        ASSERT_TRUE(game_over(game.p.score)) << "the same table ends a game";

        FlowGame practice;
        practice.interactive_rack();
        practice.p.settings.trails = 0;
        practice.p.ui.practice.click();
        // Waits for the flag and for aiming, since the flag alone does not show that the rack is
        // done.
        practice.step_until([&] { return practice.p.mode.practice && practice.p.timers.aimingque.enabled(); });
        lay(practice.p, e);
        // Ends three shots in a row on the same table, so a practice that survives only the first
        // end is caught.
        for (int i = 0; i < 3; ++i) end_of_shot(practice.p);
        EXPECT_FALSE(game_over(practice.p.score));
        EXPECT_EQ(practice.p.score.shots, 0);
        EXPECT_EQ(practice.p.score.penalties, 0);
        EXPECT_FALSE(practice.p.ui.redfirst.visible());
        EXPECT_FALSE(practice.p.ui.suddendeath.visible());
        EXPECT_FALSE(practice.p.ui.bigscore.visible());
        EXPECT_FALSE(practice.p.ui.replay.visible()) << "no PLAY AGAIN: the practice goes on";
        EXPECT_TRUE(practice.p.timers.aimingque.enabled()) << "the next shot is set up";
    }
}

TEST_F(Practice, ClearingTheTableIsNeitherRecordedNorRankedNorScored) {
    // Both reds go down first, which leaves the 8-ball as the last object ball; potting it would
    // clear the table.
    g.sink(p.table.b2x, p.table.ball2);
    g.sink(p.table.b3x, p.table.ball3);
    // The 8-ball in front of the top-right pocket, the cue ball behind it.
    const double L = p.ui.Table.left(), T = p.ui.Table.top(), W = p.ui.Table.width();
    // The 8-ball lies 600 twips from both cushions and the cue ball 1200, so both are on the 45
    // degree line into the corner. y grows downwards, hence the negative angle, -pi / 4, for up
    // and to the right.
    p.table.b4x = L + W - 600;
    p.table.b4y = T + 600;
    place_cue_ball(W - 1200, 1200);
    p.ui.qline.set_value(static_cast<int>(std::lround(5000 - 1000 * 3.14159265359 / 4)));
    p.ui.strength.set_value(800);
    p.ui.shoot.click();
    g.rest_ticks();
    // If the ball missed, the checks below would hold without the table ever being cleared, so the
    // test stops here.
    ASSERT_EQ(p.table.ball4, 0) << "the 8-ball should have dropped";

    EXPECT_FALSE(game_over(p.score));
    EXPECT_EQ(p.score.shots, 0);
    EXPECT_TRUE(platform.records.empty());
    EXPECT_TRUE(platform.best.games.empty());
    EXPECT_FALSE(p.ui.bestline.visible());

    // Back in a game, its shots are recorded as before.
    enter_or_leave(p.ui.leave_practice);
    g.gentle_shot();
    g.rest_ticks();
    // Exactly one record: the game's shot is kept, and the practice shot before it has not been
    // added late.
    EXPECT_EQ(platform.records.size(), 1u);
}

// Shots played from a practice position again and again: one that scratches
// into the top-left pocket, and a break that scatters the rack.
struct PracticeShot {
    const char* name;
    bool placed;  // the cue ball put by hand at (dx, dy); else on its spot
    double dx, dy, radians;
    // Strength counted down from the slider's maximum, so 2 means max - 2. A negative number
    // stands for a fixed strength of 600.
    int strength_below_max;
    double dot_dx, dot_dy;
};
// The scratch starts 700 twips from both cushions and runs along the diagonal at -3 pi / 4, up and
// to the left. The break's 0.004 radians is 4 slider steps, 5004, just off straight.
const PracticeShot kPracticeShots[] = {
    {"a scratch into the top-left pocket", true, 700, 700, -3 * 3.14159265359 / 4, -1, -40, 30},
    {"a break into the rack with side spin", false, 0, 0, 0.004, 2, 25, -10},
};

struct Placed {
    double x, y, on;
    // Compares the doubles exactly, and lets whole arrays of places be compared with one
    // EXPECT_EQ.
    bool operator==(const Placed&) const = default;
};
std::array<Placed, 4> places(TableState& t) {
    std::array<Placed, 4> out;
    for (int n = 1; n <= 4; ++n) out[n - 1] = {ball(t, n).x, ball(t, n).y, ball(t, n).on};
    return out;
}

TEST(PracticeAgain, PutsTheBallsAndTheShotBackExactlyAndTheShotRestsTheSameTenTimes) {
    for (const PracticeShot& shot : kPracticeShots) {
        SCOPED_TRACE(shot.name);
        FlowGame g;
        Pool& p = g.p;
        g.interactive_rack();
        p.settings.trails = 0;
        p.ui.practice.click();
        g.step_until([&] { return p.mode.practice && p.timers.aimingque.enabled(); });
        if (shot.placed) {
            p.ui.window.user_drop(current_qball(p.ui, p.table), p.ui.Table.left() + shot.dx, p.ui.Table.top() + shot.dy);
            p.timers.aimingque.tick();
            p.timers.aimingque.tick();
        }
        p.ui.qline.set_value(static_cast<int>(std::lround(5000 + 1000 * shot.radians)));
        p.ui.strength.set_value(shot.strength_below_max < 0 ? 600 : p.ui.strength.max() - shot.strength_below_max);
        p.ui.bluedot.move(p.ui.bluedot.left() + shot.dot_dx, p.ui.bluedot.top() + shot.dot_dy);
        // Carries the sliders and the dot over to the table. The spins saved below are read from
        // the table, so they have to be taken after this tick.
        p.timers.aimingque.tick();
        const auto position = places(p.table);
        const int direction = p.ui.qline.value(), strength = p.ui.strength.value();
        const double dot_left = p.ui.bluedot.left(), dot_top = p.ui.bluedot.top();
        const double spinx = p.table.b1spinx, spiny = p.table.b1spiny, spinz = p.table.b1spinz;

        const auto ticks = p.timers.ballrolling.ticks();
        p.ui.shoot.click();
        g.rest_ticks();
        // How many ticks the balls rolled. A replay that ends in the same place after a different
        // number of ticks has not rolled the same way.
        const auto rolled = p.timers.ballrolling.ticks() - ticks;
        const auto rest = places(p.table);
        // A shot that moved nothing would make every later comparison pass, even with an "Again"
        // that does nothing.
        ASSERT_NE(rest, position) << "the shot should have moved a ball";
        ASSERT_TRUE(p.ui.again.enabled());

        // Each round starts from the rest of the one before, so even a tiny error in restoring
        // would carry on and show up.
        for (int round = 1; round <= 10; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            p.ui.again.click();
            EXPECT_EQ(places(p.table), position);
            // The scratch sinks the cue ball, so its marker must be hidden again once the ball is
            // back on the cloth.
            EXPECT_FALSE(p.ui.qballdown.visible());
            // The aiming tick keeps the shot as it was set.
            p.timers.aimingque.tick();
            EXPECT_EQ(places(p.table), position);
            EXPECT_EQ(p.ui.qline.value(), direction);
            EXPECT_EQ(p.ui.strength.value(), strength);
            EXPECT_EQ(p.ui.bluedot.left(), dot_left);
            EXPECT_EQ(p.ui.bluedot.top(), dot_top);
            // The angle has to come from the whole slider step, not from the radians in the row,
            // since the slider cannot hold fractions.
            EXPECT_EQ(p.table.b1d, direction_of(p.table, direction));
            EXPECT_EQ(p.table.b1s, strength);
            EXPECT_EQ(p.table.b1spinx, spinx);
            EXPECT_EQ(p.table.b1spiny, spiny);
            EXPECT_EQ(p.table.b1spinz, spinz);

            const auto before = p.timers.ballrolling.ticks();
            p.ui.shoot.click();
            g.rest_ticks();
            EXPECT_EQ(p.timers.ballrolling.ticks() - before, rolled);
            EXPECT_EQ(places(p.table), rest);
            EXPECT_EQ(p.score.shots, 0);
        }
    }
}

TEST_F(Practice, AgainStopsARollingShotAndEndsTheWaitForTheMouse) {
    p.settings.trails = 1;
    place_cue_ball(2000, 1500);
    set_shot(0, 900, 0, 0);
    // Taken after the cue ball is placed and before the shot, so it holds the position that
    // "Again" must return to.
    const auto before = balls_of(p.table);
    p.ui.shoot.click();
    // Five ticks leave the shot in mid-roll, which the next line confirms; "Again" then has to
    // stop it as well as put the balls back.
    for (int i = 0; i < 5; ++i) p.timers.ballrolling.tick();
    ASSERT_TRUE(p.timers.ballrolling.enabled());

    p.ui.again.click();
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_EQ(p.table.b1x, before[0].x);
    EXPECT_EQ(p.table.b1y, before[0].y);

    // Shoots again without touching ball or sliders: the first "Again" must have left the shot
    // ready to play.
    p.ui.shoot.click();
    g.rest_ticks();
    ASSERT_EQ(p.timers.ready, 1) << "trails on: the mouse is awaited";
    ASSERT_TRUE(p.ui.movemouse.visible());
    p.ui.again.click();
    // Without this reset the table would still be waiting for the mouse although the balls are
    // back and aiming has started.
    EXPECT_EQ(p.timers.ready, 0);
    EXPECT_FALSE(p.ui.movemouse.visible());
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_EQ(p.table.b1x, before[0].x);
}

TEST(PracticeAgain, DoesNothingInAGame) {
    FlowGame g;
    g.interactive_rack();
    g.p.settings.trails = 0;
    g.gentle_shot();
    g.rest_ticks();
    const auto rest = balls_of(g.p.table);
    EXPECT_FALSE(g.p.ui.again.visible());
    // Calls the handler directly because the button is hidden in a game, so the handler itself
    // must refuse and leave the balls at rest where they lie.
    again_click(g.p);
    expect_same_balls(balls_of(g.p.table), rest, "after Again in a game");
}

}  // namespace
}  // namespace qm
