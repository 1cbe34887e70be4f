#include "ui/tick_path.h"

#include <algorithm>

namespace qm {

BallPlaces places_at(const TickPath& path, double fraction) {
    const auto& p = path.points;
    if (p.empty()) return {};
    const double f = std::clamp(fraction, 0.0, 1.0);
    // The first moment later than f; the one before it is at f or earlier.
    const auto after = std::upper_bound(p.begin(), p.end(), f, [](double t, const PathPoint& m) { return t < m.t; });
    if (after == p.begin()) return p.front().at;
    const PathPoint& from = *(after - 1);
    if (from.t == f || after == p.end()) return from.at;
    const PathPoint& to = *after;
    const double share = (f - from.t) / (to.t - from.t);
    BallPlaces out;
    for (std::size_t n = 0; n < 4; ++n) {
        out.x[n] = from.at.x[n] + (to.at.x[n] - from.at.x[n]) * share;
        out.y[n] = from.at.y[n] + (to.at.y[n] - from.at.y[n]) * share;
    }
    return out;
}

}  // namespace qm
