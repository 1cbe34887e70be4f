// The cycle of a shot: its set-up, the control panel, SHOOT, the mouse-move
// restart after trails, and the OK of the shot help.
#pragma once

#include "state/pool.h"

namespace qm {

void prepare_next_shot(Pool& p);
void draw_controls(Controls& ui, TableState& table, Score& score);
void erase_controls(Controls& ui);
void shoot_click(Pool& p);
// The program's own shot in self-play: no retry snapshot, and `aim` stays as
// the target choice left it.
void self_play_shot(Pool& p);
void pool_mouse_move(Pool& p);
// Any key in the mouse wait: the same as a mouse movement. True when it ended the wait.
bool pool_key_press(Pool& p);
void ok_click(Controls& ui, Timers& timers);
// Whether a control is one a player sets a shot up with: the cue ball in
// hand, the english dot, the sliders, "Aim at other red ball", SHOOT.
bool sets_up_shots(Controls& ui, const Control& c);
// The player used a control: the first of a shot's set-up is kept for the next.
void note_use(Controls& ui, Control& c);
// The keyboard goes once to where the player set the last shot up from: the
// cue ball in hand at first, or the english dot, a slider, SHOOT.
void focus_set_up(Controls& ui, TableState& table);
// A cue ball lost on the last shot comes back on its spot, its marker hidden;
// when a ball lies on or touches the spot, on the nearest clear place on the
// table's long axis through it, behind the spot first.
void return_scratched_cue_ball(Controls& ui, TableState& table);

}  // namespace qm
