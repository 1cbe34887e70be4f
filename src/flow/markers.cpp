// Markers for dropped balls: each pocket has two spots on the cushion band.
#include "flow/markers.h"

#include <cmath>

namespace qm {
namespace {

// The first and second spot of pocket n, 1 to 6; none for any other number.
Image* first_spot(Controls& ui, int n) { return n >= 1 && n <= 6 ? red_markers(ui)[n - 1] : nullptr; }
// The second spot is also where a sunk cue ball's marker goes.
Image* second_spot(Controls& ui, int n) { return n >= 1 && n <= 6 ? red_markers(ui)[n + 5] : nullptr; }

int pocket_number(double pocket) { return pocket >= 1 && pocket <= 6 && pocket == std::floor(pocket) ? int(pocket) : 0; }

}  // namespace

void mark_cueball_pocket(Controls& ui, double pocket) {
    if (Image* spot = second_spot(ui, pocket_number(pocket)))
        ui.qballdown.move(round_even(spot->left()), round_even(spot->top()));
}

void pocket_object_ball(Controls& ui, double& x, double& y, double& s, double pocket) {
    s = 0;
    x = -100;
    y = -100;
    const int n = pocket_number(pocket);
    Image* first = first_spot(ui, n);
    if (!first) return;
    // The first red sunk in a pocket takes its first spot, the second the second.
    if (first->visible())
        second_spot(ui, n)->show();
    else
        first->show();
}

}  // namespace qm
