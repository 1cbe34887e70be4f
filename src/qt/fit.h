// Where the game's layout stands in the window's client area: scaled evenly
// to fit it whole, never enlarged, and centred. Every pixel position between
// the layout and the window goes through this one mapping.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

namespace qm {

struct Fit {
    double scale = 1;  // window pixels per layout pixel, at most 1
    QPoint offset;     // where the layout's top-left corner stands in the window

    // The layout of `layout` pixels fitted into a client area of `client` pixels.
    static Fit of(QSize layout, QSize client);

    // A layout rectangle in the window: edges scaled and rounded to the
    // nearest pixel, so that neighbours stay neighbours.
    QRect to_window(const QRect& layout) const;
    // The window pixels a layout rectangle touches once scaled, a pixel wider
    // on each side where the copy blends neighbouring pixels.
    QRect covering(const QRect& layout) const;
    // A window position in layout pixels.
    QPointF to_layout(QPointF window) const;
    double font_points(double points) const { return points * scale; }

    bool operator==(const Fit&) const = default;
};

}  // namespace qm
