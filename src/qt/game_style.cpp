/*
 * Lays out, hit-tests and draws horizontal scroll bars, and passes other controls, vertical bars
 * included, to Qt's Fusion style. Each override first asks horizontal_bar whether the request is
 * its own; null sends it to the base class. subControlRect is the one source of geometry: hit
 * testing and drawing both call it, so a click lands on the part that is seen there. Everything is
 * worked out from the option passed in, and nothing is kept between calls.
 */
#include "qt/game_style.h"

#include <algorithm>

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "qt/colour.h"
#include "state/colours.h"

namespace qm {
namespace {

// The scroll bars' parts; their face is the window's own.
const QColor kTrack(212, 212, 212), kTrackPressed(150, 150, 150), kFace = qcolour(kFormGrey),
    kFacePressed(214, 214, 214), kEdge(140, 140, 140), kLight = qcolour(kWhite), kShadow(190, 190, 190);

const QStyleOptionSlider* horizontal_bar(QStyle::ComplexControl cc, const QStyleOptionComplex* opt) {
    if (cc != QStyle::CC_ScrollBar) return nullptr;
    auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    // Null also when the option is not a slider's, since the cast checks its type.
    return s && s->orientation == Qt::Horizontal ? s : nullptr;
}

// Arrow buttons and thumb: square up to a modest size, narrower on a cramped bar.
int button_width(const QRect& r) { return std::max(1, std::min({r.height(), 22, r.width() / 3})); }

void raised(QPainter* p, const QRect& r, bool pressed) {
    p->fillRect(r, pressed ? kFacePressed : kFace);
    // Pressed, the top and left lines turn from light to shadow and the other two are left out, so
    // the part looks sunken.
    p->setPen(pressed ? kShadow : kLight);
    p->drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p->drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p->setPen(kShadow);
    if (!pressed) {
        p->drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p->drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
    p->setPen(kEdge);
    p->setBrush(Qt::NoBrush);
    // A one-pixel pen draws drawRect's right and bottom lines one pixel beyond the given size,
    // hence the rectangle is made one smaller.
    p->drawRect(r.adjusted(0, 0, -1, -1));
}

void arrow(QPainter* p, const QRect& r, bool left, bool enabled, bool pressed) {
    // In an 18 x 18 button this gives 3.96; from 23 pixels up the upper limit of 5 holds.
    const double size = std::clamp(std::min(r.width(), r.height()) * 0.22, 2.5, 5.0);
    const QPointF c = QRectF(r).center() + (pressed ? QPointF(1, 1) : QPointF(0, 0));
    const double d = left ? -1 : 1;
    const QPolygonF tri({QPointF(c.x() + d * size * 0.8, c.y()), QPointF(c.x() - d * size * 0.6, c.y() - size),
                         QPointF(c.x() - d * size * 0.6, c.y() + size)});
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(Qt::NoPen);
    p->setBrush(enabled ? QColor(0, 0, 0) : QColor(160, 160, 160));
    p->drawPolygon(tri);
    // Switched off again here because the thumb and the focus ring are drawn later with the same
    // painter and need sharp lines.
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setBrush(Qt::NoBrush);
}

}  // namespace

// The proxy style takes ownership of the Fusion style it is given.
GameStyle::GameStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

QRect GameStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                const QWidget* widget) const {
    const QStyleOptionSlider* s = horizontal_bar(cc, opt);
    if (!s) return QProxyStyle::subControlRect(cc, opt, sc, widget);
    const QRect r = s->rect;
    const int bw = button_width(r);
    const QRect groove(r.left() + bw, r.top(), std::max(0, r.width() - 2 * bw), r.height());
    // The thumb's travel is the groove less the thumb's own width. A bar 200 x 18 has 18-pixel
    // buttons, a groove of 164 and a travel of 146; halfway through the range the thumb starts at
    // 18 + 73 = 91, and at the end of it the thumb touches the right button.
    const int span = std::max(0, groove.width() - bw);
    const int at = QStyle::sliderPositionFromValue(s->minimum, s->maximum, s->sliderPosition, span, s->upsideDown);
    const QRect thumb(groove.left() + at, r.top(), std::min(bw, groove.width()), r.height());
    switch (sc) {
        case SC_ScrollBarSubLine: return QRect(r.left(), r.top(), bw, r.height());
        // QRect's right() is the last pixel inside, hence the + 1.
        case SC_ScrollBarAddLine: return QRect(r.right() - bw + 1, r.top(), bw, r.height());
        case SC_ScrollBarGroove: return groove;
        case SC_ScrollBarSlider: return thumb;
        // The two page areas are what the thumb leaves of the groove, so one of them is empty when
        // the thumb is at an end.
        case SC_ScrollBarSubPage: return QRect(groove.left(), r.top(), thumb.left() - groove.left(), r.height());
        case SC_ScrollBarAddPage: return QRect(thumb.right() + 1, r.top(), groove.right() - thumb.right(), r.height());
        default: return {};
    }
}

QStyle::SubControl GameStyle::hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                                    const QPoint& pos, const QWidget* widget) const {
    if (!horizontal_bar(cc, opt)) return QProxyStyle::hitTestComplexControl(cc, opt, pos, widget);
    // The groove is not tried, since it spans the thumb and both page areas and says less than
    // they do.
    for (SubControl sc : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine, SC_ScrollBarSubPage,
                          SC_ScrollBarAddPage})
        if (subControlRect(cc, opt, sc, widget).contains(pos)) return sc;
    return SC_None;
}

void GameStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                   const QWidget* widget) const {
    const QStyleOptionSlider* s = horizontal_bar(cc, opt);
    if (!s) return QProxyStyle::drawComplexControl(cc, opt, p, widget);
    const bool enabled = s->state & State_Enabled;
    // Both are needed: the active part says which one is meant, the sunken state that it is held
    // down.
    auto pressed = [&](SubControl sc) { return (s->activeSubControls & sc) && (s->state & State_Sunken); };
    p->save();
    // Painted from the back forwards: track, pressed page area, edge, buttons, thumb, focus ring.
    // Another order would hide parts under the track.
    p->fillRect(s->rect, kTrack);
    for (SubControl page : {SC_ScrollBarSubPage, SC_ScrollBarAddPage})
        if (pressed(page)) p->fillRect(subControlRect(cc, opt, page, widget), kTrackPressed);
    p->setPen(kEdge);
    p->drawRect(s->rect.adjusted(0, 0, -1, -1));
    const QRect sub = subControlRect(cc, opt, SC_ScrollBarSubLine, widget);
    const QRect add = subControlRect(cc, opt, SC_ScrollBarAddLine, widget);
    raised(p, sub, pressed(SC_ScrollBarSubLine));
    raised(p, add, pressed(SC_ScrollBarAddLine));
    arrow(p, sub, true, enabled, pressed(SC_ScrollBarSubLine));
    arrow(p, add, false, enabled, pressed(SC_ScrollBarAddLine));
    // With nothing to scroll, or when disabled, the bar shows no thumb.
    if (enabled && s->maximum > s->minimum) {
        const QRect thumb = subControlRect(cc, opt, SC_ScrollBarSlider, widget);
        if (thumb.width() > 2) raised(p, thumb, false);
    }
    if (s->state & State_HasFocus) {
        // A dotted ring inside the thumb's track shows the keyboard focus.
        QPen pen(QColor(60, 60, 60), 1, Qt::DotLine);
        p->setPen(pen);
        const QRect g = subControlRect(cc, opt, SC_ScrollBarGroove, widget).adjusted(2, 2, -3, -3);
        // Skipped on a groove too small to hold a ring.
        if (g.width() > 4 && g.height() > 4) p->drawRect(g);
    }
    p->restore();
}

}  // namespace qm
