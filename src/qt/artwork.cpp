/*
 * Paints the game's pictures, icon and drag cursors in memory, and supplies the words of the text
 * pictures. draw_picture() picks a painter by Picture value: the balls, markers and dot are set
 * pixel by pixel, while the About, help and hint pictures start as a filled sheet, are drawn over
 * with QPainter and get their frame last. Artwork calls these functions on the first request and
 * hands out references to what it stored. Fonts and QPixmap need a running QGuiApplication, so
 * text pictures, cursors and the window icon must be asked for after it exists.
 */
#include "qt/artwork.h"

#include <cmath>

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>

#include "qt/colour.h"
#include "state/colours.h"
#include "version.h"

namespace qm {
namespace {

const QColor kClothPicture(0, 191, 0);  // the cue-ball pictures' background, a shade off the cloth
const QColor kPaper = qcolour(kWhite);  // the white of the pictures
// Must stay above kRedLook, which copies it: constants in one source file are initialised from top
// to bottom.
const QColor kRed = qcolour(kRedBall.fill);

// The pictures' words, drawn into them and given to screen readers alike.
const char* const kAboutName = "Quillmere";
QString about_version() { return QString("Version %1").arg(kVersion); }
const char* const kHelpHeading = "How to prepare each shot.";
const char* const kHelpDot =
    "Click on the blue dot and drag it to a new location to put some topspin, bottomspin or sidespin on the qball. "
    "Keys: arrows move it a pixel, Shift+arrows five; on the cue ball a pixel, Shift+arrows a ball's width.";
// QString reads plain char strings as UTF-8, so the degree signs come out right only while the
// compiler's execution character set is UTF-8.
const char* const kHelpDirection =
    "Adjust the direction of the qball with this slider. Click on either side of the slider for large adjustments "
    "and click on the end arrows for small adjustments. Keys: arrows 0.11\u00b0, Page Up/Down 1.1\u00b0, "
    "Shift+Page Up/Down 11\u00b0.";
const char* const kHelpStrength =
    "Click on either side of this slider to adjust shot strength. Keys: arrows a fine step, Page Up/Down six, "
    "Shift+Page Up/Down sixty.";
const char* const kHintHeading = "Special Hint!";
const char* const kHint = "You can customize your shots by clicking and dragging the q-ball to a new position.";

// A ball in a picture: the painted ball's fill and point of light, a rim and
// a shaded band of the picture's own.
struct BallLook {
    // draw_ball() uses all four. draw_icon() outlines its two reds with shade but the other balls
    // with rim, so a change to these colours shows in the icon too.
    QColor face, rim, shade, spot;
};
// The values go to face, rim, shade and spot by position. The cue ball and the 8-ball use the
// table ball's outline colour as their rim; the red uses it as its shade and has a darker rim of
// its own.
const BallLook kCueLook{qcolour(kCueBall.fill), qcolour(kCueBall.outline), QColor(192, 192, 192), qcolour(kCueBall.light)};
const BallLook kRedLook{kRed, QColor(110, 0, 0), qcolour(kRedBall.outline), qcolour(kRedBall.light)};
const BallLook kEightLook{qcolour(kEightBall.fill), qcolour(kEightBall.outline), QColor(40, 40, 40),
                          qcolour(kEightBall.light)};

// A ball of radius r centred at (cx, cy), pixel by pixel so that the few
// colours stay pure: a one-pixel rim, a shaded band low on the right and a
// small point of light up and to the left.
void draw_ball(QImage& img, double cx, double cy, double r, const BallLook& c) {
    // The light sits 0.38 r left of and above the centre, about 0.54 r away along the diagonal, so
    // it stays well inside the rim. For a marker with r = 7.5 at (9, 9) that is (6.15, 6.15).
    const double sx = cx - 0.38 * r, sy = cy - 0.38 * r;  // point of light
    // The lower bound of 0.9 takes over below r = 5.3 or so, so that a small ball still shows a
    // point of light. A marker's r of 7.5 gives 1.275.
    const double spot = std::max(0.9, 0.17 * r);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Distances run from the pixel's middle, hence the 0.5: in an 18-pixel image centred
            // on 9, columns 8 and 9 lie at -0.5 and +0.5, which keeps the disc symmetric.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::hypot(dx, dy);
            // Pixels outside the ball are left as they were, so the caller must fill the image
            // first, with a background or with transparency.
            if (d > r) continue;
            QColor col = c.face;
            // The tests run from the outside in. With r = 7.5 the rim takes distances above 6.35
            // and the shade those above 4.9, but only where dx + dy exceeds 1.125, which is the
            // lower right side.
            if (d > r - 1.15)
                col = c.rim;
            else if (d > r - 2.6 && dx + dy > 0.15 * r)
                col = c.shade;
            // Tested last, so the light wins over whichever colour was chosen before.
            if (std::hypot(x + 0.5 - sx, y + 0.5 - sy) <= spot) col = c.spot;
            img.setPixelColor(x, y, col);
        }
}

QImage cue_ball(int px) {
    QImage img(px, px, QImage::Format_RGB32);
    img.fill(kClothPicture);
    // The quarter pixel off the radius keeps the ball just inside the image. At px = 17 the radius
    // is 8.25 and the outermost pixel middle in the centre row is 8 from the centre, so the rim
    // reaches the edge without being cut.
    draw_ball(img, px / 2.0, px / 2.0, px / 2.0 - 0.25, kCueLook);
    return img;
}

QImage marker(Picture p) {
    // Only the ball: the pocket or the band it lies on shows around it.
    QImage img(18, 18, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, and draw_ball() does not touch the pixels around
    // the ball, so without this fill they would show garbage.
    img.fill(Qt::transparent);
    switch (p) {
        case Picture::RedMarker:
            draw_ball(img, 9, 9, 7.5, kRedLook);
            break;
        case Picture::CueMarker:
            draw_ball(img, 9, 9, 7.5, kCueLook);
            break;
        default: {
            // draw_picture() sends three values here, so this branch serves EightMarker. The order
            // matters: ball, then white disc, then digit, each covering part of the one before.
            draw_ball(img, 9, 9, 7.5, kEightLook);
            // The white disc with its number, a 3 x 5 pixel "8".
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 18; ++x)
                    if (std::hypot(x + 0.5 - 9.5, y + 0.5 - 8.5) <= 4.3) img.setPixelColor(x, y, kPaper);
            const char* eight[] = {"###", "#.#", "###", "#.#", "###"};
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (eight[row][col] == '#') img.setPixelColor(8 + col, 6 + row, QColor(0, 0, 0));
            break;
        }
    }
    return img;
}

QImage blue_dot() {
    QImage img(13, 13, QImage::Format_RGB32);
    img.fill(kPaper);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            if (std::hypot(x + 0.5 - 6.5, y + 0.5 - 6.5) <= 6.6) img.setPixelColor(x, y, QColor(0, 128, 255));
    return img;
}

QFont sans(int pixels, bool bold) {
    QFont f;
    // Families are tried in this order, and the style hint guides the choice if none is installed.
    // The size is in pixels, not points, because the layouts are fixed in pixels and must not
    // change with the screen's resolution.
    f.setFamilies({"DejaVu Sans", "Noto Sans", "Liberation Sans", "Nimbus Sans"});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A flowing script for the game's name; a bold italic serif where none is installed.
QFont script(int pixels) {
    QFont f;
    f.setFamilies({"Z003", "URW Chancery L", "TeX Gyre Chorus"});
    f.setStyleHint(QFont::Cursive);
    f.setPixelSize(pixels);
    f.setItalic(true);
    // QFont keeps the names that were asked for; QFontInfo tells which family was really matched,
    // and that is how a missing script font is noticed.
    const QString got = QFontInfo(f).family();
    if (!got.contains("Z003") && !got.contains("Chancery") && !got.contains("Chorus")) {
        f.setFamilies({"DejaVu Serif", "Noto Serif", "Liberation Serif"});
        f.setStyleHint(QFont::Serif);
        f.setBold(true);
        // The serif is set smaller so that the name still fits its box: 78 becomes 312 / 5 = 62.
        // Multiplying first matters, since 4 / 5 alone is 0 in integers.
        f.setPixelSize(pixels * 4 / 5);
    }
    return f;
}

// The sunken two-pixel frame around the panels.
void frame(QPainter& g, int w, int h) {
    // Draws one ring, `inset` pixels in from the border. Dark above and light below make the panel
    // look sunken. The lower right lines come second and so own the two corners they share with
    // the upper left ones. Callers keep antialiasing off here, or these one-pixel lines would blur
    // over two.
    auto edge = [&](int inset, QColor top_left, QColor bottom_right) {
        g.setPen(top_left);
        g.drawLine(inset, inset, w - 1 - inset, inset);
        g.drawLine(inset, inset, inset, h - 1 - inset);
        g.setPen(bottom_right);
        g.drawLine(inset, h - 1 - inset, w - 1 - inset, h - 1 - inset);
        g.drawLine(w - 1 - inset, inset, w - 1 - inset, h - 1 - inset);
    };
    edge(0, QColor(128, 128, 128), kPaper);
    edge(1, QColor(64, 64, 64), QColor(212, 212, 212));
}

QImage framed(Picture p, QColor back) {
    // Gives only the blank sheet at the picture's size. The caller draws on it and calls frame()
    // last, so that no drawing covers the edge.
    const PixelSize s = picture_pixels(p);
    QImage img(s.width, s.height, QImage::Format_RGB32);
    img.fill(back);
    return img;
}

QImage about() {
    QImage img = framed(Picture::About, kPaper);
    const int w = img.width(), h = img.height();
    {
        // A cue ball and an 8-ball rolling towards each other above the name.
        QImage balls(w, h, QImage::Format_ARGB32_Premultiplied);
        balls.fill(Qt::transparent);
        QImage cue(17, 17, QImage::Format_ARGB32_Premultiplied), red(17, 17, QImage::Format_ARGB32_Premultiplied),
            eight(17, 17, QImage::Format_ARGB32_Premultiplied);
        for (QImage* i : {&cue, &red, &eight}) i->fill(Qt::transparent);
        draw_ball(cue, 8.5, 8.5, 8, kCueLook);
        draw_ball(red, 8.5, 8.5, 8, kRedLook);
        draw_ball(eight, 8.5, 8.5, 8, kEightLook);
        // The enclosing braces end this painter before the next one opens on img: a QImage can
        // have only one active painter at a time.
        QPainter g(&img);
        g.drawImage(24, 16, cue);
        g.drawImage(w - 120, 16, red);
        g.drawImage(w - 100, 16, red);
        g.drawImage(w - 80, 16, eight);
    }
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    // A dotted path from the cue ball to the others.
    g.setPen(QPen(QColor(0, 150, 0), 1.5, Qt::DotLine));
    // Runs at the balls' middle height, 16 + 8.5 = 24.5. It starts 5 pixels right of the cue ball,
    // which ends at 41, and stops 6 short of the first red at w - 120.
    g.drawLine(QPointF(46, 24.5), QPointF(w - 126, 24.5));

    g.setPen(kRed);
    g.setFont(script(78));
    // The box runs from 10 to w - 60, so the name is centred 25 pixels left of the picture's
    // middle. The version line below uses the same left edge and width to stay lined up with it.
    const QRect name(10, 26, w - 70, 84);
    g.drawText(name, Qt::AlignCenter, kAboutName);
    // A flourish under the name.
    QPainterPath swash;
    // The curve keeps to the strip between the name's box, which ends at 110, and the version's,
    // which starts at 118. Its x values scale with the width, but its y values are fixed.
    swash.moveTo(w * 0.2, 112);
    swash.cubicTo(w * 0.35, 104, w * 0.55, 120, w * 0.72, 108);
    g.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    g.drawPath(swash);

    g.setPen(QColor(60, 60, 60));
    g.setFont(sans(14, true));
    g.drawText(QRect(10, 118, w - 70, 24), Qt::AlignCenter, about_version());
    g.setRenderHint(QPainter::Antialiasing, false);
    frame(g, w, h);
    return img;
}

// A horizontal scroll bar as the shot bar shows it, thumb at `at` (0 .. 1).
void scroll_bar(QPainter& g, QRect r, double at) {
    const QColor face(212, 208, 200), track(236, 233, 226), dark(128, 128, 128);
    g.fillRect(r, track);
    // Light top and left edges and dark lower right ones make a button stand out, the reverse of
    // frame(). QRect's corners are the last pixels inside it, so the lines stay within the button.
    auto raised = [&](QRect b) {
        g.fillRect(b, face);
        g.setPen(kPaper);
        g.drawLine(b.topLeft(), b.topRight());
        g.drawLine(b.topLeft(), b.bottomLeft());
        g.setPen(dark);
        g.drawLine(b.bottomLeft(), b.bottomRight());
        g.drawLine(b.topRight(), b.bottomRight());
    };
    const int a = r.height();
    // QRect::right() is left + width - 1, hence the + 1 that makes this button end exactly at the
    // bar's edge.
    const QRect left(r.left(), r.top(), a, a), right(r.right() - a + 1, r.top(), a, a);
    raised(left);
    raised(right);
    // The thumb's travel is the width less two arrow buttons and the thumb itself, all `a` wide. A
    // bar of 176 x 17 leaves 125, so 0.62 puts the thumb int(77.5) = 77 past the left button, and
    // 1 puts it flush against the right one. Values outside 0 .. 1 are not clamped.
    const int span = r.width() - 3 * a;
    raised(QRect(r.left() + a + int(at * span), r.top(), a, a));
    // Arrow heads.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 0, 0));
    const double cy = r.top() + a / 2.0;
    const double lx = left.left() + a / 2.0, rx = right.left() + a / 2.0;
    g.drawPolygon(QPolygonF({QPointF(lx - 3, cy), QPointF(lx + 2, cy - 4.5), QPointF(lx + 2, cy + 4.5)}));
    g.drawPolygon(QPolygonF({QPointF(rx + 3, cy), QPointF(rx - 2, cy - 4.5), QPointF(rx - 2, cy + 4.5)}));
    // caption_box() follows on the same painter and outlines its box with drawRect(), which also
    // fills with the current brush. Left black, it would cover the grey.
    g.setBrush(Qt::NoBrush);
}

void caption_box(QPainter& g, QRect r, const QString& text) {
    g.fillRect(r, qcolour(kFormGrey));
    g.setPen(QColor(0, 0, 0));
    // A one-pixel outline drawn by drawRect() reaches one pixel past the given width and height,
    // so the rectangle is shrunk to keep the border inside r.
    g.drawRect(r.adjusted(0, 0, -1, -1));
    g.setFont(sans(11, true));
    g.drawText(r, Qt::AlignCenter, text);
}

// The english panel in small: sky, cushion, cloth, the ball seen from the side, the dot and the cue.
void english_panel(QPainter& g, QRect r) {
    // Integer shares of the height: 74 gives a sky of 14, then the band of 9, and the cloth takes
    // the remaining 51, so no gap is left by rounding.
    const int sky = r.height() * 2 / 10, band = 9;
    g.fillRect(QRect(r.left(), r.top(), r.width(), sky), QColor(128, 255, 255));
    g.fillRect(QRect(r.left(), r.top() + sky, r.width(), band), qcolour(kCushion));
    g.fillRect(QRect(r.left(), r.top() + sky + band, r.width(), r.height() - sky - band), qcolour(kCloth));
    g.setPen(QPen(QColor(128, 0, 0), 2));
    g.drawLine(r.left(), r.top() + sky, r.right() - 6, r.top() + sky);
    const int d = 50;
    const QRect ball(r.center().x() - d / 2, r.top() + 14, d, d);
    g.setPen(Qt::NoPen);
    g.setBrush(qcolour(kCushion));
    // Drawn before the ball, which covers its upper part, so only the rest shows below as a
    // shadow. It is 4 pixels wider than the ball on each side.
    g.drawEllipse(QRect(ball.left() - 4, ball.bottom() - 5, d + 8, 11));
    g.setBrush(kPaper);
    g.setPen(QPen(QColor(192, 192, 192), 2));
    g.drawEllipse(ball);
    const QPointF dot(ball.center().x() + 9, ball.center().y() - 8);
    g.setPen(Qt::NoPen);
    // The same blue as in blue_dot(), so the help shows the dot as the player sees it.
    g.setBrush(QColor(0, 128, 255));
    g.drawEllipse(dot, 4.5, 4.5);
    g.setBrush(Qt::NoBrush);
    // The cue is two thick strokes that leave one point just under the dot and end 14 pixels apart
    // at the panel's bottom, so it seems to widen towards the viewer. The flat caps keep the ends
    // from running past that edge.
    const QPointF start(dot.x(), dot.y() + 6);
    g.setPen(QPen(QColor(128, 128, 0), 5, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(start, QPointF(start.x() - 7, r.bottom() + 1));
    g.setPen(QPen(QColor(192, 192, 0), 5, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(start, QPointF(start.x() + 7, r.bottom() + 1));
    g.setPen(QPen(QColor(0, 0, 0), 2));
    // Comes after the cue so that the border covers its lower ends. The pen is 2 wide and centred
    // on its line, so an inset of 1 keeps the stroke exactly within r.
    g.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    // An arrow that shows the dot being dragged.
    g.setPen(QPen(QColor(200, 0, 0), 1.5));
    const QPointF from(dot.x() + 30, dot.y() - 2), to(dot.x() + 8, dot.y());
    g.drawLine(from, to);
    g.drawLine(to, to + QPointF(5, -4));
    g.drawLine(to, to + QPointF(5, 4));
}

void column_text(QPainter& g, QRect r, const QString& text) {
    g.setPen(QColor(0, 0, 0));
    g.setFont(sans(11, false));
    g.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

QImage help() {
    QImage img = framed(Picture::Help, QColor(255, 253, 238));
    const int w = img.width(), h = img.height();
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(kRed);
    g.setFont(sans(24, true));
    g.drawText(QRect(2, 6, w - 4, 34), Qt::AlignCenter, kHelpHeading);

    // Three fixed columns share the width with four equal gaps, inside the frame's 2 pixels on
    // each side. A width of 600, for instance, would give (600 - 4 - 528) / 4 = 17 and columns at
    // 19, 212 and 405. Any remainder goes to the right margin, and below 532 pixels the columns no
    // longer fit.
    const int top = 46, col = 176, gap = (w - 4 - 3 * col) / 4;
    const QRect c0(2 + gap, top, col, 74), c1(2 + 2 * gap + col, top, col, 74), c2(2 + 3 * gap + 2 * col, top, col, 74);
    g.setRenderHint(QPainter::Antialiasing, true);
    english_panel(g, QRect(c0.left() + 18, c0.top(), col - 36, c0.height()));

    // scroll_bar() and caption_box() draw on whole pixels and need hard edges, so smoothing is off
    // for them and back on afterwards.
    g.setRenderHint(QPainter::Antialiasing, false);
    scroll_bar(g, QRect(c1.left(), c1.top() + 20, col, 17), 0.62);
    // The bar starts at 20 and is 17 high, so an offset of 37 sets the caption directly beneath
    // it. Change these numbers together.
    caption_box(g, QRect(c1.left(), c1.top() + 37, col, 22), QStringLiteral("Q - ball     Direction"));
    scroll_bar(g, QRect(c2.left(), c2.top() + 20, col, 17), 0.35);
    caption_box(g, QRect(c2.left(), c2.top() + 37, col, 22), QStringLiteral("-  Shot Strength  +"));
    g.setRenderHint(QPainter::Antialiasing, true);

    // The pictures above are 74 high, which leaves 8 pixels between them and the text.
    const int text_top = top + 82;
    column_text(g, QRect(c0.left(), text_top, col, h - text_top - 6), kHelpDot);
    column_text(g, QRect(c1.left(), text_top, col, h - text_top - 6), kHelpDirection);
    column_text(g, QRect(c2.left(), text_top, col, h - text_top - 6), kHelpStrength);
    // Thin rules between the columns.
    g.setPen(QPen(QColor(220, 200, 170), 1));
    g.drawLine(QPointF(c1.left() - gap / 2.0, top), QPointF(c1.left() - gap / 2.0, h - 14));
    g.drawLine(QPointF(c2.left() - gap / 2.0, top), QPointF(c2.left() - gap / 2.0, h * 0.8));
    g.setRenderHint(QPainter::Antialiasing, false);
    frame(g, w, h);
    return img;
}

QImage hint() {
    QImage img = framed(Picture::Hint, QColor(192, 0, 0));
    const int w = img.width(), h = img.height();
    {
        // The cue ball with the hand's path to its new place.
        QImage ball(21, 21, QImage::Format_ARGB32_Premultiplied);
        ball.fill(Qt::transparent);
        draw_ball(ball, 10.5, 10.5, 10, kCueLook);
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(kPaper, 1.5, Qt::DashLine));
        g.drawLine(QPointF(22, 58), QPointF(46, 30));
        g.setPen(QPen(kPaper, 1.5));
        g.drawLine(QPointF(46, 30), QPointF(40, 31));
        g.drawLine(QPointF(46, 30), QPointF(45, 36));
        // Pasted after the dashed line, whose start at (22, 58) lies inside the ball's disc, so
        // the path seems to come out from behind it.
        g.drawImage(8, 54, ball);
        g.setPen(QPen(QColor(255, 255, 255, 150), 1, Qt::DotLine));
        // The ball's new place has the same radius of 10 as the ball. The arrow's tip at (46, 30)
        // is 6 and 8 away from this centre, so it just touches the circle. The circle ends at x =
        // 62, clear of the text at 70.
        g.drawEllipse(QPointF(52, 22), 10, 10);
    }
    // Antialiasing is not switched on for this second painter, so frame() can be called at the end
    // without turning it off.
    QPainter g(&img);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(kPaper);
    g.setFont(sans(19, true));
    g.drawText(QRect(70, 6, w - 80, 26), Qt::AlignLeft | Qt::AlignVCenter, kHintHeading);
    g.setFont(sans(13, false));
    g.drawText(QRect(70, 34, w - 80, h - 38), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kHint);
    frame(g, w, h);
    return img;
}

}  // namespace

QImage draw_picture(Picture p) {
    // There is no default label, so a compiler that checks enum switches can point out a new
    // Picture that has no case. None falls through to the null image.
    switch (p) {
        case Picture::QBall1:
        case Picture::QBall2:
        case Picture::QBall3:
        case Picture::QBall4:
        // The five sizes differ only in what picture_pixels() returns. The width alone is used, so
        // the result is square.
        case Picture::QBall5: return cue_ball(picture_pixels(p).width);
        case Picture::RedMarker:
        case Picture::CueMarker:
        case Picture::EightMarker: return marker(p);
        case Picture::BlueDot: return blue_dot();
        case Picture::About: return about();
        case Picture::Help: return help();
        case Picture::Hint: return hint();
        case Picture::None: break;
    }
    return {};
}

QString picture_name(Picture p) {
    switch (p) {
        case Picture::About: return QString("About %1").arg(kAboutName);
        // Drops the closing mark, so "How to prepare each shot." loses its full stop. A heading
        // reworded to end without one would lose a letter, here and in the hint.
        case Picture::Help: return QString(kHelpHeading).chopped(1);
        case Picture::Hint: return QString(kHintHeading).chopped(1);
        default: return {};
    }
}

QString picture_text(Picture p) {
    switch (p) {
        case Picture::About: return QString("%1, %2.").arg(kAboutName, about_version());
        case Picture::Help:
            // Giving arg() all four strings at once fills the places in a single pass, so a per
            // cent sign and digit inside one of the texts would not be taken for a place to fill.
            return QString("%1 Beside a picture of the english panel: %2 Beside a picture of the direction slider: %3 "
                           "Beside a picture of the strength slider: %4")
                .arg(kHelpHeading, kHelpDot, kHelpDirection, kHelpStrength);
        case Picture::Hint: return QString("%1 %2").arg(kHintHeading, kHint);
        default: return {};
    }
}

QImage draw_icon(int size) {
    // The table from above, drawn on a 128-unit square: rail, cushions, cloth,
    // six pockets, the cue ball, the 8-ball and the two reds.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // From here on the coordinates are units of the 128 square. At size 64 the factor is 0.5, so a
    // ball of radius 9 comes out 4.5 pixels in radius.
    g.scale(size / 128.0, size / 128.0);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(128, 64, 0));
    // The three rectangles are nested and painted from the outside in, each covering the middle of
    // the last: what stays visible is 8 units of rail and 4 of cushion.
    g.drawRoundedRect(QRectF(4, 20, 120, 88), 10, 10);
    g.setBrush(qcolour(kCushion));
    g.drawRoundedRect(QRectF(12, 28, 104, 72), 3, 3);
    g.setBrush(qcolour(kCloth));
    g.drawRect(QRectF(16, 32, 96, 64));
    g.setBrush(QColor(0, 0, 0));
    // Each entry is x, y and radius. The middle pockets are smaller and sit one unit further out
    // than the corner ones, at 31 and 97 instead of 32 and 96.
    for (const auto& [x, y, r] : {std::array{16.0, 32.0, 7.0}, {64.0, 31.0, 6.0}, {112.0, 32.0, 7.0},
                                  {16.0, 96.0, 7.0}, {64.0, 97.0, 6.0}, {112.0, 96.0, 7.0}})
        g.drawEllipse(QPointF(x, y), r, r);
    auto ball = [&](double x, double y, QColor face, QColor rim, QColor light) {
        // A ball whose rim equals its face gets no outline, as a stroke of 1.5 would only make it
        // look larger than the others.
        g.setPen(rim == face ? QPen(Qt::NoPen) : QPen(rim, 1.5));
        g.setBrush(face);
        g.drawEllipse(QPointF(x, y), 9, 9);
        g.setPen(Qt::NoPen);
        g.setBrush(light);
        g.drawEllipse(QPointF(x - 3, y - 3), 2.5, 2.5);
    };
    ball(40, 64, kCueLook.face, kCueLook.rim, kCueLook.spot);
    ball(84, 64, kEightLook.face, kEightLook.rim, kEightLook.spot);
    ball(100, 54, kRed, kRedLook.shade, kRedLook.spot);
    ball(100, 74, kRed, kRedLook.shade, kRedLook.spot);
    return img;
}

QIcon draw_window_icon() {
    // Title bars and task bars want small sizes; menus and launchers take the
    // installed icon theme's larger ones through the desktop entry.
    QIcon icon;
    // Each size is drawn on its own instead of being shrunk from one bitmap, which keeps the edges
    // crisp. QIcon then picks the best match for the place it is shown in.
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(draw_icon(size)));
    return icon;
}

QImage draw_ball_cursor() {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(96, 96, 96), 1));
    g.setBrush(kPaper);
    // The middle (16, 16) is also the hot spot that drag_cursor() sets, so the two must move
    // together.
    g.drawEllipse(QPointF(16, 16), 7, 7);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(235, 235, 235));
    g.drawEllipse(QPointF(17.5, 17.5), 4, 4);
    g.setBrush(kPaper);
    g.drawEllipse(QPointF(14, 14), 2.5, 2.5);
    return img;
}

QImage draw_dot_cursor() {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(220, 0, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // Eight rays at steps of 45 degrees, from 7 to 13 pixels out, which leaves a clear ring
        // around the dot of radius 4. The second ray runs from about (20.9, 20.9) to (25.2, 25.2).
        // The round caps add 0.8, still inside the 32-pixel image.
        const double a = i * 3.14159265358979 / 4;
        g.drawLine(QPointF(16 + 7 * std::cos(a), 16 + 7 * std::sin(a)),
                   QPointF(16 + 13 * std::cos(a), 16 + 13 * std::sin(a)));
    }
    g.setPen(QPen(QColor(120, 0, 0), 1));
    g.setBrush(QColor(230, 0, 0));
    g.drawEllipse(QPointF(16, 16), 4, 4);
    return img;
}

const QImage& Artwork::picture(Picture p) {
    // The enum value is the index, and the array's length comes from Hint, so Hint must remain the
    // highest value. The array never moves its elements, so the returned reference holds as long
    // as this Artwork does.
    QImage& img = pictures_[static_cast<int>(p)];
    // A null image means not drawn yet. None is left null, and callers get that empty image back.
    if (img.isNull() && p != Picture::None) img = draw_picture(p);
    return img;
}

const QCursor& Artwork::drag_cursor(Picture dragged) {
    // BlueDot alone gets the rayed cursor; any other picture gets the ball. The optionals mark
    // what has been made, since a QCursor has no null state to test, and they put off creating a
    // QPixmap until a drag cursor is first needed.
    if (dragged == Picture::BlueDot) {
        if (!dot_cursor_) dot_cursor_ = QCursor(QPixmap::fromImage(draw_dot_cursor()), 16, 16);
        return *dot_cursor_;
    }
    if (!ball_cursor_) ball_cursor_ = QCursor(QPixmap::fromImage(draw_ball_cursor()), 16, 16);
    return *ball_cursor_;
}

}  // namespace qm
