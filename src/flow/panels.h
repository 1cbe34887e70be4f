// The top bar's panels (pocket size, ball size, trails, About) and the shot help.
#pragma once

#include "state/pool.h"

namespace qm {

void pocket_size_click(Pool& p);
void ball_size_click(Pool& p);
void trail_click(Pool& p);
void about_click(Pool& p);
void help_click(Pool& p);
void about_ok_click(Pool& p);
void ball_maker_ok_click(Pool& p);
void pocket_maker_ok_click(Pool& p);
void ball_default_click(Pool& p);
void pocket_default_click(Pool& p);
void option1_click(Pool& p);
void option2_click(Pool& p);
void option1_got_focus(Pool& p);
void option2_got_focus(Pool& p);

}  // namespace qm
