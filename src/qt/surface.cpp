#include "qt/surface.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <QBitmap>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>

#include "qt/colour.h"
#include "state/colours.h"

namespace qm {

QFont interface_font(double points, bool bold, const std::string& family) {
    QFont f = QGuiApplication::font();
    f.setStyleHint(QFont::SansSerif);
    if (!family.empty() && family != "MS Sans Serif" && family != "System") f.setFamily(QString::fromStdString(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Surface::Surface(Window& window, Artwork& artwork, QSize size_px, double dpi)
    : window_(window), artwork_(artwork), size_(size_px), metrics_(1, 1, QImage::Format_RGB32) {
    const int dots_per_metre = nearest(dpi / 0.0254);
    metrics_.setDotsPerMeterX(dots_per_metre);
    metrics_.setDotsPerMeterY(dots_per_metre);
}

QRect Surface::pixels(const RectF& r) const {
    const int x0 = nearest(px(r.left)), y0 = nearest(px(r.top));
    const int x1 = nearest(px(r.right())), y1 = nearest(px(r.bottom()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

RectF Surface::twips(const QRect& r) const {
    const double t = window_.twips_per_pixel();
    return {r.left() * t, r.top() * t, r.width() * t, r.height() * t};
}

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
        const double pad = std::max(1, l.pen_width) / 2.0 + 1;
        const double x0 = std::min(px(l.x1()), px(l.x2())) - pad, x1 = std::max(px(l.x1()), px(l.x2())) + pad;
        const double y0 = std::min(px(l.y1()), px(l.y2())) - pad, y1 = std::max(px(l.y1()), px(l.y2())) + pad;
        return QRect(QPoint(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0))),
                     QPoint(static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))));
    }
    QRect r = pixels(c.rect());
    if (c.kind() == Kind::Image) {
        const PixelSize s = picture_pixels(static_cast<const Image&>(c).picture());
        r = r.united(QRect(r.topLeft(), QSize(s.width, s.height)));
    }
    return r;
}

QRect Surface::device_pixels(const QRect& area) const {
    const QPoint from(static_cast<int>(std::floor(area.left() * scale_)), static_cast<int>(std::floor(area.top() * scale_)));
    const QPoint to(static_cast<int>(std::ceil((area.right() + 1) * scale_)),
                    static_cast<int>(std::ceil((area.bottom() + 1) * scale_)));
    return QRect(from, QSize(std::max(0, to.x() - from.x()), std::max(0, to.y() - from.y())));
}

QImage Surface::render(const QRect& area, QPoint* device_origin) const {
    // The device pixels the area covers; drawn with the painter moved by whole
    // device pixels, so any piece comes out as it would in a drawing of the whole.
    const QRect a = area & rect();
    const QRect want = device_pixels(a);
    if (device_origin) *device_origin = want.topLeft();
    if (want.isEmpty()) return QImage(want.size(), QImage::Format_RGB32);
    // The image has room for the whole of every circle that shows in the area,
    // so that each is drawn straight on, as in its own box; only the area is
    // handed back.
    window_.painted_in(twips(a), found_);
    QRect room = a;
    for (const PaintedCircle* c : found_) room |= circle_box(c->circle);
    const QRect device = device_pixels(room);
    QImage img(device.size(), QImage::Format_RGB32);
    if (img.isNull()) return img;
    {
        QPainter g(&img);
        g.translate(-device.topLeft());
        g.scale(scale_, scale_);
        draw_area(g, a);
    }
    if (device != want) img = img.copy(want.translated(-device.topLeft()));
    img.setDevicePixelRatio(scale_);
    return img;
}

bool Surface::draw_onto(QPainter& g, const QRect& area) const {
    // Straight onto the window's own opaque buffer: every circle that shows
    // must lie wholly on it. The exclusive-or line leaves the buffer's alpha
    // as it was, as it does in `render`'s image.
    const QRect a = area & rect();
    if (a.isEmpty()) return true;
    window_.painted_in(twips(a), found_);
    for (const PaintedCircle* c : found_)
        if (!whole_device_pixels(g, circle_box(c->circle))) return false;
    draw_area(g, a);
    return true;
}

void Surface::draw_area(QPainter& g, const QRect& a) const {
    // `found_` holds the circles of the area.
    target_ = target_of(g);
    g.save();
    g.setClipRect(a);
    // Below the topmost filled rectangle that holds the whole area inside
    // its border nothing shows there: a ball's box on the cloth is the
    // cloth's colour and what lies over the cloth.
    const auto& graphics = window_.graphics();
    std::size_t from = graphics.size();
    while (from > 0 && !filled_over(*graphics[from - 1], a)) --from;
    if (from > 0)
        g.fillRect(a, qcolour(static_cast<const Shape&>(*graphics[from - 1]).fill_colour));
    else
        g.fillRect(a, qcolour(kFormGrey));
    for (std::size_t i = from; i < graphics.size(); ++i)
        if (graphics[i]->visible() && extent_pixels(*graphics[i]).intersects(a)) draw(g, *graphics[i]);
    // The exclusive-or lines a circle may have to be crossed by again.
    xor_lines_.clear();
    for (Control* c : window_.graphics())
        if (c->kind() == Kind::Line && c->visible() && static_cast<const Line&>(*c).xor_mode)
            xor_lines_.emplace_back(static_cast<const Line*>(c), extent_pixels(*c));
    bool clip_is_area = true;
    laid_.clear();
    for (const PaintedCircle* c : found_) {
        const QRect box = circle_box(c->circle) & a;
        if (box.isEmpty()) continue;
        if (changes_nothing(c->circle, box)) continue;
        draw_circle(g, *c, a, clip_is_area);
        laid_.emplace_back(box, c->circle.fill == c->circle.outline ? std::optional(c->circle.fill) : std::nullopt);
    }
    once_ = {};
    target_ = {};
    g.restore();
}

bool Surface::filled_over(const Control& c, const QRect& box) const {
    if (!c.visible() || c.kind() != Kind::Shape) return false;
    const auto& s = static_cast<const Shape&>(c);
    if (s.shape != ShapeKind::Rectangle || !s.filled) return false;
    const int bw = s.bordered ? std::max(1, s.border_width) : 0;
    return pixels(s.rect()).adjusted(bw, bw, -bw, -bw).contains(box);
}

std::optional<Rgb> Surface::plain_under(const QRect& box) const {
    const auto& graphics = window_.graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const Control& c = **it;
        if (!c.visible() || !extent_pixels(c).intersects(box)) continue;
        if (!filled_over(c, box)) return std::nullopt;
        return static_cast<const Shape&>(c).fill_colour;
    }
    return kFormGrey;
}

bool Surface::changes_nothing(const Circle& c, const QRect& box) const {
    // Unaliased, its fill and outline set every pixel they touch to their
    // colour. Each pixel of the box holds that colour already when the
    // graphics leave it there and every circle drawn there before it paints
    // only that colour (one left out changed nothing). An exclusive-or line
    // crossing it would be drawn again over it.
    if (c.fill != c.outline || crossed_by_xor(circle_box(c))) return false;
    if (plain_under(box) != c.fill) return false;
    for (const auto& [earlier, colour] : laid_)
        if (earlier.intersects(box) && colour != c.fill) return false;
    return true;
}

bool Surface::crossed_by_xor(const QRect& whole) const {
    return std::any_of(xor_lines_.begin(), xor_lines_.end(),
                       [&](const auto& line) { return line.second.intersects(whole); });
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
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Surface::draw_label(QPainter& g, const Label& l) const {
    const QRect r = pixels(l.rect());
    if (r.width() <= 0 || r.height() <= 0) return;
    g.save();
    g.setClipRect(r, Qt::IntersectClip);
    if (!l.transparent) g.fillRect(r, qcolour(l.back));
    QRect text = r;
    if (l.bordered) {
        g.setPen(QColor(0, 0, 0));
        g.setBrush(Qt::NoBrush);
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
    auto& [fitted_for, size] = fitted_[&l];
    if (fitted_for == key) {
        f.setPointSizeF(size);
        return f;
    }
    const double points = f.pointSizeF();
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
    return QRectF(cx - r, cy - r, 2 * r, 2 * r).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

bool Surface::whole_device_pixels(const QPainter& g, const QRect& whole) const {
    // At a whole number of device pixels per pixel, moved by whole device
    // pixels, within the device, and not cut by the surface's edge.
    if (scale_ != std::floor(scale_) || !rect().adjusted(1, 1, -1, -1).contains(whole)) return false;
    const QTransform& t = g.transform();
    if (t.type() > QTransform::TxScale || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
    const QRect device = t.mapRect(whole);
    return QRect(0, 0, g.device()->width(), g.device()->height()).contains(device);
}

Surface::Drawn* Surface::kept(const Circle& c, const QRect& whole) const {
    for (Drawn& d : drawn_)
        if (d.circle.x == c.x && d.circle.y == c.y && d.circle.radius == c.radius && d.circle.fill == c.fill &&
            d.circle.outline == c.outline && d.whole == whole && d.scale == scale_ &&
            d.twips_per_pixel == window_.twips_per_pixel())
            return &d;
    return nullptr;
}

QRect Surface::device_box(const QRect& whole) const {
    return QRect(QPoint(static_cast<int>(std::floor(whole.left() * scale_)), static_cast<int>(std::floor(whole.top() * scale_))),
                 (QSizeF(whole.size()) * scale_).toSize());
}

void Surface::picture_of(const Circle& c, const QRect& device, QImage& on, QPainter* painting) const {
    for (int y = 0; y < device.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(on.scanLine(y)), device.width(), QRgb(0));
    std::optional<QPainter> own;
    QPainter& m = painting ? *painting : own.emplace(&on);
    m.setTransform(QTransform::fromTranslate(-device.left(), -device.top()).scale(scale_, scale_));
    m.setPen(QPen(qcolour(c.outline), hairline()));
    m.setBrush(QBrush(qcolour(c.fill)));
    m.drawEllipse(QPointF(px(c.x), px(c.y)), px(c.radius), px(c.radius));
}

std::size_t Surface::StampHash::operator()(const StampKey& k) const {
    // The centre tells circles apart; the rest seldom does.
    std::uint64_t h = std::bit_cast<std::uint64_t>(k.x) * 0x9e3779b97f4a7c15ULL;
    h ^= std::bit_cast<std::uint64_t>(k.y) + (h << 6) + (h >> 2);
    h ^= std::bit_cast<std::uint64_t>(k.radius) + (h << 6) + (h >> 2);
    h ^= h >> 29;
    return static_cast<std::size_t>(h * 0xbf58476d1ce4e5b9ULL);
}

const Surface::Stamp* Surface::stamp(const PaintedCircle& painted, const QRect& whole) const {
    constexpr std::size_t kKept = 1024;  // stamps
    constexpr int kSide = 64;            // device pixels
    const Circle& c = painted.circle;
    const StampKey key{c.x, c.y, c.radius, scale_, window_.twips_per_pixel()};
    if (auto it = stamps_.find(key); it != stamps_.end()) {
        it->second.used = ++uses_;
        return &it->second;
    }
    const QRect device = device_box(whole);
    if (device.width() > kSide || device.height() > kSide) return nullptr;
    if (stamps_.size() >= kKept) {
        // The less used half goes.
        std::vector<std::uint64_t> uses;
        uses.reserve(stamps_.size());
        for (const auto& [k, st] : stamps_) uses.push_back(st.used);
        std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2), uses.end());
        const std::uint64_t median = uses[uses.size() / 2];
        std::erase_if(stamps_, [median](const auto& entry) { return entry.second.used < median; });
    }
    // Drawn on one small image kept for it (a new image would bring the
    // painter's engine up anew each time), the fill and the outline in two
    // colours of its own: unaliased, which pixels each sets does not depend
    // on the colours.
    if (!scratch_painter_) {
        // Its painter stays open: bringing one up costs more than many a small circle.
        scratch_ = QImage(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        scratch_painter_ = std::make_unique<QPainter>(&scratch_);
    }
    constexpr Rgb kFill{0, 0, 1}, kOutline{0, 0, 2};
    picture_of({c.x, c.y, c.radius, kOutline, kFill}, device, scratch_, scratch_painter_.get());
    const QRgb outline = qcolour(kOutline).rgb();
    Stamp made;
    made.used = ++uses_;
    for (int y = 0; y < device.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
        for (int x = 0; x < device.width();) {
            const QRgb colour = line[x];
            int to = x;
            while (to + 1 < device.width() && line[to + 1] == colour) ++to;
            // Unaliased and opaque: a pixel is the fill, the outline, or untouched.
            if (qAlpha(colour) != 0)
                made.runs.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(x), static_cast<std::int16_t>(to),
                                     colour == outline});
            x = to + 1;
        }
    }
    return &stamps_.emplace(key, std::move(made)).first->second;
}

Surface::Target Surface::target_of(QPainter& g) const {
    // The painter draws on an opaque image of 32-bit pixels, moved by whole
    // device pixels at a whole density: there a stamp's pixels are the ones
    // the painter would set.
    Target t;
    QPaintDevice* device = g.paintEngine() ? g.paintEngine()->paintDevice() : nullptr;  // a widget's: its buffer
    if (!device || device->devType() != QInternal::Image) return t;
    auto* img = static_cast<QImage*>(device);
    if (img->format() != QImage::Format_RGB32 && img->format() != QImage::Format_ARGB32_Premultiplied) return t;
    const QTransform m = g.deviceTransform();
    if (m.type() > QTransform::TxScale || m.m11() != scale_ || m.m22() != scale_ || m.dx() != std::floor(m.dx()) ||
        m.dy() != std::floor(m.dy()) || scale_ != std::floor(scale_))
        return t;
    t.bits = const_cast<uchar*>(img->constBits());  // no detach: the painter's own buffer
    t.stride = img->bytesPerLine();
    t.image = img->rect();
    t.shift = QPoint(static_cast<int>(m.dx()), static_cast<int>(m.dy()));
    t.density = static_cast<int>(scale_);
    t.painted = g.paintEngine()->systemClip();
    return t;
}

void Surface::put(const Stamp& s, const PaintedCircle& painted, const QRect& whole, const QRect& box) const {
    // Into the very memory the painter paints in, within what shows of the
    // circle, the image, and the region being painted.
    const Target& t = target_;
    clip_.clear();
    auto within = [&](const QRect& r) {
        const QRect d = QRect(r.topLeft() * t.density + t.shift, r.size() * t.density) & t.image;
        if (d.isEmpty()) return;
        if (t.painted.isEmpty()) clip_.push_back(d);
        for (const QRect& painted : t.painted)
            if (const QRect both = painted & d; !both.isEmpty()) clip_.push_back(both);
    };
    if (painted.cuts.empty())
        within(box);
    else
        for (const QRect& r : shows(painted, box)) within(r);
    const QPoint at = device_box(whole).topLeft() + t.shift;
    const QRgb fill = qcolour(painted.circle.fill).rgb(), outline = qcolour(painted.circle.outline).rgb();
    for (const QRect& r : clip_) {
        // The runs are in row order: only those of the rows the rectangle holds.
        const auto first = std::lower_bound(s.runs.begin(), s.runs.end(), r.top() - at.y(),
                                            [](const Stamp::Run& run, int row) { return run.y < row; });
        for (auto run_at = first; run_at != s.runs.end() && at.y() + run_at->y <= r.bottom(); ++run_at) {
            const Stamp::Run& run = *run_at;
            const int from = std::max(r.left(), at.x() + run.from), to = std::min(r.right(), at.x() + run.to);
            if (from > to) continue;
            auto* line = reinterpret_cast<QRgb*>(t.bits + (at.y() + run.y) * t.stride);
            std::fill(line + from, line + to + 1, run.outline ? outline : fill);
        }
    }
}

QRegion Surface::shows(const PaintedCircle& painted, const QRect& box) const {
    QRegion left(box);
    for (const RectF& cut : painted.cuts) left -= repaint_pixels(cut);
    return left;
}

Surface::Drawn& Surface::drawn(const Circle& c, const QRect& whole) const {
    // The circle in device pixels from the corner of its own box, so that it
    // comes out pixel for pixel the same whatever area is being drawn. A ball
    // is drawn again in every piece of a paint it crosses and in the next
    // paints until it moves: the last few are kept, small ones only.
    if (Drawn* d = kept(c, whole)) {
        d->used = ++uses_;
        return *d;
    }
    const QRect device = device_box(whole);
    QImage ball(device.size(), QImage::Format_ARGB32_Premultiplied);
    picture_of(c, device, ball);
    Drawn made{c, whole, scale_, window_.twips_per_pixel(), device.topLeft(), std::move(ball), {}, false, ++uses_};
    constexpr int kKept = 16, kKeptSide = 64;  // device pixels
    if (device.width() > kKeptSide || device.height() > kKeptSide) {
        once_ = std::move(made);
        return once_;
    }
    if (drawn_.size() < kKept) return drawn_.emplace_back(std::move(made));
    Drawn& oldest = *std::min_element(drawn_.begin(), drawn_.end(),
                                      [](const Drawn& a, const Drawn& b) { return a.used < b.used; });
    oldest = std::move(made);
    return oldest;
}

void Surface::draw_circle(QPainter& g, const PaintedCircle& painted, const QRect& area, bool& clip_is_area) const {
    // What still shows of it: its box less what later repaints drew over.
    const Circle& c = painted.circle;
    const QRect whole = circle_box(c);
    const QRect box = whole & area;
    if (box.isEmpty()) return;
    // Lying wholly on the device and drawn moved by whole device pixels
    // only, it comes out as from the corner of its box, however clipped.
    const bool as_from_its_box = !crossed_by_xor(whole) && whole_device_pixels(g, whole);
    if (as_from_its_box) {
        // Only in a small area, where a ball rolled: a circle met in a paint
        // of much of the window is met once in a while, and its stamp would
        // only take room.
        const bool small = qint64(area.width()) * area.height() <= 16 * qint64(whole.width()) * whole.height();
        if (const Stamp* s = small && target_.bits ? stamp(painted, whole) : nullptr) {
            put(*s, painted, whole, box);
            return;
        }
    }
    // Every circle replaces the clip, within the area drawn; one wholly
    // inside the area needs no clip of its own.
    const bool inside = box == whole && painted.cuts.empty();
    if (inside) {
        if (!clip_is_area) g.setClipRect(area);
    } else if (painted.cuts.empty()) {
        g.setClipRect(box);
    } else {
        const QRegion left = shows(painted, box);
        if (left.isEmpty()) return;
        g.setClipRegion(left);
    }
    clip_is_area = inside;
    const QTransform layout = g.transform();
    if (as_from_its_box) {
        g.setPen(QPen(qcolour(c.outline), hairline()));
        g.setBrush(QBrush(qcolour(c.fill)));
        g.drawEllipse(QPointF(px(c.x), px(c.y)), px(c.radius), px(c.radius));
        return;
    }
    Drawn& d = drawn(c, whole);
    // The painter's device may start anywhere on the surface: the ball is
    // placed by where the layout's origin falls on it.
    const QPoint at = d.origin + QPoint(nearest(layout.dx()), nearest(layout.dy()));
    g.resetTransform();
    g.drawImage(at, d.ball);

    // An exclusive-or line stays visible over the ball: exclusive-or it again
    // over exactly the device pixels the circle has just covered.
    bool clipped = false;
    for (const auto& [line, extent] : xor_lines_) {
        if (!extent.intersects(whole)) continue;
        if (!d.covered_made) {
            d.covered = QRegion(QBitmap::fromImage(d.ball.createAlphaMask()));
            d.covered_made = true;
        }
        if (!clipped) g.setClipRegion(d.covered.translated(at), Qt::IntersectClip);  // in device pixels
        clipped = true;
        clip_is_area = false;
        g.setTransform(layout);
        draw_line(g, *line);
        g.resetTransform();
    }
    g.setTransform(layout);
}

}  // namespace qm
