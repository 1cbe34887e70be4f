// The window's surface drawn from the window model: the graphic elements
// (shapes, lines, images, labels) in stacking order, then the painted circles,
// kept as pixels in a layer of tiles made where something is painted and
// freed when the painting is wiped; while balls roll, the tick's painting
// drawn at any fraction of the tick, each ball along its path.
#pragma once

#include <cstdint>
#include <map>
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

    QRect rect() const { return QRect(QPoint(0, 0), size_); }
    // Pixel rectangle of a twips rectangle: edges rounded to the nearest pixel.
    QRect pixels(const RectF& r) const;
    // The pixels a repaint of `r` may touch, a pixel wider on each side.
    QRect repaint_pixels(const RectF& r) const;
    // The pixels a shown element may cover.
    QRect extent_pixels(const Control& c) const;
    // The pixels a painted circle may touch.
    QRect circle_box(const Circle& c) const;

    // Device pixels per layout pixel: the density the surface is drawn at.
    qreal scale() const { return scale_; }
    void set_scale(qreal device_pixels_per_pixel);

    // The painting as the model tells it to its observer. Until `follow`, and
    // after a change of density, the layer is drawn again from the model.
    void follow() { follows_ = true; }
    void painted(const Circle& c);
    void repainted(const RectF& area);
    void cleared();

    // A tick's motion: the painting told from `begin_glide` on is the tick's
    // own. Drawn at a fraction of the tick below 1, it is replayed over the
    // painting as it stood before, each ball's circles at the ball's place
    // then; a ball that dropped glides on into its pocket. At 1 it is the
    // tick's end as the model holds it.
    void begin_glide(const TickPath& path);
    void end_glide();
    void set_fraction(double f) { fraction_ = f; }
    double fraction() const { return fraction_; }
    bool gliding() const { return gliding_; }
    // The pixels (layout) the glide may change at any fraction.
    QRect glide_area() const;
    // The pixels (layout) that change from one fraction to another: the
    // circles of the balls that moved, where they were and where they are.
    QRegion moved_between(double from, double to) const;

    // An area (layout pixels) drawn into an opaque image at device pixels,
    // whose device pixel ratio is `scale()`; `device_origin`, if given, is
    // where it starts on the whole surface.
    QImage render(const QRect& area, QPoint* device_origin = nullptr) const;

private:
    static constexpr int kTile = 128;  // device pixels
    QRect device_pixels(const QRect& area) const;
    // A circle drawn on transparency from the corner of its box, so that it
    // comes out the same wherever it is placed: every pixel is its fill, its
    // outline or untouched.
    QImage picture(const Circle& c, const QRect& device) const;
    // Calls `f(tile, origin)` for each tile meeting `device`, made if `make`.
    template <class F> void each_tile(const QRect& device, bool make, F f) const;
    // Keeps a tile as it was before the tick, the first time the tick changes it.
    void keep_base(std::int64_t key, const QImage& tile) const;
    // The circles a drawing at the fraction shows: the tick's, moved, and the
    // balls that dropped, on from where they were.
    struct Op {
        bool is_cut;
        Circle circle;
        RectF cut;
    };
    std::vector<Op> glide_ops(double f) const;
    // The painting's pixels over `device` at the fraction, on transparency.
    QImage layer_at(const QRect& device, double f) const;
    void put(const QImage& picture, QPoint at) const;
    void wipe(const QRect& device) const;
    void rebuild() const;  // the layer from the model's circles and their cuts
    void draw(QPainter& g, const Control& c) const;
    void draw_shape(QPainter& g, const Shape& s) const;
    void draw_line(QPainter& g, const Line& l) const;
    void draw_label(QPainter& g, const Label& l) const;
    QFont fitted_font(const Label& l, const QRect& box, int flags, const QString& text) const;
    double px(double twips) const { return twips / window_.twips_per_pixel(); }
    // The one-pixel pen: the cosmetic pen at one device pixel per pixel, a
    // pixel wide in layout pixels at higher densities.
    qreal hairline() const { return scale_ == 1 ? 0 : 1; }

    Window& window_;
    Artwork& artwork_;
    QSize size_;
    qreal scale_ = 1;
    bool follows_ = false;
    mutable bool stale_ = true;
    mutable std::unordered_map<std::int64_t, QImage> tiles_;
    mutable std::unordered_map<std::int64_t, QImage> base_;  // tiles before the tick
    mutable std::vector<Op> ops_;         // the tick's painting, in order
    std::vector<Circle> previous_balls_;  // the last tick's ball circles
    BallPlaces previous_end_;             // and where its balls ended
    TickPath path_;
    mutable bool gliding_ = false;
    double fraction_ = 1;
    QImage metrics_;  // a one-pixel image at the screen's resolution, for measuring captions
    // The size each label's caption was fitted at, by what it was fitted for.
    mutable std::map<const Label*, std::pair<std::string, double>> fitted_;
};

// A font at a size in points. The game's "MS Sans Serif" and "System" (and no
// name at all) are the desktop's sans-serif; any other name is looked up as is.
QFont interface_font(double points, bool bold, const std::string& family = {});

}  // namespace qm
