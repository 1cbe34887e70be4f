// " RETRY Last Shot": SHOOT keeps the balls, markers, shot count and shot
// settings as they stood; the retry puts them back, once per shot.
#include "flow/retry.h"

#include "aiming/drawing.h"
#include "flow/recording.h"
#include "flow/shot_cycle.h"
#include "state/ball.h"

namespace qm {
namespace {

double showing(const Control& c) { return c.visible() ? 1 : 0; }

// Each marker is hidden, then shown again if it was showing at SHOOT.
void restore_marker(Image& marker, double flag) {
    marker.hide();
    if (flag == 1) marker.show();
}

// An object ball back at its snapshot place: painted over where it stands,
// painted where it was, and last painted there.
void put_back(Pool& p, BallRef b, double x, double y, void (*draw)(Pool&, double, double)) {
    erase_ball(p, b.x, b.y);
    draw(p, x, y);
    b.x = b.xo = x;
    b.y = b.yo = y;
}

// Calls f(marker, kept) for each red marker and the field RETRY keeps it in.
template <class F>
void each_marker_memory(Pool& p, F&& f) {
    const auto m = red_markers(p);
    f(*m[0], p.mrb1);
    f(*m[1], p.mrb2);
    f(*m[2], p.mrb3);
    f(*m[3], p.mrb4);
    f(*m[4], p.mrb5);
    f(*m[5], p.mrb6);
    f(*m[6], p.mrb11);
    f(*m[7], p.mrb21);
    f(*m[8], p.mrb31);
    f(*m[9], p.mrb41);
    f(*m[10], p.mrb51);
    f(*m[11], p.mrb61);
}

}  // namespace

void take_snapshot(Pool& p) {
    p.mqline = p.qline.value();
    p.mstrength = p.strength.value();
    // The x-named field keeps the dot's Top and the y-named one its Left.
    p.mbluedotx = p.bluedot.top();
    p.mbluedoty = p.bluedot.left();
    p.mb1x = p.b1x;
    p.mb1y = p.b1y;
    p.mb2x = p.b2x;
    p.mb2y = p.b2y;
    p.mb3x = p.b3x;
    p.mb3y = p.b3y;
    p.mb4x = p.b4x;
    p.mb4y = p.b4y;
    p.mshots = p.shots;
    p.mpenalties = p.penalties;
    p.mball1 = p.ball1;
    p.mball2 = p.ball2;
    p.mball3 = p.ball3;
    p.mball4 = p.ball4;
    each_marker_memory(p, [](Image& marker, auto& kept) { kept = showing(marker); });
}

void mulligan_click(Pool& p) {
    erase_ball(p, p.b1x, p.b1y);

    // The scroll bars' change handlers set the direction and speed again.
    p.qline.set_value(static_cast<int>(p.mqline));
    p.strength.set_value(static_cast<int>(p.mstrength));
    p.bluedot.set_top(p.mbluedotx);
    p.bluedot.set_left(p.mbluedoty);

    // Whichever cue-ball picture is showing stays so; all five move.
    for (Image* q : cue_pictures(p))
        q->move(p.mb1x - p.ballradius, p.mb1y - p.ballradius);
    p.b1x = p.xo1 = p.mb1x;
    p.b1y = p.yo1 = p.mb1y;

    put_back(p, ball(p, 2), p.mb2x, p.mb2y, draw_redball);
    put_back(p, ball(p, 3), p.mb3x, p.mb3y, draw_redball);
    put_back(p, ball(p, 4), p.mb4x, p.mb4y, draw_eightball);

    p.shots = p.mshots;
    p.penalties = p.mpenalties;
    p.ball1 = p.mball1;
    p.ball2 = p.mball2;
    p.ball3 = p.mball3;
    p.ball4 = p.mball4;

    each_marker_memory(p, [](Image& marker, auto& kept) { restore_marker(marker, kept); });

    p.replay.hide();
    p.mulligan.disable();
    hide_all({&p.score2, &p.score3, &p.score4, &p.score5, &p.score6, &p.score7, &p.score8, &p.score9, &p.score10,
              &p.bigscore});
    p.rf = 0;
    p.sd = 0;
    p.done = 0;
    hide_all({&p.redfirst, &p.suddendeath, &p.qballdown, &p.ball8});

    // The object balls come back at their restored places at the aiming tick.
    wipe(p);
    if (p.interactive == 1) show_shot_count(p);
    p.window.speech_changed();
    record_retry(p);
}

}  // namespace qm
