// Markers for dropped balls: each pocket has two spots on the cushion band.
#include "flow/markers.h"

#include <cmath>

namespace qm {
namespace {

// The second-spot marker of each pocket, where a sunk cue ball's marker goes.
Image* second_spot(Pool& p, int pocket) {
    switch (pocket) {
        case 1: return &p.redball11;
        case 2: return &p.redball21;
        case 3: return &p.redball31;
        case 4: return &p.redball41;
        case 5: return &p.redball51;
        case 6: return &p.redball61;
        default: return nullptr;
    }
}

Image* first_spot(Pool& p, int pocket) {
    switch (pocket) {
        case 1: return &p.redball1;
        case 2: return &p.redball2;
        case 3: return &p.redball3;
        case 4: return &p.redball4;
        case 5: return &p.redball5;
        case 6: return &p.redball6;
        default: return nullptr;
    }
}

int pocket_number(double pocket) { return pocket >= 1 && pocket <= 6 && pocket == std::floor(pocket) ? int(pocket) : 0; }

}  // namespace

void mark_cueball_pocket(Pool& p, double pocket) {
    if (Image* spot = second_spot(p, pocket_number(pocket)))
        p.qballdown.move(round_even(spot->left()), round_even(spot->top()));
}

void pocket_object_ball(Pool& p, double& x, double& y, double& s, double pocket) {
    s = 0;
    x = -100;
    y = -100;
    const int n = pocket_number(pocket);
    Image* first = first_spot(p, n);
    if (!first) return;
    // The first red sunk in a pocket takes its first spot, the second the second.
    if (first->visible())
        second_spot(p, n)->show();
    else
        first->show();
}

}  // namespace qm
