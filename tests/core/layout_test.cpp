// The table layout on real screen sizes: the numbers of a 1024 x 768 screen,
// the proportions on other screens, and a second layout over the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "flow/layout.h"

namespace qm {
namespace {

constexpr double kEps = 1e-6;

// A window started as the program starts it; start-up lays it out once.
struct LaidOut : StartedGame {
    explicit LaidOut(Screen screen = Screen{}) : StartedGame(screen) {}
};

struct Placed {
    const char* name;
    double left, top, width, height;
};

// The room of a bar of buttons on the rail, from 0.55 of the width to two
// pixels before the right-hand corner pocket at its largest, in twips per
// share of the width: the top bar's shares add up to 0.521.
constexpr double kBarRoom = 614.4 + 14131.2 - 1485 / 2.0 - 30 - 8448;
constexpr double kBar = kBarRoom / 0.521;

// Every figure below follows from a 1024 x 768 screen at 15 twips per pixel.
const std::vector<Placed> k1024 = {
    {"Rail", 0, 0, 15360, 8294.4},
    {"bumpers", 460.8, 460.8, 14438.4, 7372.8},
    {"Table", 614.4, 614.4, 14131.2, 7065.6},
    {"movemouse", 6712.5, 3719.7, 1935, 855},
    // Sight marks: length 322.56, thickness 112.896, dx = dy = 1766.4.
    {"tic1", 2324.352, 46.08, 112.896, 322.56},
    {"tic4", 614.4 + 5 * 1766.4 - 56.448, 46.08, 112.896, 322.56},
    {"tic6", 614.4 + 7 * 1766.4 - 56.448, 46.08, 112.896, 322.56},
    {"tic7", 14991.36, 2324.352, 322.56, 112.896},
    {"tic9", 14991.36, 614.4 + 3 * 1766.4 - 56.448, 322.56, 112.896},
    {"tic10", 12866.304, 7879.68, 112.896, 322.56},
    {"tic13", 614.4 + 3 * 1766.4 - 112.896, 7879.68, 112.896, 322.56},
    {"tic15", 614.4 + 1766.4 - 112.896, 7879.68, 112.896, 322.56},
    {"tic16", 46.08, 5800.704, 322.56, 112.896},
    {"tic18", 46.08, 614.4 + 1766.4 - 112.896, 322.56, 112.896},
    // Top bar: height R + C - 60, from 0.55 of the width; its shares of the
    // width (0.521 in all) narrowed alike to end two pixels before the
    // top-right pocket at its largest, 1485 twips across.
    {"pocket_size", 8448, 0, 0.09 * kBar, 554.4},
    {"ball_size", 8448 + 0.09 * kBar, 0, 0.06 * kBar, 554.4},
    {"trail", 8448 + 0.15 * kBar, 0, 0.075 * kBar, 554.4},
    {"sound", 8448 + 0.225 * kBar, 0, 0.07 * kBar, 554.4},
    {"about", 8448 + 0.295 * kBar, 0, 0.07 * kBar, 554.4},
    {"selfplaymode", 8448 + 0.365 * kBar, 0, 0.096 * kBar, 554.4},
    {"quit", 8448 + 0.461 * kBar, 0, 0.06 * kBar, 554.4},
    {"Option1", 8448 + 0.15 * kBar, 554.4, 0.075 * kBar, 554.4},
    // "Best games" on the left half, two pixels past the top-left pocket at its largest.
    {"best_games", 614.4 + 1485 / 2.0 + 30, 0, 0.09 * 15360, 554.4},
    {"Option2", 8448 + 0.15 * kBar, 1108.8, 0.075 * kBar, 554.4},
    // The sound panel under "Sound": 150 pixels wide (more than 0.14 of the
    // width here), one button high per row.
    {"sound_beep", 8448 + 0.225 * kBar, 554.4, 2250, 554.4},
    {"sound_off", 8448 + 0.225 * kBar, 1663.2, 2250, 554.4},
    {"sound_mono", 8448 + 0.225 * kBar + 1125, 2217.6, 1125, 554.4},
    {"sound_volume", 8448 + 0.225 * kBar, 2772, 0.7 * 2250, 554.4},
    {"sound_ok", 8448 + 0.225 * kBar + 0.7 * 2250, 2772, 0.3 * 2250, 554.4},
    // The replay's bar on the bottom rail below the markers: it fits the same room unnarrowed.
    {"replay_pause", 8448, 7950, 0.07 * 15360, 344.4},
    {"replay_next", 8448 + 0.245 * 15360, 7950, 0.08 * 15360, 344.4},
    // Size panels: a quarter of the width by a twelfth of the height, under their buttons.
    {"pocket_maker", 8448 + 0.09 * kBar - 3840, 554.4, 3840, 960},
    {"pocket_default", 8448 + 0.09 * kBar - 3840, 1514.4, 2688, 614.4},
    {"pocket_maker_ok", 8448 + 0.09 * kBar - 1152, 1514.4, 1152, 614.4},
    {"ball_maker", 8448 + 0.09 * kBar, 554.4, 3840, 960},
    {"ball_default", 8448 + 0.09 * kBar, 1514.4, 2688, 614.4},
    {"ball_maker_ok", 8448 + 0.09 * kBar + 2688, 1514.4, 1152, 614.4},
    // English panel below the rail.
    {"Shape1", 0, 8294.4, 15360.0 / 7, 3225.6},
    {"Shape2", 0, 8294.4, 15360.0 / 7, 645.12},
    {"Shape3", 0, 9093.12, 15360.0 / 7, 2426.88},
    {"Shape4", 0, 8939.52, 15360.0 / 7, 153.6},
    {"shadow", 373.0285714285714, 9681.408, 1448.2285714285715, 289.6457142857143},
    {"english", 373.0285714285714, 8378.002285714285, 1448.2285714285715, 1448.2285714285715},
    // Shot bar.
    {"play", 4224, 8294.4, 6912, 1382.4},
    {"help", 15360.0 / 7, 8294.4, 2611.2, 460.8},
    {"restart", 15360.0 / 7 + 2611.2, 8294.4, 2611.2, 460.8},
    {"mulligan", 15360.0 / 7 + 2 * 2611.2, 8294.4, 2611.2, 460.8},
    {"change_target", 15360.0 / 7 + 3 * 2611.2, 8294.4, 2611.2, 460.8},
    {"qline", 15360.0 / 7, 8755.2, 5222.4, 1152},
    {"strength", 15360.0 / 7 + 5222.4, 8755.2, 5222.4, 1152},
    {"Label1", 15360.0 / 7, 9907.2, 5222.4, 1612.8},
    {"Label2", 15360.0 / 7 + 5222.4, 9907.2, 5222.4, 1612.8},
    {"shoot", 15360.0 / 7 + 4 * 2611.2, 8294.4, 15360 - (15360.0 / 7 + 4 * 2611.2), 806.4},
    // Centred panels and messages.
    {"replay", 5485.714285714286, 5299.2, 4388.571428571428, 960},
    {"selfplay", 5485.714285714286, 6259.2, 4388.571428571428, 960},
    {"about_text", 4042.5, 554.4, 7275, 2310},
    {"about_ok", 10590, 2148.3, 582, 392.7},
    {"poolhelp", 3412.5, 554.4, 8535, 3945},
    {"OK", 10411.2, 3789.3, 1280.25, 631.2},
    {"qball_hint", 4792.5, 4499.4, 5775, 1305},
    {"score2", 4792.5, 2880, 5775, 1215},
    {"score5", 4312.5, 2880, 6735, 1215},
    {"suddendeath", 4432.5, 2880, 6495, 1215},
    // Markers (270 twips square) beside the pockets.
    {"redball1", 344.4, 614.4, 270, 270},
    {"redball11", 614.4, 344.4, 270, 270},
    {"redball2", 7410, 344.4, 270, 270},
    {"redball21", 7680, 344.4, 270, 270},
    {"redball3", 14475.6, 344.4, 270, 270},
    {"redball31", 14745.6, 614.4, 270, 270},
    {"redball4", 14475.6, 7680, 270, 270},
    {"redball41", 14745.6, 7410, 270, 270},
    {"redball5", 7410, 7680, 270, 270},
    {"redball51", 7680, 7680, 270, 270},
    {"redball6", 344.4, 7410, 270, 270},
    {"redball61", 614.4, 7680, 270, 270},
};

TEST(Layout, PlacesEveryControlOfA1024By768Screen) {
    LaidOut w;
    for (const Placed& e : k1024) {
        SCOPED_TRACE(e.name);
        const Control* c = w.p.ui.window.find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->left(), e.left, kEps);
        EXPECT_NEAR(c->top(), e.top, kEps);
        EXPECT_NEAR(c->width(), e.width, kEps);
        EXPECT_NEAR(c->height(), e.height, kEps);
    }
}

TEST(Layout, SetsTheScreenFieldsRangesAndLinesOfA1024By768Screen) {
    LaidOut w;
    Pool& p = w.p;
    EXPECT_EQ(p.sizes.scx, 15360.0f);
    EXPECT_EQ(int(p.sizes.scy), 11520);
    EXPECT_NEAR(p.shot.engmax, 337.92, kEps);

    EXPECT_EQ(p.ui.strength.min(), 154);
    EXPECT_EQ(p.ui.strength.max(), 1997);
    EXPECT_EQ(p.ui.ball_maker.min(), 300);
    EXPECT_EQ(p.ui.ball_maker.max(), 495);
    EXPECT_EQ(p.ui.ball_maker.small_step(), 49);
    EXPECT_EQ(p.ui.ball_maker.large_step(), 49);
    EXPECT_EQ(p.ui.pocket_maker.min(), 900);
    EXPECT_EQ(p.ui.pocket_maker.max(), 1485);
    EXPECT_EQ(p.ui.pocket_maker.small_step(), 200);
    EXPECT_EQ(p.ui.pocket_maker.large_step(), 200);
    EXPECT_EQ(p.ui.qline.min(), 0);
    EXPECT_EQ(p.ui.qline.max(), 10000);

    // The top bar ends two pixels before the top-right pocket at its largest.
    EXPECT_NEAR(p.ui.quit.left() + p.ui.quit.width(), 614.4 + 14131.2 - 1485 / 2.0 - 30, 1e-6);

    EXPECT_EQ(p.ui.wiperline.rect(), (RectF{0, 0, 15360, 11520}));
    EXPECT_FALSE(p.ui.wiperline.visible());
    EXPECT_NEAR(p.ui.Line1.x1(), 0, kEps);
    EXPECT_NEAR(p.ui.Line1.y1(), 8939.52, kEps);
    EXPECT_NEAR(p.ui.Line1.x2(), 15360.0 / 7 - 25, kEps);
    EXPECT_NEAR(p.ui.Line1.y2(), 8939.52, kEps);
}

TEST(Layout, FourByThreeScreensGiveATwoToOneClothAndEvenlySpacedMarks) {
    for (const Screen s : {Screen{800, 600, 15}, Screen{1024, 768, 15}, Screen{1600, 1200, 15}, Screen{1024, 768, 12}}) {
        SCOPED_TRACE(s.width_px);
        LaidOut w(s);
        const Pool& p = w.p;
        EXPECT_NEAR(p.ui.Table.width(), 2 * p.ui.Table.height(), 1e-6);
        const double dx = p.ui.tic2.left() - p.ui.tic1.left();
        const double dy = p.ui.tic8.top() - p.ui.tic7.top();
        EXPECT_NEAR(dx, dy, 1e-6);
        EXPECT_NEAR(p.ui.tic3.left() - p.ui.tic2.left(), dx, 1e-6);
        EXPECT_NEAR(p.ui.tic5.left() - p.ui.tic4.left(), dx, 1e-6);
        // No mark at the middle of the long rails, where the side pockets stand.
        EXPECT_NEAR(p.ui.tic4.left() - p.ui.tic3.left(), 2 * dx, 1e-6);
        EXPECT_NEAR(p.ui.tic9.top() - p.ui.tic8.top(), dy, 1e-6);
    }
}

TEST(Layout, WiderScreensGiveAClothLongerThanTwoToOne) {
    LaidOut w(Screen{1280, 800, 15});
    EXPECT_NEAR(w.p.ui.Table.width(), 17664, kEps);
    EXPECT_NEAR(w.p.ui.Table.height(), 7104, kEps);
}

TEST(Layout, BottomAndLeftMarksSitHalfAThicknessLeftAndAboveTheCentredOnes) {
    LaidOut w;
    const Pool& p = w.p;
    const double thick = p.ui.tic1.width();
    // tic15 and tic1 stand at the first eighth, tic18 and tic7 at the first quarter.
    EXPECT_NEAR(p.ui.tic1.left() - p.ui.tic15.left(), thick / 2, kEps);
    EXPECT_NEAR(p.ui.tic7.top() - p.ui.tic18.top(), thick / 2, kEps);
    EXPECT_NEAR(p.ui.tic6.left() - p.ui.tic10.left(), thick / 2, kEps);
}

TEST(Layout, ASecondLayoutPlacesEverythingAtTheSameSpotsAndKeepsSliderValues) {
    LaidOut w;
    Pool& p = w.p;
    p.ui.ball_maker.set_value(447);
    p.ui.pocket_maker.set_value(1100);
    p.ui.strength.set_value(700);
    std::vector<RectF> before;
    for (const Control* c : p.ui.window.controls()) before.push_back(c->rect());
    const std::uint64_t repaints = p.ui.window.repaints();

    drawtable(p.ui, p.sizes, p.table, p.shot);

    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(p.ui.window.controls()[i]->rect(), before[i]) << p.ui.window.controls()[i]->name();
    EXPECT_EQ(p.ui.ball_maker.value(), 447);
    EXPECT_EQ(p.ui.pocket_maker.value(), 1100);
    EXPECT_EQ(p.ui.strength.value(), 700);
    // Nothing moved, so nothing on the window was repainted.
    EXPECT_EQ(p.ui.window.repaints(), repaints);
}

TEST(Layout, SliderRangesRoundThePictureWidthsOnAnyResolution) {
    // 1440 / 110 dots per inch: pictures of 20 and 33 pixels are 261.8 and 432 twips wide.
    LaidOut w(Screen{1024, 768, 1440.0 / 110});
    const Pool& p = w.p;
    EXPECT_EQ(p.ui.ball_maker.min(), 262);       // 261.818...
    EXPECT_EQ(p.ui.ball_maker.max(), 432);       // 432
    EXPECT_EQ(p.ui.pocket_maker.min(), 785);     // 785.45...
    EXPECT_EQ(p.ui.pocket_maker.max(), 1296);    // 1296
    EXPECT_EQ(p.ui.ball_maker.large_step(), 42);  // 42.5 goes to the even number
}

TEST(Layout, ScreenWidthIsHeldInSinglePrecisionAndHeightAsAWholeNumber) {
    // 1366 x 768 at 1440 / 110 dots per inch: 17882.18... x 10053.818... twips.
    LaidOut w(Screen{1366, 768, 1440.0 / 110});
    EXPECT_EQ(w.p.sizes.scx, static_cast<float>(1366 * 1440.0 / 110));
    EXPECT_EQ(int(w.p.sizes.scy), 10054);
    EXPECT_NEAR(w.p.ui.Rail.width(), double(w.p.sizes.scx), 0);
}

}  // namespace
}  // namespace qm
