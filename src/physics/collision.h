// Contacts between two balls: when they meet, how they part, and how they
// share their spins; and the lowering of the pass's contact flags. In a pair
// the lower-numbered ball is a, the other b.
#pragma once

#include "state/table_state.h"

namespace qm {

// On a contact (centres 1.05 diameters apart) no later than `t2`, lowers `t2`
// to it and raises `flag`; otherwise lowers `flag`. Balls already too close
// and still approaching meet at `t1`, never before it.
void check_pair(TableState& p, double& xa, double& ya, double& sa, double& da, double& xb, double& yb, double& sb,
                double& db, double& flag, double& t1, double& t2);
// New speeds and directions of two touching balls (an elastic exchange of the
// components along the line of centres); positions stay.
void collide_balls(TableState& p, double& xa, double& ya, double& sa, double& da, double& xb, double& yb, double& sb,
                   double& db);
// Both spins lose a third of their sum.
void english_exchange(double& spin1, double& spin2);

// The ten contact flags of a pass: four cushion flags, six pair flags.
enum class Chek { chek1, chek2, chek3, chek4, chek12, chek13, chek14, chek23, chek24, chek34 };
// Lowers the nine contact flags other than `keep`, so that only the contact
// just found stays raised. `keep` itself is not touched.
void clear_checks(TableState& p, Chek keep);

}  // namespace qm
