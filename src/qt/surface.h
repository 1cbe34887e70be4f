// The window's surface: the graphic elements (shapes, lines, images, labels)
// in stacking order with the painted balls over them, kept in an opaque image
// of the game's own at device pixels. The game's drawing goes into the image
// as it happens; the window copies the changed rectangles from it when it
// paints, so no platform has to keep the window's pixels between paints.
#pragma once

#include <string>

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

    // Device pixels per layout pixel. A new ratio draws the whole surface again
    // at the new density: the retained drawing, then the painted circles still intact.
    qreal scale() const { return scale_; }
    void set_scale(qreal device_pixels_per_pixel);

    // Draws the retained drawing again over an area: painting there is gone.
    void redraw(const QRegion& px);
    // Paints a ball circle; returns the pixels it may touch.
    QRect circle(const Circle& c);
    // Draws everything again: the retained drawing, then the circles still intact.
    void rebuild();

    // What the window shows, at device pixels (its device pixel ratio is `scale()`).
    const QImage& image() const { return image_; }

private:
    void draw_retained(QPainter& g, const QRegion& area);
    void draw_circle(QPainter& g, const Circle& c);
    QRect circle_box(const Circle& c) const;
    void draw(QPainter& g, Control& c);
    void draw_shape(QPainter& g, const Shape& s);
    void draw_line(QPainter& g, const Line& l);
    void draw_label(QPainter& g, const Label& l);
    QFont fitted_font(const QFont& font, const QRect& box, int flags, const QString& text) const;
    double px(double twips) const { return twips / window_.twips_per_pixel(); }
    // The one-pixel pen: the cosmetic pen at one device pixel per pixel, a
    // pixel wide in layout pixels at higher densities.
    qreal hairline() const { return scale_ == 1 ? 0 : 1; }

    Window& window_;
    Artwork& artwork_;
    QSize size_;
    qreal scale_ = 1;
    QImage image_;    // the surface at device pixels, always opaque
    QImage metrics_;  // a one-pixel image at the screen's resolution, for measuring captions
};

// A font at a size in points. The game's "MS Sans Serif" and "System" (and no
// name at all) are the desktop's sans-serif; any other name is looked up as is.
QFont interface_font(double points, bool bold, const std::string& family = {});

}  // namespace qm
