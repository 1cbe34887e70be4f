// The painted circles are kept as the pixels they left, in tiles of the
// surface at device pixels: a circle is drawn once, from the corner of its own
// box, when the model tells of it, and a repaint makes its area of the tiles
// transparent again. A paint draws the graphic elements, then the tiles over
// them, then the exclusive-or lines once more over the painted pixels, so
// that the aiming line stays visible over a ball.
#include "qt/surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QBitmap>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include "qt/colour.h"
#include "state/colours.h"

namespace qm {

QFont interface_font(double points, bool bold, const std::string& family) {
    QFont f = QGuiApplication::font();
    f.setStyleHint(QFont::SansSerif);
    // These two families, like an empty one, keep the application's own font; another name
    // replaces it.
    if (!family.empty() && family != "MS Sans Serif" && family != "System") f.setFamily(QString::fromStdString(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Surface::Surface(Window& window, Artwork& artwork, QSize size_px, double dpi)
    : window_(window), artwork_(artwork), size_(size_px), metrics_(1, 1, QImage::Format_RGB32) {
    // An image states its resolution in dots per metre: 96 dpi is about 3780. The one-pixel image
    // exists only to carry it, so that fitted_font measures text at this resolution and not at a
    // screen's.
    const int dots_per_metre = nearest(dpi / 0.0254);
    metrics_.setDotsPerMeterX(dots_per_metre);
    metrics_.setDotsPerMeterY(dots_per_metre);
}

// Rounds the edges, not the width, so rectangles that share an edge meet without a gap or an
// overlap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, though the exact width is 10.2.
QRect Surface::pixels(const RectF& r) const {
    const int x0 = nearest(px(r.left)), y0 = nearest(px(r.top));
    const int x1 = nearest(px(r.right())), y1 = nearest(px(r.bottom()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// Rounds outwards and adds a pixel on each side, so that a wipe also takes the rim of what was
// drawn there: edges at 10.4 and 20.6 become 9 and 22. The result is clipped to the surface and
// may be empty.
QRect Surface::repaint_pixels(const RectF& r) const {
    const int x0 = static_cast<int>(std::floor(px(r.left))) - 1;
    const int y0 = static_cast<int>(std::floor(px(r.top))) - 1;
    const int x1 = static_cast<int>(std::ceil(px(r.right()))) + 1;
    const int y1 = static_cast<int>(std::ceil(px(r.bottom()))) + 1;
    return QRect(x0, y0, x1 - x0, y1 - y0) & rect();
}

QRect Surface::extent_pixels(const Control& c) const {
    if (c.kind() == Kind::Line) {
        const auto& l = static_cast<const Line&>(c);
        // Half the pen lies on each side of the line, and one more pixel allows for rounding: a
        // pen of 3 gives 2.5. The ends may come in either order, hence the min and max. Too small
        // an extent would make render skip or clip part of the line.
        const double pad = std::max(1, l.pen_width) / 2.0 + 1;
        const double x0 = std::min(px(l.x1()), px(l.x2())) - pad, x1 = std::max(px(l.x1()), px(l.x2())) + pad;
        const double y0 = std::min(px(l.y1()), px(l.y2())) - pad, y1 = std::max(px(l.y1()), px(l.y2())) + pad;
        return QRect(QPoint(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0))),
                     QPoint(static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))));
    }
    QRect r = pixels(c.rect());
    if (c.kind() == Kind::Image) {
        // draw paints a picture at its own size from the top left corner, so it may reach beyond
        // the control's rectangle.
        const PixelSize s = picture_pixels(static_cast<const Image&>(c).picture());
        r = r.united(QRect(r.topLeft(), QSize(s.width, s.height)));
    }
    return r;
}

QRect Surface::device_pixels(const QRect& area) const {
    const QPoint from(static_cast<int>(std::floor(area.left() * scale_)), static_cast<int>(std::floor(area.top() * scale_)));
    // QRect's right and bottom are the last pixels inside, so the far edge is one further. At
    // scale 1.25 an area from 3, 2 wide, runs from 3.75 to 6.25 and becomes 3 to 7, covering each
    // device pixel it touches.
    const QPoint to(static_cast<int>(std::ceil((area.right() + 1) * scale_)),
                    static_cast<int>(std::ceil((area.bottom() + 1) * scale_)));
    return QRect(from, QSize(std::max(0, to.x() - from.x()), std::max(0, to.y() - from.y())));
}

void Surface::set_scale(qreal device_pixels_per_pixel) {
    if (scale_ == device_pixels_per_pixel) return;
    scale_ = device_pixels_per_pixel;
    // The tiles hold device pixels of the old scale. Until the next render rebuilds them, painted
    // and repainted do nothing, since the model keeps the circles.
    stale_ = true;
}

QImage Surface::picture(const Circle& c, const QRect& device) const {
    QImage on(device.size(), QImage::Format_ARGB32_Premultiplied);
    on.fill(Qt::transparent);
    QPainter m(&on);
    // Points are scaled first and then shifted, so the shift is in device pixels. Without an
    // antialiasing hint each pixel ends up either opaque or transparent, which put and the masks
    // in render count on.
    m.setTransform(QTransform::fromTranslate(-device.left(), -device.top()).scale(scale_, scale_));
    m.setPen(QPen(qcolour(c.outline), hairline()));
    m.setBrush(QBrush(qcolour(c.fill)));
    m.drawEllipse(QPointF(px(c.x), px(c.y)), px(c.radius), px(c.radius));
    return on;
}

namespace {

// The device pixels of a circle's box, from which its picture is drawn.
QRect device_box(const QRect& whole, qreal scale) {
    // The size is rounded apart from the corner, so circles with equal boxes get pictures of equal
    // size wherever they stand. At scale 1.25 a box from 3, 5 wide, starts at 3 and is 6 wide,
    // where device_pixels would give 7.
    return QRect(QPoint(static_cast<int>(std::floor(whole.left() * scale)), static_cast<int>(std::floor(whole.top() * scale))),
                 (QSizeF(whole.size()) * scale).toSize());
}

}  // namespace

// Calls `f` with the key, the image and the device origin of each tile that `device` touches. With
// `make` false, absent tiles are skipped, as they hold nothing to wipe or show. The division cuts
// towards zero, so coordinates must not be negative; the callers' areas are clipped to the surface
// first.
template <class F>
void Surface::each_tile(const QRect& device, bool make, F f) const {
    if (device.isEmpty()) return;
    for (int ty = device.top() / kTile; ty <= device.bottom() / kTile; ++ty)
        for (int tx = device.left() / kTile; tx <= device.right() / kTile; ++tx) {
            // The column fills the upper half and the row the lower. The row goes through an
            // unsigned type so that its sign could not spill into the column.
            const std::int64_t key = std::int64_t(tx) << 32 | std::uint32_t(ty);
            auto it = tiles_.find(key);
            if (it == tiles_.end()) {
                if (!make) continue;
                it = tiles_.emplace(key, QImage(kTile, kTile, QImage::Format_ARGB32_Premultiplied)).first;
                // A new QImage holds undefined pixels until it is filled.
                it->second.fill(Qt::transparent);
            }
            f(key, it->second, QPoint(tx * kTile, ty * kTile));
        }
}

void Surface::put(const QImage& pic, QPoint at) const {
    // Unaliased and opaque: each pixel of the picture replaces the tile's or leaves it.
    each_tile(QRect(at, pic.size()), true, [&](std::int64_t key, QImage& tile, QPoint origin) {
        // Before the painter opens, so that the copy shows the tile without this picture. A tile
        // made just now is kept as empty, which stops layer_at from showing a ball at its end
        // place too early.
        keep_base(key, tile);
        QPainter t(&tile);
        t.drawImage(at - origin, pic);
    });
}

void Surface::wipe(const QRect& device) const {
    each_tile(device, false, [&](std::int64_t key, QImage& tile, QPoint origin) {
        keep_base(key, tile);
        const QRect r = device.translated(-origin) & tile.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(tile.scanLine(y)) + r.left(), r.width(), QRgb(0));
    });
}

void Surface::keep_base(std::int64_t key, const QImage& tile) const {
    // Only the first change of a tile during a glide is copied; later ones must not replace the
    // state from before the glide.
    if (gliding_ && !base_.contains(key)) base_.emplace(key, tile.copy());
}

void Surface::cleared() {
    // Comes first, because ending a glide fills previous_balls_, which must be empty afterwards.
    end_glide();
    previous_balls_.clear();
    tiles_.clear();
}

void Surface::begin_glide(const TickPath& path) {
    // The old glide is closed while path_ is still its own, since its end places are read from
    // there. From here painted and repainted bring the tiles to the tick's final state at once and
    // also log each step in ops_, from which layer_at shows the moments between.
    end_glide();
    path_ = path;
    gliding_ = follows_ && !stale_;
    fraction_ = 0;
}

void Surface::end_glide() {
    if (gliding_) {
        previous_end_ = places_at(path_, 1);
        previous_balls_.clear();
        for (const Op& op : ops_)
            if (!op.is_cut && op.circle.ball != 0) previous_balls_.push_back(op.circle);
    }
    gliding_ = false;
    fraction_ = 1;
    ops_.clear();
    base_.clear();
}

// The logged steps with each ball moved to where the path has it at fraction `f`. The tick paints
// a ball at its end place, so it is shifted by now minus end: one painted at 100, with the path at
// 70 by now, moves by -30.
std::vector<Surface::Op> Surface::glide_ops(double f) const {
    const BallPlaces now = places_at(path_, f), start = places_at(path_, 0), end = places_at(path_, 1);
    std::vector<Op> out = ops_;
    bool drawn[5] = {};
    for (Op& op : out) {
        const int n = op.circle.ball;
        if (op.is_cut || n < 1 || n > 4) continue;
        drawn[n] = true;
        op.circle.x += now.x[n - 1] - end.x[n - 1];
        op.circle.y += now.y[n - 1] - end.y[n - 1];
    }
    for (Circle c : previous_balls_) {
        // Balls are numbered from 1 and the path's arrays from 0. The places are compared exactly,
        // as a ball is carried over only if this path starts where the last one ended.
        const int n = c.ball;
        // A ball the tick painted is still in play; one the last tick left elsewhere is not this one's.
        if (n < 1 || n > 4 || drawn[n] || previous_end_.x[n - 1] != start.x[n - 1] ||
            previous_end_.y[n - 1] != start.y[n - 1])
            continue;
        // This circle was painted at the end of the last tick, which is the start of this one, so
        // its shift is counted from the start. It goes after the logged steps, so their cuts do
        // not remove it.
        c.x += now.x[n - 1] - start.x[n - 1];
        c.y += now.y[n - 1] - start.y[n - 1];
        out.push_back({false, c, {}});
    }
    return out;
}

QRect Surface::glide_area() const {
    QRect area;
    if (!gliding_) return area;
    // The path's points are enough for straight travel: a rectangle that holds a circle at two
    // points also holds it on the line between them.
    for (const PathPoint& p : path_.points)
        for (const Op& op : glide_ops(p.t)) area |= op.is_cut ? repaint_pixels(op.cut) : circle_box(op.circle);
    return area;
}

QRegion Surface::moved_between(double from, double to) const {
    QRegion area;
    if (!gliding_) return area;
    // The same circles in the same order at any fraction; only the balls' move.
    const std::vector<Op> a = glide_ops(from), b = glide_ops(to);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].is_cut && !(a[i].circle == b[i].circle)) area += circle_box(a[i].circle) | circle_box(b[i].circle);
    return area;
}

// Builds the circles as they look at fraction `f`: the tiles as they were before the glide, then
// the logged steps in their order, since a cut removes only what was painted before it.
QImage Surface::layer_at(const QRect& device, double f) const {
    QImage layer(device.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter lp(&layer);
    each_tile(device, false, [&](std::int64_t key, const QImage& tile, QPoint origin) {
        const auto before = base_.find(key);
        lp.drawImage(origin - device.topLeft(), before != base_.end() ? before->second : tile);
    });
    // The loop below writes to the pixels directly, so no painter may still be open on the layer.
    // The painter for each circle is a temporary for the same reason and ends with its statement.
    lp.end();
    for (const Op& op : glide_ops(f)) {
        if (op.is_cut) {
            const QRect r = device_pixels(repaint_pixels(op.cut)).translated(-device.topLeft()) & layer.rect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(layer.scanLine(y)) + r.left(), r.width(), QRgb(0));
            continue;
        }
        const QRect box = device_box(circle_box(op.circle), scale_);
        if (box.isEmpty() || !box.intersects(device)) continue;
        QPainter(&layer).drawImage(box.topLeft() - device.topLeft(), picture(op.circle, box));
    }
    return layer;
}

void Surface::painted(const Circle& c) {
    if (stale_ || !follows_) return;  // drawn from the model at the next paint
    if (gliding_) ops_.push_back({false, c, {}});
    const QRect device = device_box(circle_box(c), scale_);
    if (!device.isEmpty()) put(picture(c, device), device.topLeft());
}

void Surface::repainted(const RectF& area) {
    if (stale_ || !follows_) return;
    if (gliding_) ops_.push_back({true, {}, area});
    wipe(device_pixels(repaint_pixels(area)));
}

void Surface::rebuild() const {
    // Each circle the model keeps, in painting order, less what the repaints
    // after it cut away: the pixels the tiles gathered as the model told them.
    tiles_.clear();
    // The kept copies and the log belong to the tiles just dropped, so a running glide ends here
    // and the balls show at their final places.
    base_.clear();
    ops_.clear();
    gliding_ = false;
    std::vector<const PaintedCircle*> all;
    window_.painted_in({-1e9, -1e9, 2e9, 2e9}, all);
    for (const PaintedCircle* p : all) {
        const QRect device = device_box(circle_box(p->circle), scale_);
        if (device.isEmpty()) continue;
        QImage pic = picture(p->circle, device);
        // The cuts are taken from the picture before it reaches the tiles, so the pixels a circle
        // has lost leave what lies beneath them as it is.
        for (const RectF& cut : p->cuts) {
            const QRect r = device_pixels(repaint_pixels(cut)).translated(-device.topLeft()) & pic.rect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(pic.scanLine(y)) + r.left(), r.width(), QRgb(0));
        }
        put(pic, device.topLeft());
    }
    stale_ = false;
}

QImage Surface::render(const QRect& area, QPoint* device_origin) const {
    const QRect a = area & rect();
    const QRect device = device_pixels(a);
    if (device_origin) *device_origin = device.topLeft();
    QImage img(device.size(), QImage::Format_RGB32);
    // An area wholly outside the surface gives a null image; the origin has been set by then.
    if (img.isNull()) return img;
    if (stale_ || !follows_) rebuild();
    QPainter g(&img);
    const QTransform layout = QTransform::fromTranslate(-device.left(), -device.top()).scale(scale_, scale_);
    // The area's clip is dropped by restoring the painter, never by turning
    // clipping off: after that, Qt's raster engine draws a cosmetic line
    // through a later clip region that is not a rectangle.
    g.save();
    g.setTransform(layout);
    g.setClipRect(a);
    g.fillRect(a, qcolour(kFormGrey));
    for (Control* c : window_.graphics())
        if (c->visible() && extent_pixels(*c).intersects(a)) draw(g, *c);
    // This also drops the layout transform, which the tiles must not go through, being in device
    // pixels already.
    g.restore();
    QRegion painted;  // the painted pixels, where an exclusive-or line crosses them
    // Turning an alpha mask into a region is costly, so it is done only where the box around the
    // exclusive-or lines meets painted tiles.
    QRect crossed;
    for (Control* c : window_.graphics())
        if (c->kind() == Kind::Line && c->visible() && static_cast<const Line&>(*c).xor_mode)
            crossed |= device_pixels(extent_pixels(*c) & a);
    // At fraction 1 the tiles themselves hold the picture, so no layer is needed.
    if (gliding_ && fraction_ < 1) {
        const QImage layer = layer_at(device, fraction_);
        g.drawImage(0, 0, layer);
        if (crossed.intersects(device)) painted = QRegion(QBitmap::fromImage(layer.createAlphaMask()));
    } else {
        each_tile(device, false, [&](std::int64_t, const QImage& tile, QPoint origin) {
            g.drawImage(origin - device.topLeft(), tile);
            if (crossed.intersects(QRect(origin, tile.size())))
                painted += QRegion(QBitmap::fromImage(tile.createAlphaMask())).translated(origin - device.topLeft());
        });
    }
    for (Control* c : window_.graphics()) {
        if (painted.isEmpty()) break;
        if (c->kind() != Kind::Line || !c->visible() || !static_cast<const Line&>(*c).xor_mode) continue;
        // The clip is set while no transform is active, because the region is in device pixels
        // from the image's corner. It keeps the line to the circles' pixels: elsewhere the first
        // pass has drawn it, and a second exclusive-or would cancel it, as 0x30 becomes 0xCF with
        // 0xFF and then 0x30 again.
        g.setClipRegion(painted & device_pixels(extent_pixels(*c) & a).translated(-device.topLeft()));
        g.setTransform(layout);
        draw_line(g, static_cast<const Line&>(*c));
        g.resetTransform();
    }
    g.end();
    // Set last, since a painter opened on an image with a ratio would scale its drawing by it.
    img.setDevicePixelRatio(scale_);
    return img;
}

void Surface::draw(QPainter& g, const Control& c) const {
    switch (c.kind()) {
        case Kind::Shape: draw_shape(g, static_cast<const Shape&>(c)); break;
        case Kind::Line: draw_line(g, static_cast<const Line&>(c)); break;
        case Kind::Label: draw_label(g, static_cast<const Label&>(c)); break;
        case Kind::Image: {
            const QRect r = pixels(c.rect());
            g.drawImage(r.topLeft(), artwork_.picture(static_cast<const Image&>(c).picture()));
            break;
        }
        default: break;
    }
}

void Surface::draw_shape(QPainter& g, const Shape& s) const {
    QRect r = pixels(s.rect());
    if (r.width() <= 0 || r.height() <= 0) return;
    const int bw = s.bordered ? std::max(1, s.border_width) : 0;
    if (s.shape == ShapeKind::Rectangle) {
        if (s.filled) g.fillRect(r, qcolour(s.fill_colour));
        if (bw) {
            const QColor b = qcolour(s.border_colour);
            // A border thicker than the shape is held to its size, so the bars stay inside. As
            // bottom() is the last row, the lower bar starts at bottom - th + 1: for rows 0 to 9
            // and a thickness of 2, at row 8.
            const int tw = std::min(bw, r.width()), th = std::min(bw, r.height());
            g.fillRect(QRect(r.left(), r.top(), r.width(), th), b);
            g.fillRect(QRect(r.left(), r.bottom() - th + 1, r.width(), th), b);
            g.fillRect(QRect(r.left(), r.top(), tw, r.height()), b);
            g.fillRect(QRect(r.right() - tw + 1, r.top(), tw, r.height()), b);
        }
        return;
    }
    if (s.shape == ShapeKind::Circle) {
        // Inscribed and centred: the diameter is the shorter side.
        const int d = std::min(r.width(), r.height());
        r = QRect(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d);
    }
    g.setPen(Qt::NoPen);
    if (s.filled) {
        g.setBrush(qcolour(s.fill_colour));
        g.drawEllipse(QRectF(r));
    }
    if (bw) {
        // The border lies inside the rectangle.
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(qcolour(s.border_colour), bw));
        // A pen is centred on its outline, so the ellipse shrinks by half the width: a border of 4
        // moves it in by 2.
        const double in = bw / 2.0;
        g.drawEllipse(QRectF(r).adjusted(in, in, -in, -in));
    }
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::NoBrush);
}

void Surface::draw_line(QPainter& g, const Line& l) const {
    QPen pen(qcolour(l.colour), l.pen_width <= 1 ? hairline() : l.pen_width, Qt::SolidLine,
             l.pen_width <= 1 ? Qt::SquareCap : Qt::RoundCap);
    g.setPen(pen);
    if (l.xor_mode) g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    g.drawLine(QPointF(px(l.x1()), px(l.y1())), QPointF(px(l.x2()), px(l.y2())));
    // The painter is shared, so leaving the exclusive-or mode on would spoil the elements drawn
    // after this line.
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Surface::draw_label(QPainter& g, const Label& l) const {
    const QRect r = pixels(l.rect());
    if (r.width() <= 0 || r.height() <= 0) return;
    g.save();
    // Intersected, not replaced, so that the label also stays within the area render is painting.
    g.setClipRect(r, Qt::IntersectClip);
    if (!l.transparent) g.fillRect(r, qcolour(l.back));
    QRect text = r;
    if (l.bordered) {
        g.setPen(QColor(0, 0, 0));
        g.setBrush(Qt::NoBrush);
        // A one-pixel outline falls one pixel beyond the right and bottom of its rectangle, hence
        // the smaller one. With the border and a margin of one pixel each, a label 100 wide leaves
        // 96 for its text.
        g.drawRect(r.adjusted(0, 0, -1, -1));
        text.adjust(1, 1, -1, -1);
    }
    text.adjust(1, 1, -1, -1);
    g.setPen(qcolour(l.fore));
    const int align = (l.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
    const QString caption = QString::fromStdString(l.caption);
    g.setFont(fitted_font(l, text, align, caption));
    g.drawText(text, align, caption);
    g.restore();
}

QFont Surface::fitted_font(const Label& l, const QRect& box, int flags, const QString& text) const {
    // The desktop's sans-serif runs wider than the captions were written for:
    // shrink a little, never below three fifths of the size, until all of it
    // fits. Measured once for each caption, font and box.
    QFont f = interface_font(l.points, l.bold, l.font);
    const std::string key = l.caption + "|" + l.font + "|" + std::to_string(l.points) + (l.bold ? "b" : "-") +
                            std::to_string(box.width()) + "x" + std::to_string(box.height()) + "/" + std::to_string(flags);
    // One entry per label, holding the last key and its size. A new entry has an empty key, which
    // cannot match because a real one contains separators.
    auto& [fitted_for, size] = fitted_[&l];
    if (fitted_for == key) {
        f.setPointSizeF(size);
        return f;
    }
    const double points = f.pointSizeF();
    // From 10 points it tries 10, 9.75 and so on down to 6.25. If none fits, the last size tried
    // stays and draw_label's clip cuts off the rest.
    for (double pt = points; pt > points * 0.6; pt -= 0.25) {
        f.setPointSizeF(pt);
        const QRectF need = QFontMetricsF(f, &metrics_).boundingRect(QRectF(box), flags, text);
        if (need.height() <= box.height() && need.width() <= box.width() + 0.5) break;
    }
    fitted_for = key;
    size = f.pointSizeF();
    return f;
}

QRect Surface::circle_box(const Circle& c) const {
    const double cx = px(c.x), cy = px(c.y), r = px(c.radius);
    // The extra pixel on each side makes room for the outline: a centre at 10.5 with radius 3.2
    // spans 7.3 to 13.7, is aligned to 7 to 14 and widened to 6 to 15. Clipping to the surface
    // keeps the tile coordinates from going negative.
    return QRectF(cx - r, cy - r, 2 * r, 2 * r).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

}  // namespace qm
