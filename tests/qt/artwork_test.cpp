/*
 * Draws each picture, cursor and icon in memory and samples pixels of the result, so size, shape
 * and colour are pinned without stored reference images. Single points are compared where a
 * position must have one exact colour, while count() tallies a colour over a whole image where
 * only its amount matters. The parameterized suite holds the drawn sizes against picture_pixels,
 * and the tests after it look at the contents. Each test draws what it needs, so they may run in
 * any order.
 */
#include <gtest/gtest.h>

#include "qt/artwork.h"

namespace qm {
namespace {

// The name becomes the last part of the test's name, so it must be unique in the list and hold
// only letters, digits and underscores, as GoogleTest demands.
struct PictureCase {
    const char* name;
    Picture picture;
};

class EveryPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(EveryPicture, IsDrawnAtTheExactPixelSizeTheLayoutReads) {
    const PixelSize want = picture_pixels(GetParam().picture);
    const QImage img = draw_picture(GetParam().picture);
    EXPECT_EQ(img.width(), want.width);
    EXPECT_EQ(img.height(), want.height);
}

// Only the pictures listed here have their size checked; a new one needs its own row.
INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture,
                         ::testing::Values(PictureCase{"qball1", Picture::QBall1}, PictureCase{"qball2", Picture::QBall2},
                                           PictureCase{"qball3", Picture::QBall3}, PictureCase{"qball4", Picture::QBall4},
                                           PictureCase{"qball5", Picture::QBall5},
                                           PictureCase{"red_marker", Picture::RedMarker},
                                           PictureCase{"cue_marker", Picture::CueMarker},
                                           PictureCase{"eight_marker", Picture::EightMarker},
                                           PictureCase{"blue_dot", Picture::BlueDot}, PictureCase{"about", Picture::About},
                                           PictureCase{"help", Picture::Help}, PictureCase{"hint", Picture::Hint}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alpha is left out of the comparison, because rgb() gives an opaque value: a clear pixel whose
// stored colour is black counts as black. Only exact matches count, so blended edge pixels do not.
int count(const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).rgb() == c.rgb()) ++n;
    return n;
}

TEST(CueBallPictures, StandOnClothGreenWithAGreyRimAWhitePointOfLightUpLeftAndAPaleFace) {
    for (Picture p : {Picture::QBall1, Picture::QBall2, Picture::QBall3, Picture::QBall4, Picture::QBall5}) {
        const QImage img = draw_picture(p);
        // The width serves for both axes below, which holds because these pictures are square.
        const int n = img.width();
        SCOPED_TRACE(n);
        for (QPoint corner : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
            EXPECT_EQ(img.pixelColor(corner), QColor(0, 191, 0));
        EXPECT_EQ(img.pixelColor(n / 2, n / 2), QColor(230, 230, 230));
        // The middle of the top row belongs to the rim, so the ball must reach the picture's edge.
        EXPECT_EQ(img.pixelColor(n / 2, 0), QColor(128, 128, 128));
        EXPECT_GT(count(img, QColor(192, 192, 192)), 0);
        int white_up_left = 0;
        for (int y = 0; y < n / 2; ++y)
            for (int x = 0; x < n / 2; ++x) white_up_left += img.pixelColor(x, y) == QColor(255, 255, 255);
        EXPECT_GT(white_up_left, 0);
        // The bound is a twentieth of the whole picture: at a side of 40 it is 1600 / 20 = 80, so
        // at most 79 of the 400 pixels in the upper left quarter may be white.
        EXPECT_LT(white_up_left, n * n / 20);  // a few pixels, not a patch
    }
}

TEST(MarkerPictures, AreBallsWithNothingAroundThem) {
    struct Case {
        Picture picture;
        QColor face;
    } cases[] = {{Picture::RedMarker, QColor(200, 0, 0)},
                 {Picture::CueMarker, QColor(230, 230, 230)},
                 {Picture::EightMarker, QColor(0, 0, 0)}};
    for (const Case& c : cases) {
        const QImage img = draw_picture(c.picture);
        // 17 is the last index of an 18-pixel side, and (9, 9) below is next to its centre.
        for (QPoint corner : {QPoint(0, 0), QPoint(17, 0), QPoint(0, 17), QPoint(17, 17)})
            EXPECT_EQ(img.pixelColor(corner).alpha(), 0);  // the pocket shows through
        EXPECT_EQ(img.pixelColor(9, 9).alpha(), 255);
        EXPECT_GT(count(img, c.face), 40);
    }
    // The 8-ball carries its white disc.
    EXPECT_GT(count(draw_picture(Picture::EightMarker), QColor(255, 255, 255)), 20);
}

TEST(BlueDotPicture, IsABlueDiscWithWhiteCorners) {
    const QImage img = draw_picture(Picture::BlueDot);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(12, 12), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(6, 6), QColor(0, 128, 255));
    // The middle of the top row is already blue while the corners are white, so the disc touches
    // the edge.
    EXPECT_EQ(img.pixelColor(6, 0), QColor(0, 128, 255));
}

TEST(PanelPictures, CarryTheirColoursAndTexts) {
    const QImage about = draw_picture(Picture::About);
    EXPECT_GT(count(about, QColor(255, 255, 255)), about.width() * about.height() / 2);  // white ground
    EXPECT_GT(count(about, QColor(200, 0, 0)), 300);                                     // the red name

    const QImage hint = draw_picture(Picture::Hint);
    EXPECT_GT(count(hint, QColor(192, 0, 0)), hint.width() * hint.height() / 2);  // red ground
    EXPECT_GT(count(hint, QColor(255, 255, 255)), 200);                           // white text

    const QImage help = draw_picture(Picture::Help);
    EXPECT_GT(count(help, QColor(200, 0, 0)), 300);  // the red heading
    EXPECT_GT(count(help, QColor(0, 128, 255)), 10);  // the dot in the english panel
}

TEST(Artwork, DrawsEachPictureOnceAndKeepsIt) {
    Artwork art;
    const QImage& a = art.picture(Picture::Help);
    const QImage& b = art.picture(Picture::Help);
    // Equal addresses show that both calls refer to one stored image. The cache key would change
    // if that image were drawn on again, so the second call left its pixels alone.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
}

TEST(DragCursors, AreABallAndARedDotWithTransparentSurroundings) {
    const QImage ball = draw_ball_cursor(), dot = draw_dot_cursor();
    EXPECT_EQ(ball.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(dot.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(ball.pixelColor(16, 16).red(), ball.pixelColor(16, 16).blue());  // white-grey centre
    EXPECT_GT(dot.pixelColor(16, 16).red(), 200);
    EXPECT_LT(dot.pixelColor(16, 16).green(), 40);
}

TEST(WindowIcon, IsTheTableSeenFromAboveAtTheSizesTitleAndTaskBarsAskFor) {
    const QIcon icon = draw_window_icon();
    ASSERT_FALSE(icon.isNull());
    // QIcon may hand back a pixmap smaller than asked for, so an equal size shows that the icon
    // can fill each of these.
    for (int size : {16, 24, 32, 48, 64})
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
    // On a 128-unit square: rail, cushion, cloth, a corner pocket, the cue ball, a red; empty corners.
    const QImage img = draw_icon(256);
    // Two pixels to a unit, as 256 / 128 = 2: the rail at (8, 64) is read from pixel (16, 128).
    auto at = [&](double x, double y) { return img.pixelColor(int(x * 2), int(y * 2)); };
    EXPECT_EQ(at(8, 64), QColor(128, 64, 0));
    EXPECT_EQ(at(40, 30), QColor(0, 128, 0));
    EXPECT_EQ(at(30, 80), QColor(0, 192, 0));
    EXPECT_EQ(at(14, 34), QColor(0, 0, 0));
    EXPECT_EQ(at(40, 66), QColor(230, 230, 230));
    EXPECT_EQ(at(102, 76), QColor(200, 0, 0));
    EXPECT_EQ(img.pixelColor(2, 2).alpha(), 0);
    // These last two points are plain pixels, not units. The lower one is (64, 125) in units: the
    // table stops short of the bottom edge.
    EXPECT_EQ(img.pixelColor(128, 250).alpha(), 0);
}

}  // namespace
}  // namespace qm
