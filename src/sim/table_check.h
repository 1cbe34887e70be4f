// Where the balls may stand at the end of a tick: no two on the table closer
// than the contact distance, and no centre more than 20 twips beyond a
// cushion line (the cushion test's quick exclusion lets a slow ball end up to
// 20 twips past one). The self-play checks read every tick's end with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "state/ball.h"
#include "state/table_state.h"

namespace qm {

// A contact time taken from a single-precision discriminant leaves two balls
// at the contact distance within about 3e-8 of it; less than this share of
// it is rounding, not an overlap.
constexpr double kContactRounding = 1e-6;
// How far a centre may lie beyond a cushion line, in twips.
constexpr double kPastCushionLine = 20;

// What is wrong with the balls' places, in words; empty when nothing is.
inline std::string misplaced_balls(TableState& p) {
    char text[160];
    const double contact = 1.05 * p.balldiameter;
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b) {
            const BallRef u = ball(p, a), v = ball(p, b);
            if (u.on != 1 || v.on != 1) continue;
            const double apart = std::hypot(u.x - v.x, u.y - v.y);
            if (apart < contact * (1 - kContactRounding)) {
                std::snprintf(text, sizeof text,
                              "balls %d and %d lie %.6g twips apart, closer than the contact distance %.6g", a, b,
                              apart, contact);
                return text;
            }
        }
    const double L = p.cloth.left, T = p.cloth.top, W = p.cloth.width, H = p.cloth.height;
    const double r = p.ballradius;
    static const char* const sides[] = {"top", "right", "bottom", "left"};
    for (int n = 1; n <= 4; ++n) {
        const BallRef b = ball(p, n);
        if (b.on != 1) continue;
        const double past[] = {(T + r + 20) - b.y, b.x - (L + W - 20 - r), b.y - (T + H - 20 - r), (L + r + 20) - b.x};
        const double* worst = std::max_element(past, past + 4);
        if (*worst > kPastCushionLine) {
            std::snprintf(text, sizeof text, "ball %d lies %.6g twips beyond the %s cushion line", n, *worst,
                          sides[worst - past]);
            return text;
        }
    }
    return {};
}

}  // namespace qm
