// The direction of a vector by quadrant: the arc tangent, with `Pi` added or
// taken away in the left half, so that every angle rounds the same way.
#include "state/maths.h"

#include <cmath>

namespace qm {

void vector_angle(TableState& p, double dx, double dy, double& angle) {
    if (dx != 0) angle = std::atan(dy / dx);
    if (dx == 0 && dy > 0) angle = p.Pi / 2;
    if (dx == 0 && dy < 0) angle = -p.Pi / 2;
    if (dy == 0 && dx > 0) angle = 0;
    if (dy == 0 && dx < 0) angle = p.Pi;
    if (dx < 0 && dy < 0) angle = angle - p.Pi;
    if (dx < 0 && dy > 0) angle = angle + p.Pi;
}

}  // namespace qm
