// What one pass of the tick's event search found: the window it searched,
// the one contact it kept (a cushion flag or a pair flag, at most one raised)
// and, once the contact is resolved, the pocket a ball dropped into.
#pragma once

namespace qm {

struct PassEvent {
    double t1 = 0;  // the pass's start inside the tick
    double t2 = 1;  // the contact's instant, or the tick's end when there is none
    double dt = 0;  // the step the balls take to the contact: t2 - t1
    bool chek1 = false, chek2 = false, chek3 = false, chek4 = false;  // ball N at a cushion
    bool chek12 = false, chek13 = false, chek14 = false, chek23 = false, chek24 = false, chek34 = false;  // pairs
    int side = 0;  // the cushion of the raised cushion flag: 1 top, 2 right, 3 bottom, 4 left
    int sink = 0;  // the pocket the ball at the cushion dropped into, 0 if none
};

// The ten contact flags of a pass: four cushion flags, six pair flags.
enum class Chek { chek1, chek2, chek3, chek4, chek12, chek13, chek14, chek23, chek24, chek34 };

// The flag `which` of the pass.
bool& flag(PassEvent& e, Chek which);
bool flag(const PassEvent& e, Chek which);
// Lowers the nine contact flags other than `keep`, so that only the contact
// just found stays raised. `keep` itself is not touched.
void clear_checks(PassEvent& e, Chek keep);

}  // namespace qm
