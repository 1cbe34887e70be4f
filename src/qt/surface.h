// The window's surface drawn from the window model alone: the graphic
// elements (shapes, lines, images, labels) in stacking order, then the painted
// circles that still show there, each cut where later repaints reached it.
// Nothing is kept between paints but the model and the last few balls drawn,
// as they were drawn; any area can be drawn again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QImage>
#include <QRegion>

#include "qt/artwork.h"
#include "ui/window.h"

namespace qm {

class Surface {
public:
    // `size_px` is the whole drawing area in layout pixels; `dpi` the screen's
    // logical dots per inch, so that label fonts match the widgets' fonts.
    Surface(Window& window, Artwork& artwork, QSize size_px, double dpi);

    // The drawing area in layout pixels (twips over the window's twips per pixel).
    QRect rect() const { return QRect(QPoint(0, 0), size_); }

    // Pixel rectangle of a twips rectangle: edges rounded to the nearest pixel.
    QRect pixels(const RectF& r) const;
    // The pixels a repaint of `r` may touch, a pixel wider on each side.
    QRect repaint_pixels(const RectF& r) const;
    // The pixels a shown element may cover.
    QRect extent_pixels(const Control& c) const;

    // Device pixels per layout pixel: the density the surface is drawn at.
    qreal scale() const { return scale_; }
    void set_scale(qreal device_pixels_per_pixel) { scale_ = device_pixels_per_pixel; }

    // The pixels a painted circle may touch.
    QRect circle_box(const Circle& c) const;
    // An area of the surface (layout pixels) drawn into an opaque image at
    // device pixels, whose device pixel ratio is `scale()`.
    // `device_origin`, if given, is where the image starts on the whole surface.
    QImage render(const QRect& area, QPoint* device_origin = nullptr) const;
    // Draws an area straight onto `g`, whose device is the window's own opaque
    // buffer and whose transform maps layout pixels onto it, moved by whole
    // device pixels. False, with nothing drawn, where that would not give
    // `render`'s pixels: a circle showing there reaches off the device.
    bool draw_onto(QPainter& g, const QRect& area) const;

private:
    // A circle drawn at device pixels from the corner of its box, and the
    // device pixels it covers, made when an exclusive-or line crosses it.
    struct Drawn {
        Circle circle;
        QRect whole;
        qreal scale = 1;
        double twips_per_pixel = 0;
        QPoint origin;  // where the image starts on the surface, device pixels
        QImage ball;
        QRegion covered;
        bool covered_made = false;
        std::uint64_t used = 0;
    };
    // A circle's pixels as drawn from the corner of its box, as runs of its
    // fill or its outline along each row, written straight into the image
    // being drawn on in the circle's colours. A ball rolling through its own
    // trail crosses the same few dozen rings paint after paint, and a ball
    // erased leaves a ring of its own shape: each shape is drawn by the
    // painter once.
    struct Stamp {
        struct Run {
            std::int16_t y, from, to;  // device pixels from the box's corner, `to` included
            bool outline;
        };
        std::vector<Run> runs;
        std::uint64_t used = 0;
    };
    // What a circle's pixels depend on: its place and size, not its colours.
    struct StampKey {
        double x, y, radius;
        qreal scale;
        double twips_per_pixel;
        bool operator==(const StampKey&) const = default;
    };
    struct StampHash {
        std::size_t operator()(const StampKey& k) const;
    };
    // The device pixels an area of the surface covers.
    QRect device_pixels(const QRect& area) const;
    // The device pixels of a circle's box, from which its picture is drawn.
    QRect device_box(const QRect& whole) const;
    // The circle drawn from the corner of `device` at the top left of `on`,
    // over pixels made transparent first; by `painting`, if given, a painter
    // already open on `on`.
    void picture_of(const Circle& c, const QRect& device, QImage& on, QPainter* painting = nullptr) const;
    // The stamp of a circle painted lately, made if need be; null for an older
    // one, which the painter draws as it is met.
    const Stamp* stamp(const PaintedCircle& c, const QRect& whole) const;
    // The image a painter draws on, where stamps can be written into it.
    struct Target {
        uchar* bits = nullptr;  // none: stamps cannot be written there
        qsizetype stride = 0;
        QRect image;
        QPoint shift;     // where the surface's device origin falls on the image
        int density = 1;  // device pixels per pixel
        QRegion painted;  // the region being painted, device pixels; empty: all of it
    };
    Target target_of(QPainter& g) const;
    // Writes a circle's stamp in its colours into the area's target (which
    // must take stamps), within what shows of it and the region being painted.
    void put(const Stamp& s, const PaintedCircle& painted, const QRect& whole, const QRect& box) const;
    // What shows of a circle in `box` (layout pixels): the box less the
    // areas later repaints drew over.
    QRegion shows(const PaintedCircle& painted, const QRect& box) const;
    // Draws the area `a`, whose circles `found_` holds, into `g`, whose
    // transform maps layout pixels onto an opaque image (the aiming line is
    // an exclusive-or, which keeps the alpha it finds).
    void draw_area(QPainter& g, const QRect& a) const;
    // The one colour the graphics leave on every pixel of `box`, if they leave
    // one: the topmost graphic there is a filled rectangle holding all of the
    // box inside its border (or there is none, and the area's grey shows).
    std::optional<Rgb> plain_under(const QRect& box) const;
    // Whether a shown graphic is a filled rectangle holding all of `box`
    // inside its border: it sets every pixel there to its fill.
    bool filled_over(const Control& c, const QRect& box) const;
    // Whether drawing a circle, whose box in the area is `box`, would leave
    // every pixel as it was: it paints one colour over pixels all of that
    // colour already, as an erased ball does over bare cloth.
    bool changes_nothing(const Circle& c, const QRect& box) const;
    // Whether an exclusive-or line of the area being drawn reaches a circle's box.
    bool crossed_by_xor(const QRect& whole) const;
    Drawn& drawn(const Circle& c, const QRect& whole) const;
    Drawn* kept(const Circle& c, const QRect& whole) const;
    // Whether a circle drawn straight onto `g` comes out as drawn in its box.
    bool whole_device_pixels(const QPainter& g, const QRect& whole) const;
    void draw_circle(QPainter& g, const PaintedCircle& c, const QRect& area, bool& clip_is_area) const;
    void draw(QPainter& g, const Control& c) const;
    void draw_shape(QPainter& g, const Shape& s) const;
    void draw_line(QPainter& g, const Line& l) const;
    void draw_label(QPainter& g, const Label& l) const;
    QFont fitted_font(const Label& l, const QRect& box, int flags, const QString& text) const;
    RectF twips(const QRect& px) const;
    double px(double twips) const { return twips / window_.twips_per_pixel(); }
    // The one-pixel pen: the cosmetic pen at one device pixel per pixel, a
    // pixel wide in layout pixels at higher densities.
    qreal hairline() const { return scale_ == 1 ? 0 : 1; }

    Window& window_;
    Artwork& artwork_;
    QSize size_;
    qreal scale_ = 1;
    QImage metrics_;  // a one-pixel image at the screen's resolution, for measuring captions
    // The size each label's caption was fitted at, by what it was fitted for.
    mutable std::map<const Label*, std::pair<std::string, double>> fitted_;
    mutable std::vector<const PaintedCircle*> found_;  // the circles of the area being drawn
    mutable std::vector<std::pair<const Line*, QRect>> xor_lines_;  // and the exclusive-or lines, with their extents
    // The boxes of the area's circles drawn so far, each with the one colour
    // it paints, if it paints one.
    mutable std::vector<std::pair<QRect, std::optional<Rgb>>> laid_;
    mutable std::vector<Drawn> drawn_;  // the last circles drawn
    mutable Drawn once_;                // a circle too large to keep
    mutable std::unordered_map<StampKey, Stamp, StampHash> stamps_;
    mutable QImage scratch_;  // where a stamp is drawn before it is read
    mutable std::unique_ptr<QPainter> scratch_painter_;  // open on it; ends before it goes
    mutable std::vector<QRect> clip_;  // the device pixels a stamp is written within
    mutable Target target_;            // of the area being drawn
    mutable std::uint64_t uses_ = 0;
};

// A font at a size in points. The game's "MS Sans Serif" and "System" (and no
// name at all) are the desktop's sans-serif; any other name is looked up as is.
QFont interface_font(double points, bool bold, const std::string& family = {});

}  // namespace qm
