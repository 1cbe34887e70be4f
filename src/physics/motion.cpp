// The motion of one ball between events, its cushion contacts and the cloth's
// friction. Every expression keeps one fixed order of operations, so that
// shots replay to the last bit.
#include "physics/motion.h"

#include <algorithm>
#include <cmath>

#include "state/maths.h"

namespace qm {

void advance_ball(double& x, double& y, double s, double d, double dt) {
    x = x + s * std::cos(d) * dt;
    y = y + s * std::sin(d) * dt;
}

std::optional<CushionContact> check_cushions(const TableState& p, double x, double y, double s, double d, double t1,
                                             double t2) {
    const double L = p.cloth.left, T = p.cloth.top, W = p.cloth.width, H = p.cloth.height;
    const double r = p.ballradius;

    // Far from every edge for a whole tick's travel: no cushion to try. The
    // edges are inset by r only, so a slow ball may end a tick up to 20 twips
    // past a cushion line; its contact is then found later, already due.
    if (x - s > L + r && x + s < L + W - r && y - s > T + r && y + s < T + H - r) return std::nullopt;

    // Top, right, bottom, left: the first cushion the ball heads for whose
    // contact falls within the window wins, even if another comes sooner
    // (the tick searches again when the pass's event, a drop or a ball
    // contact, would leave or strike the ball inside the rail). A
    // ball already past the line meets it at once, at the window's start:
    // going back to the crossing would carry every ball back past contacts
    // the tick has resolved, and, for a ball moving nearly along the line,
    // far back along its path.
    if (std::sin(d) < 0) {
        const double tc = std::max(t1 + ((T + r + 20) - y) / s / std::sin(d), t1);
        if (tc <= t2) return CushionContact{tc, 1};
    }
    if (std::cos(d) > 0) {
        const double tc = std::max(t1 + ((L + W - 20 - r) - x) / s / std::cos(d), t1);
        if (tc <= t2) return CushionContact{tc, 2};
    }
    if (std::sin(d) > 0) {
        const double tc = std::max(t1 + ((T + H - 20 - r) - y) / s / std::sin(d), t1);
        if (tc <= t2) return CushionContact{tc, 3};
    }
    if (std::cos(d) < 0) {
        const double tc = std::max(t1 + ((L + r + 20) - x) / s / std::cos(d), t1);
        if (tc <= t2) return CushionContact{tc, 4};
    }
    return std::nullopt;
}

void apply_cloth_friction(TableState& p, double& s, double& d, double& spinx, double& spiny, double& spinz) {
    double vx = s * std::cos(d);
    double vy = s * std::sin(d);

    // The sliding vector: spin minus velocity. Long ones shrink by
    // `slide_drag` a tick; short ones vanish at once; tiny ones stay.
    const double ux = spinx - vx;
    const double uy = spiny - vy;
    const double m = std::sqrt(ux * ux + uy * uy);
    if (m >= p.slide_drag / 10) {
        if (m > p.slide_drag) {
            spinx = spinx - (1 - p.rad_gyr) * p.slide_drag * ux / m;
            vx = vx + p.rad_gyr * p.slide_drag * ux / m;
            spiny = spiny - (1 - p.rad_gyr) * p.slide_drag * uy / m;
            vy = vy + p.rad_gyr * p.slide_drag * uy / m;
        } else {
            spinx = spinx - (1 - p.rad_gyr) * ux;
            vx = vx + p.rad_gyr * ux;
            spiny = spiny - (1 - p.rad_gyr) * uy;
            vy = vy + p.rad_gyr * uy;
        }
    }

    s = std::sqrt(vx * vx + vy * vy);
    vector_angle(p, vx, vy, d);

    // Sliding friction cancelled the velocity exactly: the ball stops, as the
    // stop rule would stop it (there is no speed to scale the spins by).
    if (s == 0) {
        spinx = 0;
        spiny = 0;
        return;
    }

    // Rolling resistance; the deceleration is rounded to single precision.
    float a;
    if (s > p.rolldrag)
        a = static_cast<float>(-p.rolldrag - p.cd * (s * s));
    else
        a = static_cast<float>(-s);
    const double f = 1 - std::abs(a / s);  // new speed over old: the spins shrink with it
    spinx = f * spinx;
    spiny = f * spiny;
    spinz = f * spinz;
    s = s + a;

    // A slow ball with little spin left stops; its side spin stays.
    if (std::abs(vx) < p.rolldrag && std::abs(vy) < p.rolldrag && std::abs(spinx) < p.rolldrag / p.rad_gyr &&
        std::abs(spiny) < p.rolldrag / p.rad_gyr) {
        s = 0;
        spinx = 0;
        spiny = 0;
    }
}

}  // namespace qm
