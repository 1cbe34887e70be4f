// How the binding turns the model's values into Qt's: a colour of the game
// as a QColor, and a position in layout pixels rounded to a whole pixel.
#pragma once

#include <cmath>

#include <QColor>

#include "ui/geometry.h"

namespace qm {

inline QColor qcolour(Rgb c) { return QColor(c.r, c.g, c.b); }

// Halves round up, so that neighbouring edges stay neighbours.
inline int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace qm
