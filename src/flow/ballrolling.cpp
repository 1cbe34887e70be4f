// The simulation timer's tick. The physics moves the balls and reports the
// contacts and the drop; here each contact clicks, the dropped ball leaves play as the rules say (the cue ball waits
// on its pocket and costs a shot, a red or the 8-ball goes off the screen and
// shows its marker), the balls are painted, the corner pockets repaired, and
// a shot whose balls all rest is judged.
#include "flow/ballrolling.h"

#include "aiming/drawing.h"
#include "flow/layout.h"
#include "flow/markers.h"
#include "flow/recording.h"
#include "flow/rules.h"
#include "flow/shooter.h"
#include "flow/table_view.h"
#include "state/ball.h"

namespace qm {
namespace {

// Puts the 8-ball marker on the second spot of the pocket, beside the cushion band.
void place_eightball_marker(Pool& p, int pocket) {
    const double TL = p.ui.Table.left(), TT = p.ui.Table.top(), TW = p.ui.Table.width(), TH = p.ui.Table.height();
    const double h = p.ui.ball8.height();
    switch (pocket) {
        case 1: p.ui.ball8.move(TL, TT - h); break;
        case 2: p.ui.ball8.move(TL + TW / 2, TT - h); break;
        case 3: p.ui.ball8.move(TL + TW, TT); break;
        case 4: p.ui.ball8.move(TL + TW, TT + TH - h); break;
        case 5: p.ui.ball8.move(TL + TW / 2, TT + TH); break;
        case 6: p.ui.ball8.move(TL, TT + TH); break;
        default: break;
    }
}

// Takes a ball that dropped into pocket `pocket` out of play and shows its marker.
void take_off_table(Pool& p, int n, int pocket) {
    BallRef b = ball(p.table, n);
    switch (n) {
        case 1:
            // The cue ball stays on the pocket's centre until it is put back.
            mark_cueball_pocket(p, pocket);
            p.ui.qballdown.show();
            p.score.shots = p.score.shots + 1;
            p.score.penalties = p.score.penalties + 1;
            p.table.b1s = 0;
            p.table.ball1 = 0;
            if (p.mode.interactive == 1) show_shot_count(p);
            break;
        case 2:
        case 3:
            pocket_object_ball(p, b.x, b.y, b.s, pocket);
            b.x = 2 * p.sizes.scx;  // beyond the right edge of the screen
            b.s = 0;
            b.on = 0;
            break;
        default:
            p.table.b4x = 2 * p.sizes.scx;
            p.table.b4s = 0;
            place_eightball_marker(p, pocket);
            p.ui.ball8.show();
            p.table.ball4 = 0;
            break;
    }
}

}  // namespace

TickEvents roll_balls(Pool& p, PassWatch* watch) {
    // Once the game has ended its balls stay where they rest.
    const TickEvents events = simulate_tick(p.table, watch, game_over(p.score));
    for (int i = 0; i < events.ball_contacts; ++i) p.platform.beep();  // the click of each contact
    if (events.dropped != 0) {
        take_off_table(p, events.dropped, events.pocket);
        p.ui.window.speech_changed();
    }

    if (!game_over(p.score)) drawballs(p);
    if (events.pocket != 0) fix_corners(p);
    if (p.table.ball1 == 1) q_in_corner(p);  // still sees the cue ball's place of the last tick

    for (int n = 1; n <= 4; ++n) {
        BallRef b = ball(p.table, n);
        b.xo = b.x;
        b.yo = b.y;
    }
    return events;
}

void ballrolling_tick(Pool& p, PassWatch* watch) {
    shot_rolls(p);
    record_tick(p, roll_balls(p, watch));
    if (all_at_rest(p.table)) {
        end_of_shot(p);
        record_rest(p);
        shot_rests(p);
    }
}

}  // namespace qm
