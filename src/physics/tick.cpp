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

#include <algorithm>
#include <cmath>
#include <optional>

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

// A contact found at `t2`: its flag alone is raised, the pass's event until a
// later test finds one no later.
void raise_only(PassEvent& e, Chek which, double t2) {
    e.t2 = t2;
    flag(e, which) = true;
    clear_checks(e, which);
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

// How fast two touching balls close along their line of centres, twips per tick.
double closing_speed(const BallRef& a, const BallRef& b) {
    const double lx = b.x - a.x, ly = b.y - a.y;
    const double len = std::sqrt(lx * lx + ly * ly);
    if (len == 0) return 0;
    const double vx = b.s * std::cos(b.d) - a.s * std::cos(a.d);
    const double vy = b.s * std::sin(b.d) - a.s * std::sin(a.d);
    return std::abs((vx * lx + vy * ly) / len);
}

// How fast a ball moves into cushion `side` (1 top, 2 right, 3 bottom, 4 left), twips per tick.
double speed_into(const BallRef& b, int side) {
    return side == 1 || side == 3 ? std::abs(b.s * std::sin(b.d)) : std::abs(b.s * std::cos(b.d));
}

// The ball whose cushion flag the search raised, 0 if none.
int raised_cushion(const PassEvent& e) {
    int cushion = 0;
    for (int n = 1; n <= 4; ++n)
        if (flag(e, cushion_flag[n - 1])) cushion = n;
    return cushion;
}

// The pair whose flag the search raised, none if no pair's.
const Pair* raised_pair(const PassEvent& e) {
    const Pair* contact = nullptr;
    for (const Pair& pr : pairs)
        if (flag(e, pr.which)) contact = &pr;
    return contact;
}

// Whether the ball's cushion contact, found by the search at `e.t2` on
// `e.side`, lies in a pocket mouth, at the place advance_ball will move it to.
bool drops_at_contact(const TableState& p, const PassEvent& e, const BallRef& b) {
    double x = b.x, y = b.y;
    advance_ball(x, y, b.s, b.d, e.t2 - e.t1);
    return pocket_mouth(p, x, y, e.side) != 0;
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
void meet_lines_crossed_before_event(const TableState& p, const BallRef (&balls)[4], PassEvent& e) {
    for (;;) {
        bool again[4] = {};
        const int cushion = raised_cushion(e);
        const Pair* contact = raised_pair(e);
        if (cushion != 0 && drops_at_contact(p, e, balls[cushion - 1])) {
            for (int n = 1; n <= 4; ++n) again[n - 1] = n != cushion;
        } else if (contact) {
            again[contact->a - 1] = again[contact->b - 1] = true;
        } else {
            return;
        }

        bool found = false;
        for (int n = 1; n <= 4; ++n) {
            const BallRef& b = balls[n - 1];
            if (!again[n - 1] || !(b.s > 0 && b.on == 1)) continue;
            const std::optional<CushionContact> c = check_cushions(p, b.x, b.y, b.s, b.d, e.t1, e.t2);
            if (c && c->t < e.t2) {
                raise_only(e, cushion_flag[n - 1], c->t);
                e.side = c->side;
                found = true;
            }
        }
        if (!found) return;
    }
}

// One pass's search, from `t1` to the tick's end: the cushion search, then
// the pair search; each contact found lowers the flags raised before it, and
// one at exactly the current t2 replaces the one found before. `skip` is a
// pair the pass does not test. Balls that are held are not searched again
// for the lines they cross before the event.
PassEvent find_event(const TableState& p, const BallRef (&balls)[4], double t1, const Pair* skip, bool hold_balls) {
    PassEvent e{.t1 = t1, .t2 = 1};
    for (int n = 1; n <= 4; ++n) {
        const BallRef& b = balls[n - 1];
        // A ball off the table is never moved, so it never reaches a
        // cushion; searching it anyway (possible only when one is handed
        // a speed) replays its rebounds at the same spot without end.
        if (!(b.s > 0 && b.on == 1)) continue;
        if (const std::optional<CushionContact> c = check_cushions(p, b.x, b.y, b.s, b.d, e.t1, e.t2)) {
            raise_only(e, cushion_flag[n - 1], c->t);
            e.side = c->side;
        }
    }
    for (const Pair& pr : pairs) {
        // A sunk cue ball waits on its pocket's centre: nothing can meet it
        // there, or it would be struck, found at a cushion and drop again.
        if (pr.a == 1 && p.ball1 == 0) continue;
        if (&pr == skip) continue;
        const BallRef& a = balls[pr.a - 1];
        const BallRef& b = balls[pr.b - 1];
        if (const std::optional<double> tc = check_pair(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d, e.t1, e.t2))
            raise_only(e, pr.which, *tc);
    }

    if (!hold_balls) meet_lines_crossed_before_event(p, balls, e);

    e.dt = e.t2 - e.t1;
    return e;
}

}  // namespace

TickEvents simulate_tick(TableState& p, PassWatch* watch, bool hold_balls) {
    BallRef balls[4] = {ball(p, 1), ball(p, 2), ball(p, 3), ball(p, 4)};
    auto B = [&balls](int n) -> BallRef& { return balls[n - 1]; };
    auto places = [&balls] {
        BallPlaces at;
        for (std::size_t n = 0; n < 4; ++n) at.x[n] = balls[n].x, at.y[n] = balls[n].y;
        return at;
    };

    TickEvents events;
    PassEvent& e = events.last;
    events.path.points.push_back({0, places(), false});
    double t1 = 0;  // where the next pass begins: the last contact resolved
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

        e = find_event(p, balls, t1, just_resolved, hold_balls);

        if (!hold_balls)
            for (int n = 1; n <= 4; ++n) {
                BallRef& b = B(n);
                if (b.on == 1) advance_ball(b.x, b.y, b.s, b.d, e.dt);
            }

        const int cushion = raised_cushion(e);
        const Pair* contact = raised_pair(e);
        if (cushion == 0 && !contact) break;  // the rest of the tick is free of events
        // At the time the next pass starts from, never past the tick's end.
        events.path.points.push_back({std::min(e.t1 + e.dt, 1.0), places(), contact != nullptr});

        PathPoint& moment = events.path.points.back();
        if (cushion != 0) {
            BallRef& b = B(cushion);
            const double into = speed_into(b, e.side), speed = b.s;
            e.sink = check_pockets(p, b.x, b.y, b.s, b.d, b.spinz, e.side);
            moment.hit = e.sink != 0 ? Hit::pocket : Hit::cushion;
            moment.ball = cushion;
            moment.speed = e.sink != 0 ? speed : into;
            b.spinx = 0;
            b.spiny = 0;
            ++events.cushion_contacts;
            if (e.sink != 0) {
                events.dropped = cushion;
                events.pocket = e.sink;
            }
        }
        if (e.sink != 0) break;  // the others stay where they were at the drop

        just_resolved = nullptr;
        if (contact) {
            BallRef& a = B(contact->a);
            BallRef& b = B(contact->b);
            ++events.ball_contacts;
            if (moment.hit == Hit::none) {
                moment.hit = Hit::balls;
                moment.ball = contact->a;
                moment.other = contact->b;
                moment.speed = closing_speed(a, b);
            }
            english_exchange(a.spinx, b.spinx);
            english_exchange(a.spiny, b.spiny);
            english_exchange(a.spinz, b.spinz);
            collide_balls(p, a.x, a.y, a.s, a.d, b.x, b.y, b.s, b.d);
            if (grazing(a, b)) just_resolved = contact;
        }

        t1 = e.t1 + e.dt;
    }

    // Friction turns and slows the balls but moves none: their places now are the tick's end.
    events.path.points.push_back({1, places(), false});
    for (int n = 1; n <= 4; ++n) {
        BallRef& b = B(n);
        if (b.s != 0) apply_cloth_friction(p, b.s, b.d, b.spinx, b.spiny, b.spinz);
    }
    return events;
}

}  // namespace qm
