/*
 * Works out one scale and offset, then maps with them: rectangles are scaled first and shifted
 * after, and to_layout undoes this in reverse.
 */
#include "qt/fit.h"

#include <algorithm>
#include <cmath>

#include "qt/colour.h"

namespace qm {

Fit Fit::of(QSize layout, QSize client) {
    Fit f;
    // An empty size keeps scale 1, so to_layout does not divide by zero.
    if (layout.isEmpty() || client.isEmpty()) return f;
    // A 1000 x 800 layout in 500 x 600 gets scale 0.5 and offset (0, 100).
    f.scale = std::min({1.0, double(client.width()) / layout.width(), double(client.height()) / layout.height()});
    f.offset = QPoint(std::max(0, (client.width() - nearest(layout.width() * f.scale)) / 2),
                      std::max(0, (client.height() - nearest(layout.height() * f.scale)) / 2));
    return f;
}

QRect Fit::to_window(const QRect& r) const {
    if (scale == 1) return r.translated(offset);
    const int x0 = nearest(r.left() * scale), y0 = nearest(r.top() * scale);
    // Uses left + width, not right(), which is one less; a neighbour starting there rounds to the
    // same edge.
    const int x1 = nearest((r.left() + r.width()) * scale), y1 = nearest((r.top() + r.height()) * scale);
    return QRect(x0, y0, x1 - x0, y1 - y0).translated(offset);
}

QRect Fit::covering(const QRect& r) const {
    if (scale == 1) return r.translated(offset);
    const int x0 = static_cast<int>(std::floor(r.left() * scale)) - 1;
    const int y0 = static_cast<int>(std::floor(r.top() * scale)) - 1;
    const int x1 = static_cast<int>(std::ceil((r.left() + r.width()) * scale)) + 1;
    const int y1 = static_cast<int>(std::ceil((r.top() + r.height()) * scale)) + 1;
    return QRect(x0, y0, x1 - x0, y1 - y0).translated(offset);
}

QPointF Fit::to_layout(QPointF p) const { return (p - QPointF(offset)) / scale; }

}  // namespace qm
