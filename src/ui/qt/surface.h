// The window's surface: the graphic elements (shapes, lines, images, labels)
// in stacking order with the painted balls over them. The game's drawing is
// queued in order and played into the window's own backing store at the next
// paint, so no second full-window image is kept.
#pragma once

#include <string>
#include <vector>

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

    QRect rect() const { return QRect(QPoint(0, 0), size_); }

    // Pixel rectangle of a twips rectangle: edges rounded to the nearest pixel.
    QRect pixels(const RectF& r) const;
    // The pixels a repaint of `r` may touch, a pixel wider on each side.
    QRect repaint_pixels(const RectF& r) const;
    // The pixels a shown element may cover.
    QRect extent_pixels(const Control& c) const;

    // Queues the retained drawing again over an area: painting there is gone.
    void redraw(const QRegion& px);
    // Queues a ball circle; returns the pixels it may touch.
    QRect circle(const Circle& c);
    // Queues the drawing back over an area that a widget covered: the retained
    // drawing, then the painted circles still intact, cut to the area.
    void restore(const QRect& px);
    // Forgets the queue and starts again from what the window holds: the
    // retained drawing everywhere, then the painted circles still intact.
    void rebuild(const QRect& area);
    bool pending() const { return !queue_.empty(); }
    std::size_t queued() const { return queue_.size(); }

    // Plays the queued drawing, in order, onto the window's backing store.
    void play(QPainter& g);
    // Draws the whole surface over `area` onto another device (a screenshot):
    // the retained drawing, then the painted circles still intact.
    void render(QPainter& g, const QRegion& area);

private:
    struct Step {
        QRegion redraw;  // empty: a circle
        Circle circle;
        QRegion clip;  // where the circle may paint; empty: anywhere
    };
    void draw_retained(QPainter& g, const QRegion& area);
    void draw_circle(QPainter& g, const Circle& c, const QRegion& clip);
    QRect circle_box(const Circle& c) const;
    void draw(QPainter& g, Control& c);
    void draw_shape(QPainter& g, const Shape& s);
    void draw_line(QPainter& g, const Line& l);
    void draw_label(QPainter& g, const Label& l);
    QFont fitted_font(const QFont& font, const QRect& box, int flags, const QString& text) const;
    double px(double twips) const { return twips / window_.twips_per_pixel(); }

    Window& window_;
    Artwork& artwork_;
    QSize size_;
    QImage metrics_;  // a one-pixel image at the screen's resolution, for measuring captions
    // Steps wait for the next paint, which does not come while the window is
    // not shown: past the limit the queue starts again from the window model,
    // and the limit stays above what that leaves.
    static constexpr std::size_t kMaxQueued = 4096;
    std::size_t limit_ = kMaxQueued;
    std::vector<Step> queue_;
};

// A font at a size in points. The game's "MS Sans Serif" and "System" (and no
// name at all) are the desktop's sans-serif; any other name is looked up as is.
QFont interface_font(double points, bool bold, const std::string& family = {});

}  // namespace qm
