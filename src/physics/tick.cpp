// The simulation tick. Inside one unit of time it repeatedly finds the
// earliest event (a ball at a cushion line, or two balls at the contact
// distance), moves every ball to that instant, resolves it, and searches on
// from there; a drop into a pocket ends the tick's motion. No ball is left or
// struck inside a rail (meet_lines_crossed_before_event). A contact already
// due, a ball past a cushion line or two balls too close, is met at once:
// time never runs back behind the tick's start or a contact it resolved.
// Cloth friction ends the tick; what the drops and contacts mean for the game
// is left to its caller.
#include "physics/tick.h"

#include <cmath>

#include "physics/collision.h"
#include "physics/motion.h"
#include "state/ball.h"
#include "table/pocketing.h"

namespace qm {
namespace {

constexpr Chek cushion_flag[] = {Chek::chek1, Chek::chek2, Chek::chek3, Chek::chek4};

struct Pair {
    int a, b;
    Chek which;
};
constexpr Pair pairs[] = {{1, 2, Chek::chek12}, {1, 3, Chek::chek13}, {1, 4, Chek::chek14},
                          {2, 3, Chek::chek23}, {2, 4, Chek::chek24}, {3, 4, Chek::chek34}};

// The pass flag of a pair as a number, and lowering it before the search.
double pair_flag(TableState& p, Chek which) {
    switch (which) {
        case Chek::chek12: return p.chek12;
        case Chek::chek13: return p.chek13;
        case Chek::chek14: return p.chek14;
        case Chek::chek23: return p.chek23;
        case Chek::chek24: return p.chek24;
        default: return p.chek34;
    }
}

// check_pair on a 16-bit flag: the test works on a number, the field keeps it whole.
void check_pair_into(TableState& p, BallRef& a, BallRef& b, Chek which) {
    switch (which) {
        case Chek::chek12: check_pair(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d, p.chek12, p.t1, p.t2); break;
        case Chek::chek13: check_pair(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d, p.chek13, p.t1, p.t2); break;
        case Chek::chek14: check_pair(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d, p.chek14, p.t1, p.t2); break;
        case Chek::chek23: check_pair(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d, p.chek23, p.t1, p.t2); break;
        case Chek::chek24: check_pair(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d, p.chek24, p.t1, p.t2); break;
        default: {
            double flag = p.chek34;
            check_pair(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d, flag, p.t1, p.t2);
            p.chek34 = flag;
        }
    }
}

// Whether two touching balls part with next to no motion along their line of
// centres: less than a millionth of their speeds, about what the contact's
// single-precision turning angle leaves of motion across the line.
bool grazing(const BallRef& a, const BallRef& b) {
    const double lx = b.x - a.x, ly = b.y - a.y;
    const double len = std::sqrt(lx * lx + ly * ly);
    if (len == 0) return true;
    const double vx = b.s * std::cos(b.d) - a.s * std::cos(a.d);
    const double vy = b.s * std::sin(b.d) - a.s * std::sin(a.d);
    const double along = (vx * lx + vy * ly) / len;
    return std::abs(along) <= 1e-6 * (std::abs(a.s) + std::abs(b.s));
}

// The ball whose cushion flag the search raised, 0 if none.
int raised_cushion(BallRef (&balls)[4]) {
    int cushion = 0;
    for (int n = 1; n <= 4; ++n)
        if (balls[n - 1].chek == 1) cushion = n;
    return cushion;
}

// The pair whose flag the search raised, none if no pair's.
const Pair* raised_pair(TableState& p) {
    const Pair* contact = nullptr;
    for (const Pair& pr : pairs)
        if (pair_flag(p, pr.which) == 1) contact = &pr;
    return contact;
}

// Whether the ball's cushion contact, found by the search at `p.t2` on
// `side`, lies in a pocket mouth, at the place advance_ball will move it to.
bool drops_at_contact(TableState& p, BallRef& b, int side) {
    double x = b.x, y = b.y;
    advance_ball(x, y, b.s, b.d, p.t2 - p.t1);
    return pocket_mouth(p, x, y, side) != 0;
}

// A ball heading into a corner is tried against the cushions in the order
// top, right, bottom, left, so its contact with the farther line may be found
// while it crosses the nearer one first. Run on, it drops at the farther line.
// But should the pass's event come between the two, a drop (which ends the
// tick's motion) or a contact with that ball, the ball would be left or struck
// inside the rail. Those balls (every other moving ball for a drop, the two of
// a ball contact) are searched again up to the event; one that crossed a line
// before it meets that line instead, which becomes the pass's event and is
// judged the same way in turn.
void meet_lines_crossed_before_event(TableState& p, BallRef (&balls)[4], int& side) {
    for (;;) {
        bool again[4] = {};
        const int cushion = raised_cushion(balls);
        const Pair* contact = raised_pair(p);
        if (cushion != 0 && drops_at_contact(p, balls[cushion - 1], side)) {
            for (int n = 1; n <= 4; ++n) again[n - 1] = n != cushion;
        } else if (contact) {
            again[contact->a - 1] = again[contact->b - 1] = true;
        } else {
            return;
        }

        bool found = false;
        for (int n = 1; n <= 4; ++n) {
            BallRef& b = balls[n - 1];
            if (!again[n - 1] || !(b.s > 0 && b.on == 1)) continue;
            double flag = 0, t2 = p.t2;
            int crossed = 0;
            check_cushions(p, b.x, b.y, b.s, b.d, flag, p.t1, t2, crossed);
            if (flag == 1 && t2 < p.t2) {
                p.t2 = t2;
                side = crossed;
                b.chek = 1;
                clear_checks(p, cushion_flag[n - 1]);
                found = true;
            }
        }
        if (!found) return;
    }
}

}  // namespace

TickEvents simulate_tick(TableState& p, PassWatch* watch, bool hold_balls) {
    BallRef balls[4] = {ball(p, 1), ball(p, 2), ball(p, 3), ball(p, 4)};
    auto B = [&balls](int n) -> BallRef& { return balls[n - 1]; };

    p.t1 = 0;
    p.t2 = 1;
    TickEvents events;
    int side = 0;  // cushion reached, written by the cushion test that raises its flag
    // The pair whose contact the last pass resolved, when the two balls touch
    // with next to no motion along their line of centres (a ball grazing
    // another along its tangent). Rounding could find such a pair touching and
    // approaching again at once, and the exchange would repeat for ever a
    // hair's breadth from the same instant; the next pass does not test it.
    // Any other pair is tested again, so a genuine second contact is resolved.
    const Pair* just_resolved = nullptr;
    if (watch) {
        watch->passes = 0;
        watch->cut = false;
    }

    for (;;) {
        if (watch) {
            if (watch->limit != 0 && watch->passes >= watch->limit) {
                watch->cut = true;
                break;
            }
            ++watch->passes;
        }
        p.chek1 = p.chek2 = p.chek3 = p.chek4 = 0;
        p.chek12 = p.chek13 = p.chek14 = p.chek23 = p.chek24 = 0;
        p.chek34 = 0;
        p.sink = 0;

        // Cushion search, then pair search; each raised flag lowers the others,
        // and a contact at exactly the current t2 replaces the one found before.
        for (int n = 1; n <= 4; ++n) {
            BallRef& b = B(n);
            // A ball off the table is never moved, so it never reaches a
            // cushion; searching it anyway (possible only when one is handed
            // a speed) replays its rebounds at the same spot without end.
            if (b.s > 0 && b.on == 1) {
                check_cushions(p, b.x, b.y, b.s, b.d, b.chek, p.t1, p.t2, side);
                if (b.chek == 1) clear_checks(p, cushion_flag[n - 1]);
            }
        }
        for (const Pair& pr : pairs) {
            // A sunk cue ball waits on its pocket's centre: nothing can meet it
            // there, or it would be struck, found at a cushion and drop again.
            if (pr.a == 1 && p.ball1 == 0) continue;
            if (&pr == just_resolved) continue;
            check_pair_into(p, B(pr.a), B(pr.b), pr.which);
            if (pair_flag(p, pr.which) == 1) clear_checks(p, pr.which);
        }

        if (!hold_balls) meet_lines_crossed_before_event(p, balls, side);

        p.dt = p.t2 - p.t1;
        if (!hold_balls)
            for (int n = 1; n <= 4; ++n) {
                BallRef& b = B(n);
                if (b.on == 1) advance_ball(b.x, b.y, b.s, b.d, p.dt);
            }

        const int cushion = raised_cushion(balls);
        const Pair* contact = raised_pair(p);
        if (cushion == 0 && !contact) break;  // the rest of the tick is free of events

        if (cushion != 0) {
            BallRef& b = B(cushion);
            check_pockets(p, b.x, b.y, b.s, b.d, b.spinz, side, p.sink);
            b.spinx = 0;
            b.spiny = 0;
            ++events.cushion_contacts;
            if (p.sink != 0) {
                events.dropped = cushion;
                events.pocket = static_cast<int>(p.sink);
            }
        }
        if (p.sink != 0) break;  // the others stay where they were at the drop

        just_resolved = nullptr;
        if (contact) {
            BallRef& a = B(contact->a);
            BallRef& b = B(contact->b);
            ++events.ball_contacts;
            english_exchange(a.spinx, b.spinx);
            english_exchange(a.spiny, b.spiny);
            english_exchange(a.spinz, b.spinz);
            collide_balls(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d);
            if (grazing(a, b)) just_resolved = contact;
        }

        p.t1 = p.t1 + p.dt;
        p.t2 = 1;
    }

    for (int n = 1; n <= 4; ++n) {
        BallRef& b = B(n);
        if (b.s != 0) apply_cloth_friction(p, b.s, b.d, b.spinx, b.spiny, b.spinz);
    }
    return events;
}

}  // namespace qm
