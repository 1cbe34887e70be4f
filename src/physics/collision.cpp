// Ball-to-ball contacts: the contact time from the relative motion, the
// exchange of the velocity components along the line of centres, and the
// sharing of spin. The discriminant and the turning angle w are rounded to
// single precision, and the stored shots and games replay on that rounding.
#include "physics/collision.h"

#include <algorithm>
#include <cmath>

namespace qm {

std::optional<double> check_pair(const TableState& p, double xa, double ya, double sa, double da, double xb,
                                 double yb, double sb, double db, double t1, double t2) {
    const double D = p.balldiameter;

    // Too far apart on either axis to meet within a tick.
    if (std::abs(xb - xa) - 1.05 * D > sa + sb || std::abs(yb - ya) - 1.05 * D > sa + sb) return std::nullopt;

    const double A = sa * sa + sb * sb - 2 * sa * sb * (std::cos(da) * std::cos(db) + std::sin(da) * std::sin(db));
    const double dvx = sa * std::cos(da) - sb * std::cos(db);
    const double dvy = sa * std::sin(da) - sb * std::sin(db);
    const double B = 2 * ((xa - xb) * dvx + (ya - yb) * dvy);
    const double C = ((xa - xb) * (xa - xb) + (ya - yb) * (ya - yb)) - 1.1025 * (D * D);
    const float disc = static_cast<float>(B * B - 4 * A * C);

    // Moving relative to each other, not apart, and their paths come close
    // enough. A is |dv|^2 in expanded form: for equal velocities it can be a
    // rounding residue instead of 0, which for overlapping balls gave a
    // contact far in the past, again at every pass, for ever. Equal
    // velocities are therefore tested on the components themselves.
    if (A != 0 && (dvx != 0 || dvy != 0) && B <= 0 && disc >= 0) {
        // Balls already too close and still approaching meet at once, at the
        // window's start, never before it: going back would carry every ball
        // back past contacts the tick has resolved. For touching balls closing
        // at a hair's speed the single-precision discriminant alone can put
        // the earlier root many ticks back.
        const double tc = std::max(t1 + ((-B - std::sqrt(static_cast<double>(disc))) / 2) / A, t1);
        if (tc <= t2) return tc;
    }
    return std::nullopt;
}

namespace {

// Direction after the contact of a ball that kept motion across the line of
// centres: a quarter turn from the line, to the side it was moving to, less w.
// The side is the sign of its motion across the line, `across` = sin(d - phi).
// Comparing d with phi and Pi instead picks the wrong side when d lies within
// rounding of the line, as for a ball heading at +-Pi (a shade past pi) on a
// horizontal line: the struck ball then kept moving into its striker.
double turned(double across, double phi, float w, double Pi) {
    return across > 0 ? phi + Pi / 2 - w : phi - Pi / 2 - w;
}

}  // namespace

void collide_balls(const TableState& p, double xa, double ya, double& sa, double& da, double xb, double yb,
                   double& sb, double& db) {
    const double Pi = p.Pi;

    // The line of centres, from a towards b.
    double phi = 0;
    if (xa == xb) {
        if (yb > ya) phi = Pi / 2;
        if (yb < ya) phi = -Pi / 2;
    } else {
        phi = std::atan((yb - ya) / (xb - xa));
        if (xa > xb && ya > yb) phi = phi - Pi;
        if (xa > xb && ya < yb) phi = phi + Pi;
        if (xa > xb && ya == yb) phi = Pi;
    }

    const double sA = std::sin(da - phi), cA = std::cos(da - phi);
    const double sB = std::sin(db - phi), cB = std::cos(db - phi);

    // Each ball takes the other's component along the line and keeps its own across it.
    const double na = std::sqrt((sb * cB) * (sb * cB) + (sa * sA) * (sa * sA));
    const double nb = std::sqrt((sb * sB) * (sb * sB) + (sa * cA) * (sa * cA));

    double nda;
    if (sA == 0 || sa == 0) {
        nda = phi <= 0 ? phi + Pi : phi - Pi;  // straight back, away from b
    } else {
        const float w = static_cast<float>(std::atan((cB * sb) / (sA * sa)));
        nda = turned(sA, phi, w, Pi);
    }

    double ndb;
    if (sB == 0 || sb == 0) {
        ndb = phi;  // straight on, away from a
    } else {
        const float w = static_cast<float>(std::atan((cA * sa) / (sB * sb)));
        ndb = turned(sB, phi, w, Pi);
    }

    sa = na;
    da = nda;
    sb = nb;
    db = ndb;

    if (da > Pi) da = da - 2 * Pi;
    if (da < -Pi) da = da + 2 * Pi;
    if (db > Pi) db = db - 2 * Pi;
    if (db < -Pi) db = db + 2 * Pi;
}

void english_exchange(double& spin1, double& spin2) {
    const double r = (spin1 + spin2) / 3;
    spin1 = spin1 - r;
    spin2 = spin2 - r;
}

}  // namespace qm
