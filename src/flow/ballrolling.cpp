// The simulation timer's tick. The physics moves the balls and reports the
// contacts and the drop; here each contact clicks, the dropped ball leaves play as the rules say (the cue ball waits
// on its pocket and costs a shot, a red or the 8-ball goes off the screen and
// shows its marker), the balls are painted, the corner pockets repaired, and
// a shot whose balls all rest is judged.
#include "flow/ballrolling.h"

#include "aiming/drawing.h"
#include "flow/layout.h"
#include "flow/markers.h"
#include "flow/playback.h"
#include "flow/recording.h"
#include "flow/rules.h"
#include "flow/shot_cycle.h"
#include "state/ball.h"

namespace qm {
namespace {

// Puts the 8-ball marker on the second spot of the pocket, beside the cushion band.
void place_eightball_marker(Pool& p, int pocket) {
    const double TL = p.Table.left(), TT = p.Table.top(), TW = p.Table.width(), TH = p.Table.height();
    const double h = p.ball8.height();
    switch (pocket) {
        case 1: p.ball8.move(TL, TT - h); break;
        case 2: p.ball8.move(TL + TW / 2, TT - h); break;
        case 3: p.ball8.move(TL + TW, TT); break;
        case 4: p.ball8.move(TL + TW, TT + TH - h); break;
        case 5: p.ball8.move(TL + TW / 2, TT + TH); break;
        case 6: p.ball8.move(TL, TT + TH); break;
        default: break;
    }
}

// Takes a ball that dropped into pocket `pocket` out of play and shows its marker.
void take_off_table(Pool& p, int n, int pocket) {
    BallRef b = ball(p, n);
    switch (n) {
        case 1:
            // The cue ball stays on the pocket's centre until it is put back.
            mark_cueball_pocket(p, pocket);
            p.qballdown.show();
            p.shots = p.shots + 1;
            p.penalties = p.penalties + 1;
            p.b1s = 0;
            p.ball1 = 0;
            if (p.interactive == 1) show_shot_count(p);
            break;
        case 2:
        case 3:
            pocket_object_ball(p, b.x, b.y, b.s, pocket);
            b.x = 2 * p.scx;  // beyond the right edge of the screen
            b.s = 0;
            b.on = 0;
            break;
        default:
            p.b4x = 2 * p.scx;
            p.b4s = 0;
            place_eightball_marker(p, pocket);
            p.ball8.show();
            p.ball4 = 0;
            break;
    }
}

}  // namespace

TickEvents roll_balls(Pool& p, PassWatch* watch) {
    // Once the game has ended its balls stay where they rest.
    const bool game_over = p.done == 1 || p.rf == 1 || p.sd == 1;
    const TickEvents events = simulate_tick(p, watch, game_over);
    for (int i = 0; i < events.ball_contacts; ++i) p.platform.beep();  // the click of each contact
    if (events.dropped != 0) {
        take_off_table(p, events.dropped, events.pocket);
        p.window.speech_changed();
    }

    if (!(p.done == 1 || p.rf == 1 || p.sd == 1)) drawballs(p);
    if (events.pocket != 0) fix_corners(p);
    if (p.ball1 == 1) q_in_corner(p);  // still sees the cue ball's place of the last tick

    for (int n = 1; n <= 4; ++n) {
        BallRef b = ball(p, n);
        b.xo = b.x;
        b.yo = b.y;
    }
    return events;
}

void ballrolling_tick(Pool& p, PassWatch* watch) {
    playback_tick(p);
    record_tick(p, roll_balls(p, watch));
    if (p.b1s == 0 && p.b2s == 0 && p.b3s == 0 && p.b4s == 0) {
        end_of_shot(p);
        record_rest(p);
        playback_rest(p);
    }
}

}  // namespace qm
