// The arrow keys on the english dot and the cue ball in hand: small and large
// steps, the limits and refusals of a drag, and the places they name.
#include <gtest/gtest.h>

#include <cmath>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/picture_keys.h"
#include "flow_fixture.h"

namespace qm {
namespace {

struct PictureKeys : testing::Test {
    FlowGame g;
    Pool& p = g.p;
    PictureKeys() { g.interactive_rack(); }
    double dot_x() const { return p.ui.bluedot.left() + p.ui.bluedot.width() / 2 - (p.ui.english.left() + p.ui.english.width() / 2); }
    double dot_y() const { return p.ui.bluedot.top() + p.ui.bluedot.height() / 2 - (p.ui.english.top() + p.ui.english.height() / 2); }
};

TEST_F(PictureKeys, ArrowsStepTheEnglishDotAPixelOrFiveWithTheModifier) {
    ASSERT_EQ(dot_x(), 10);
    ASSERT_EQ(dot_y(), 5);
    step_english_dot(p.ui, p.table, p.shot, 1, 0, false);
    EXPECT_EQ(dot_x(), 25);
    step_english_dot(p.ui, p.table, p.shot, 0, -1, true);
    EXPECT_EQ(dot_y(), 5 - 75);
    EXPECT_EQ(english_dot_place(p.ui), "English dot: 2 right, 5 above centre");
    read_english(p.ui, p.table, p.shot);  // the spin follows the dot's new place
    EXPECT_DOUBLE_EQ(p.table.b1spinz, p.table.K * 25 * p.table.b1s);
}

TEST_F(PictureKeys, TheEnglishDotStopsOnItsLimitCircle) {
    for (int i = 0; i < 40; ++i) step_english_dot(p.ui, p.table, p.shot, -1, 0, true);
    EXPECT_NEAR(std::hypot(dot_x(), dot_y()), p.shot.engmax, 1e-9);
    EXPECT_LT(dot_x(), 0);
    const double left = p.ui.bluedot.left();
    read_english(p.ui, p.table, p.shot);
    EXPECT_NEAR(p.ui.bluedot.left(), left, 1e-9);  // the aiming tick finds nothing to pull back
}

TEST_F(PictureKeys, ArrowsStepTheCueBallAPixelOrABallAndHoldItOnTheCloth) {
    Image& q = current_qball(p.ui, p.table);
    const double left = q.left(), top = q.top();
    step_cue_ball(p.ui, p.table, 0, 1, false);
    EXPECT_EQ(q.top(), top + 15);
    step_cue_ball(p.ui, p.table, -1, 0, true);
    EXPECT_EQ(q.left(), left - p.table.balldiameter);
    for (int i = 0; i < 100; ++i) step_cue_ball(p.ui, p.table, -1, 0, true);
    EXPECT_DOUBLE_EQ(q.left() + p.table.ballradius, p.ui.Table.left() + p.table.ballradius + 30);  // the cloth's left limit
    EXPECT_EQ(cue_ball_place(p.ui, p.table).rfind("Cue ball: ", 0), 0u);
}

TEST_F(PictureKeys, TheCueBallStopsShortOfAnotherBall) {
    Image& q = current_qball(p.ui, p.table);
    // Put the cue ball on the 8-ball's row, then walk it right.
    p.ui.window.user_drop(q, p.table.b4x - 3000, p.table.b4y);
    for (int i = 0; i < 200; ++i) step_cue_ball(p.ui, p.table, 1, 0, false);
    const double x = q.left() + q.width() / 2;
    EXPECT_LT(x, p.table.b4x);
    EXPECT_GE(p.table.b4x - x, 1.05 * p.table.balldiameter);
    EXPECT_LT(p.table.b4x - x, 1.05 * p.table.balldiameter + 15);
}

TEST_F(PictureKeys, NothingMovesWhileThePicturesCannotBeDragged) {
    p.ui.shoot.click();
    const double dot = p.ui.bluedot.left(), cue = current_qball(p.ui, p.table).left();
    step_english_dot(p.ui, p.table, p.shot, 1, 0, true);
    step_cue_ball(p.ui, p.table, 1, 0, true);
    EXPECT_EQ(p.ui.bluedot.left(), dot);
    EXPECT_EQ(current_qball(p.ui, p.table).left(), cue);
}

TEST_F(PictureKeys, TheDotNamesItsPlaceFromTheCentre) {
    EXPECT_EQ(english_dot_place(p.ui), "English dot: 1 right of centre");  // 10 and 5 twips round to 1 and 0 pixels
    step_english_dot(p.ui, p.table, p.shot, -1, 0, false);
    EXPECT_EQ(english_dot_place(p.ui), "English dot: at centre");
    step_english_dot(p.ui, p.table, p.shot, 0, 1, false);
    EXPECT_EQ(english_dot_place(p.ui), "English dot: 1 below centre");
}

}  // namespace
}  // namespace qm
