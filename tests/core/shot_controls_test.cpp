// The shot inputs: direction and strength sliders, the english dot and its
// limit, the cue stick, the cue ball in hand, and drag and drop.
#include <gtest/gtest.h>

#include <cmath>

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/shot_inputs.h"
#include "flow_fixture.h"
#include "sim/table_check.h"
#include "state/ball.h"

namespace qm {
namespace {

constexpr double kPi = 3.14159265359;

struct DirectionCase {
    const char* name;
    int value;
    double radians;
};

class DirectionOfSlider : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionOfSlider, TurnsAThousandthOfARadianPerUnitAndWrapsOnce) {
    FlowGame g;
    const DirectionCase& c = GetParam();
    EXPECT_NEAR(direction_of(g.p.table, c.value), c.radians, 1e-12);
    EXPECT_GE(direction_of(g.p.table, c.value), -kPi);
    EXPECT_LE(direction_of(g.p.table, c.value), kPi);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DirectionOfSlider,
    testing::Values(DirectionCase{"middle_points_right", 5000, 0.0},
                    DirectionCase{"value_3429_points_up", 3429, -1.571},
                    DirectionCase{"value_6571_points_down", 6571, 1.571},
                    DirectionCase{"zero_wraps_to_positive", 0, -5 + 2 * kPi},
                    DirectionCase{"top_wraps_to_negative", 10000, 5 - 2 * kPi},
                    DirectionCase{"value_8141_stays_just_under_pi", 8141, 3.141},
                    DirectionCase{"value_8142_wraps_to_minus_pi", 8142, 3.142 - 2 * kPi},
                    DirectionCase{"value_1858_wraps", 1858, -3.142 + 2 * kPi},
                    DirectionCase{"value_1859_does_not_wrap", 1859, -3.141}),
    [](const auto& info) { return std::string(info.param.name); });

// The direction and strength sliders: each sets its part of the cue ball's
// shot at every move of the thumb, but only a committed change (the thumb
// released, a click on the track) restarts the self-play countdown.
struct SliderCase {
    const char* name;
    ScrollBar& (*bar)(Pool&);
    double (*shot)(const Pool&);  // the part of the shot the slider sets
    int dragged_to;
    double while_dragged;
    int set_to;
    double once_set;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class ShotSlider : public testing::TestWithParam<SliderCase> {};

TEST_P(ShotSlider, SetsTheShotAtEveryMoveButRestartsTheCountdownOnlyWhenCommitted) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    const SliderCase& c = GetParam();
    ScrollBar& bar = c.bar(p);
    bar.show();
    bar.enable();

    p.timers.countdown = 7;
    bar.user_drag(c.dragged_to);  // thumb moving: the shot follows, the count goes on
    EXPECT_NEAR(c.shot(p), c.while_dragged, 1e-12);
    EXPECT_EQ(p.timers.countdown, 7);
    bar.user_release();  // the drag is committed
    EXPECT_NEAR(c.shot(p), c.while_dragged, 1e-12);
    EXPECT_EQ(p.timers.countdown, 0);

    p.timers.countdown = 7;
    bar.user_set(c.set_to);
    EXPECT_NEAR(c.shot(p), c.once_set, 1e-12);
    EXPECT_EQ(p.timers.countdown, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, ShotSlider,
    testing::Values(
        // A thousandth of a radian per unit from 5000, which points straight right.
        SliderCase{"direction_turns_the_shot", [](Pool& p) -> ScrollBar& { return p.ui.qline; },
                   [](const Pool& p) { return p.table.b1d; }, 5100, 0.1, 5120, 0.12},
        SliderCase{"strength_is_the_cue_balls_speed", [](Pool& p) -> ScrollBar& { return p.ui.strength; },
                   [](const Pool& p) { return p.table.b1s; }, 700, 700, 900, 900}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrengthSlider, RangeFollowsTheScreenWidth) {
    HeadlessPlatform platform;
    Pool p(platform, Screen{640, 480, 15});  // 9600 twips wide
    start_game(p);
    EXPECT_EQ(p.ui.strength.min(), 96);
    EXPECT_EQ(p.ui.strength.max(), 1248);
}

// The english dot, placed with its centre at an offset from the circle's centre.
struct EnglishCase {
    const char* name;
    double side, top;          // offset of the dot's centre, in units of engmax
    double want_side, want_top;  // offsets after the limit, in units of engmax
};

class EnglishDot : public testing::TestWithParam<EnglishCase> {};

TEST_P(EnglishDot, IsHeldInsideItsLimitAndGivesSpinFromThatPlace) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    const EnglishCase& c = GetParam();
    const double cx = p.ui.english.left() + p.ui.english.width() / 2;
    const double cy = p.ui.english.top() + p.ui.english.height() / 2;
    p.ui.bluedot.move(cx + c.side * p.shot.engmax - p.ui.bluedot.width() / 2, cy + c.top * p.shot.engmax - p.ui.bluedot.height() / 2);
    p.table.b1s = 1000;
    p.table.b1d = 0.5;

    read_english(p.ui, p.table, p.shot);

    EXPECT_NEAR(p.shot.sidespin, c.want_side * p.shot.engmax, 1e-9);
    EXPECT_NEAR(p.shot.topspin, c.want_top * p.shot.engmax, 1e-9);
    EXPECT_NEAR(p.ui.bluedot.left() + p.ui.bluedot.width() / 2 - cx, p.shot.sidespin, 1e-9);
    EXPECT_NEAR(p.ui.bluedot.top() + p.ui.bluedot.height() / 2 - cy, p.shot.topspin, 1e-9);
    EXPECT_NEAR(p.table.b1spinx, -0.006 * p.shot.topspin * 1000 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(p.table.b1spiny, -0.006 * p.shot.topspin * 1000 * std::sin(0.5), 1e-9);
    EXPECT_NEAR(p.table.b1spinz, 0.006 * p.shot.sidespin * 1000, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Places, EnglishDot,
    testing::Values(EnglishCase{"centre_gives_no_spin", 0, 0, 0, 0},
                    EnglishCase{"inside_stays", 0.3, -0.4, 0.3, -0.4},
                    EnglishCase{"far_left_is_pulled_onto_the_circle", -3, 0, -1, 0},
                    EnglishCase{"straight_above_far_out_is_pulled_in", 0, -5, 0, -1},
                    EnglishCase{"straight_below_far_out_is_pulled_in", 0, 4, 0, 1},
                    EnglishCase{"diagonal_is_pulled_along_its_ray", 3, 4, 0.6, 0.8},
                    EnglishCase{"exactly_on_the_limit_is_not_moved", 0.6, 0.8, 0.6, 0.8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnglishDot, AtItsSetUpPlaceGivesALittleRightEnglishAndDraw) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;  // the set-up put the dot 10 twips right and 5 below the centre
    p.table.b1s = 800;
    p.table.b1d = -1.2;
    read_english(p.ui, p.table, p.shot);
    EXPECT_DOUBLE_EQ(p.shot.sidespin, 10);
    EXPECT_DOUBLE_EQ(p.shot.topspin, 5);
    EXPECT_NEAR(p.table.b1spinz, 0.06 * 800, 1e-9);
    EXPECT_NEAR(p.table.b1spinx, -0.03 * 800 * std::cos(-1.2), 1e-9);
    EXPECT_NEAR(p.table.b1spiny, -0.03 * 800 * std::sin(-1.2), 1e-9);
}

TEST(EnglishDot, DraggedFarLeftGivesTheLargestLeftSpinAndNoFollowOrDraw) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    const double cx = p.ui.english.left() + p.ui.english.width() / 2;
    const double cy = p.ui.english.top() + p.ui.english.height() / 2;
    p.ui.bluedot.draggable = true;
    pool_drag_drop(p.ui, p.table, p.ui.bluedot, cx - 3 * p.shot.engmax, cy);
    p.table.b1s = 500;
    read_english(p.ui, p.table, p.shot);
    EXPECT_NEAR(p.table.b1spinz, -0.006 * p.shot.engmax * 500, 1e-9);
    EXPECT_NEAR(p.table.b1spinx, 0, 1e-12);
    EXPECT_NEAR(p.table.b1spiny, 0, 1e-12);
}

TEST(CueStick, RunsFromJustBelowTheDotToTheBottomOfTheScreenWideningDownwards) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    p.ui.bluedot.move(3000, 9000);
    place_cue_stick(p.ui, p.sizes);
    EXPECT_EQ(p.ui.engstick1.x1(), 3095);
    EXPECT_EQ(p.ui.engstick1.y1(), 9120);
    EXPECT_EQ(p.ui.engstick1.x2(), 3045);
    EXPECT_EQ(p.ui.engstick1.y2(), int(p.sizes.scy));
    EXPECT_EQ(p.ui.engstick2.x1(), 3095);
    EXPECT_EQ(p.ui.engstick2.x2(), 3145);
    EXPECT_EQ(p.ui.engstick2.y2(), int(p.sizes.scy));
}

struct HandCase {
    const char* name;
    double x, y;  // drop point, relative to the table's top-left corner (negative: left/above)
    bool keep_x, keep_y;
};

class BallInHand : public testing::TestWithParam<HandCase> {};

TEST_P(BallInHand, KeepsTheCueBallInsideTheCloth) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    const HandCase& c = GetParam();
    const double tl = p.ui.Table.left(), tt = p.ui.Table.top(), tw = p.ui.Table.width(), th = p.ui.Table.height();
    const double x = c.x < 0 ? tl + c.x : c.x > 1 ? tl + tw + (c.x - 1) : tl + c.x * tw;
    const double y = c.y < 0 ? tt + c.y : c.y > 1 ? tt + th + (c.y - 1) : tt + c.y * th;
    Image& q = current_qball(p.ui, p.table);
    q.move(x - p.table.ballradius, y - p.table.ballradius);

    ball_in_hand(p.ui, p.table);

    const double want_x = c.keep_x ? x
                          : x < tl + tw / 2 ? tl + p.table.ballradius + 30
                                            : tl + tw - p.ui.qball5.width() / 2 - 30;
    const double want_y = c.keep_y ? y : y < tt + th / 2 ? tt + p.table.ballradius + 30 : tt + th - p.table.ballradius - 30;
    EXPECT_DOUBLE_EQ(p.table.b1x, want_x);
    EXPECT_DOUBLE_EQ(p.table.b1y, want_y);
    for (Image* i : {&p.ui.qball1, &p.ui.qball2, &p.ui.qball3, &p.ui.qball4, &p.ui.qball5}) {
        EXPECT_DOUBLE_EQ(i->left(), p.table.b1x - p.table.ballradius) << i->name();
        EXPECT_DOUBLE_EQ(i->top(), p.table.b1y - p.table.ballradius) << i->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, BallInHand,
                         testing::Values(HandCase{"inside_stays", 0.4, 0.3, true, true},
                                         HandCase{"on_the_left_rail", -200, 0.5, false, true},
                                         HandCase{"past_the_right_rail", 1 + 500, 0.5, false, true},
                                         HandCase{"above_the_top", 0.5, -300, true, false},
                                         HandCase{"below_the_bottom_corner", 1 + 100, 1 + 2000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BallInHand, RightLimitIsFixedSoASmallBallStopsFurtherFromTheCushion) {
    auto gap_at_right = [](int ball_size) {
        HeadlessPlatform platform;
        platform.stored = Prefs{1192, ball_size, 1};
        Pool p(platform, Screen{});
        start_game(p);
        p.ui.window.step_timers();  // the first rack
        current_qball(p.ui, p.table).move(p.ui.Table.left() + p.ui.Table.width() + 1000, p.table.b1y);
        ball_in_hand(p.ui, p.table);
        return p.ui.Table.left() + p.ui.Table.width() - (p.table.b1x + p.table.ballradius);
    };
    EXPECT_GT(gap_at_right(300), gap_at_right(495));
}

// A cue ball that came to rest near a cushion is pulled inside the limits of
// the ball in hand when the next shot is aimed, but never onto or against
// another ball: there it stays where it rests, tick after tick of the aiming
// (each tick also pulls its picture 10 twips inside the cloth's edge, and the
// next reads the cue ball's place from the picture).
struct PullCase {
    const char* name;
    int ball_size;
    int side;           // the cushion it rests at: 1 top, 2 right, 3 bottom, 4 left
    double past_line;   // how far its centre lies past that cushion line, twips
    double gap;         // the red's room beyond the contact distance, inwards; 0 for no red
    bool pulled;
};

class RestingCueBall : public testing::TestWithParam<PullCase> {};

TEST_P(RestingCueBall, IsPulledInsideTheLimitsUnlessThatPutsItOnABall) {
    const PullCase& c = GetParam();
    StartedGame g(Screen{}, 1, Prefs{1192, c.ball_size, 0});
    Pool& p = g.p;
    p.ui.window.step_timers();  // the first rack
    const double L = p.ui.Table.left(), T = p.ui.Table.top(), W = p.ui.Table.width(), H = p.ui.Table.height();
    const double r = p.table.ballradius, R = 1.05 * p.table.balldiameter;
    double x = L + W / 2, y = T + H / 2, ix = 0, iy = 0;  // (ix, iy): inwards
    if (c.side == 1) y = T + r + 20 - c.past_line, iy = 1;
    if (c.side == 2) x = L + W - 20 - r + c.past_line, ix = -1;
    if (c.side == 3) y = T + H - 20 - r + c.past_line, iy = -1;
    if (c.side == 4) x = L + r + 20 - c.past_line, ix = 1;
    p.table.ball2 = c.gap > 0;
    p.table.b2x = x + ix * (R + c.gap), p.table.b2y = y + iy * (R + c.gap);
    p.table.ball3 = p.table.ball4 = 0;
    p.table.b3x = p.table.b4x = 2 * p.sizes.scx;
    current_qball(p.ui, p.table).move(x - r, y - r);

    for (int tick = 1; tick <= 3; ++tick) {
        follow_controls(p.ui, p.sizes, p.table, p.shot, p.score, p.platform);
        EXPECT_EQ(misplaced_balls(p.table), "") << "aiming tick " << tick;
    }

    if (c.pulled) {
        EXPECT_GT(std::abs(p.table.b1x - x) + std::abs(p.table.b1y - y), 0);
    } else {
        EXPECT_EQ(p.table.b1x, x);
        EXPECT_EQ(p.table.b1y, y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestingCueBall,
    testing::Values(
        // The right limit keeps the largest picture inside: a small ball is pulled 107 twips.
        PullCase{"SmallBallAtTheRightCushionWithARedInside", 300, 2, 0, 40, false},
        PullCase{"SmallBallAtTheRightCushionAlone", 300, 2, 0, 0, true},
        PullCase{"PastTheLeftLineWithARedInside", 397, 4, 15, 10, false},
        PullCase{"PastTheLeftLineWithARedFarEnough", 397, 4, 15, 30, true},
        PullCase{"AtTheTopLineWithARedBelow", 495, 1, 0, 5, false},
        // Its picture is pulled 5 twips up, a red lies 2 twips clear above.
        PullCase{"WithinTenTwipsOfTheBottomEdgeWithARedAbove", 397, 3, 15, 2, false}),
    [](const testing::TestParamInfo<PullCase>& i) { return std::string(i.param.name); });

TEST(DragAndDrop, MovesTheDraggedPictureSoItsCentreIsAtTheDropPoint) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    Image& q = current_qball(p.ui, p.table);
    ASSERT_TRUE(q.draggable);
    const double x = p.ui.Table.left() + 2000, y = p.ui.Table.top() + 1500;
    p.ui.window.user_drop(q, x, y);
    EXPECT_DOUBLE_EQ(q.left(), x - q.width() / 2);
    EXPECT_DOUBLE_EQ(q.top(), y - q.height() / 2);
}

TEST(DragAndDrop, LeavesThePictureWhereItWasWhenReleasedOverItself) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    Image& q = current_qball(p.ui, p.table);
    const double left = q.left(), top = q.top();
    p.ui.window.user_drop(q, left + q.width() / 2 + 30, top + q.height() / 2 - 30);
    EXPECT_EQ(q.left(), left);
    EXPECT_EQ(q.top(), top);
}

TEST(DragAndDrop, RefusesACueBallDroppedWithinTheContactDistanceOfABallOnTheTable) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    Image& q = current_qball(p.ui, p.table);
    const double left = q.left(), top = q.top();
    const double touch = 1.05 * p.table.balldiameter;
    p.ui.window.user_drop(q, p.table.b2x, p.table.b2y);  // on the red
    EXPECT_EQ(q.left(), left);
    EXPECT_EQ(q.top(), top);
    p.ui.window.user_drop(q, p.table.b4x - touch + 1, p.table.b4y);  // just short of touching the 8-ball
    EXPECT_EQ(q.left(), left);
    read_english(p.ui, p.table, p.shot);
    ball_in_hand(p.ui, p.table);
    EXPECT_EQ(q.left(), left);

    p.ui.window.user_drop(q, p.table.b4x, p.table.b4y - touch - 1);  // just clear of it
    EXPECT_DOUBLE_EQ(q.top(), p.table.b4y - touch - 1 - q.height() / 2);
    p.table.b3x = p.ui.Table.left() + 2000;  // a sunk ball's place does not count
    p.table.b3y = p.ui.Table.top() + 2000;
    p.table.ball3 = 0;
    p.ui.window.user_drop(q, p.table.b3x, p.table.b3y);
    EXPECT_DOUBLE_EQ(q.left(), p.table.b3x - q.width() / 2);
}

TEST(DragAndDrop, IgnoresPicturesThatAreNotDraggableAndOtherControls) {
    FlowGame g;
    g.first_rack();
    Pool& p = g.p;
    p.ui.bluedot.draggable = false;
    const double left = p.ui.bluedot.left();
    pool_drag_drop(p.ui, p.table, p.ui.bluedot, p.ui.Table.left() + 1000, p.ui.Table.top() + 1000);
    EXPECT_EQ(p.ui.bluedot.left(), left);

    const double marker = p.ui.redball1.left();
    pool_drag_drop(p.ui, p.table, p.ui.redball1, p.ui.Table.left() + 1000, p.ui.Table.top() + 1000);
    EXPECT_EQ(p.ui.redball1.left(), marker);
}

}  // namespace
}  // namespace qm
