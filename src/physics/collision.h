// Contacts between two balls: when they meet, how they part, and how they
// share their spins. In a pair the lower-numbered ball is a, the other b.
#pragma once

#include <optional>

#include "state/table_state.h"

namespace qm {

// The instant the two balls meet (centres 1.05 diameters apart) in the window
// `t1` .. `t2`, the end included, if they meet there. Balls already too close
// and still approaching meet at `t1`, never before it.
std::optional<double> check_pair(const TableState& p, double xa, double ya, double sa, double da, double xb,
                                 double yb, double sb, double db, double t1, double t2);
// New speeds and directions of two touching balls (an elastic exchange of the
// components along the line of centres); positions stay.
void collide_balls(const TableState& p, double xa, double ya, double& sa, double& da, double xb, double yb,
                   double& sb, double& db);
// Both spins lose a third of their sum.
void english_exchange(double& spin1, double& spin2);

}  // namespace qm
