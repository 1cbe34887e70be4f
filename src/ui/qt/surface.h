// The window's surface: a back-buffer image that holds the graphic elements
// (shapes, lines, images, labels) in stacking order with the painted balls
// over them. Repaints are collected and rendered lazily, only where needed.
#pragma once

#include <string>

#include <QImage>
#include <QRegion>

#include "ui/qt/artwork.h"
#include "ui/window.h"

namespace qm {

class Surface {
public:
    // `size_px` is the whole drawing area; `dpi` the screen's logical dots per
    // inch, so that label fonts match the widgets' fonts.
    Surface(Window& window, Artwork& artwork, QSize size_px, double dpi);

    const QImage& image() const { return image_; }
    QSize size() const { return image_.size(); }

    // Pixel rectangle of a twips rectangle: edges rounded to the nearest pixel.
    QRect pixels(const RectF& r) const;
    // The pixels a repaint of `r` may touch, a pixel wider on each side.
    QRect repaint_pixels(const RectF& r) const;

    // Marks an area to be drawn again from the retained elements.
    void invalidate(const QRect& px);
    void invalidate_all();
    bool pending() const { return !pending_.isEmpty(); }
    // Draws the marked areas again; painting there is gone.
    void flush();
    // Paints a ball circle straight into the image; returns the pixels touched.
    QRect paint_circle(const Circle& c);
    // The pixels a shown element may cover.
    QRect extent_pixels(const Control& c) const;

private:
    void draw(QPainter& g, Control& c);
    void draw_shape(QPainter& g, const Shape& s);
    void draw_line(QPainter& g, const Line& l);
    void draw_label(QPainter& g, const Label& l);
    QFont fitted_font(const QFont& font, const QRect& box, int flags, const QString& text) const;
    double px(double twips) const { return twips / window_.twips_per_pixel(); }

    Window& window_;
    Artwork& artwork_;
    QImage image_;
    QRegion pending_;
};

// A font at a size in points. The game's "MS Sans Serif" and "System" (and no
// name at all) are the desktop's sans-serif; any other name is looked up as is.
QFont interface_font(double points, bool bold, const std::string& family = {});

}  // namespace qm
