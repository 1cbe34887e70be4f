// " RETRY Last Shot": SHOOT keeps the balls, markers, shot count and shot
// settings as they stood; the retry puts them back, once per shot.
#include "flow/retry.h"

#include "aiming/drawing.h"
#include "flow/recording.h"
#include "flow/table_view.h"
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
    const auto m = red_markers(p.ui);
    f(*m[0], p.retry.mrb1);
    f(*m[1], p.retry.mrb2);
    f(*m[2], p.retry.mrb3);
    f(*m[3], p.retry.mrb4);
    f(*m[4], p.retry.mrb5);
    f(*m[5], p.retry.mrb6);
    f(*m[6], p.retry.mrb11);
    f(*m[7], p.retry.mrb21);
    f(*m[8], p.retry.mrb31);
    f(*m[9], p.retry.mrb41);
    f(*m[10], p.retry.mrb51);
    f(*m[11], p.retry.mrb61);
}

}  // namespace

void take_snapshot(Pool& p) {
    p.retry.mqline = p.ui.qline.value();
    p.retry.mstrength = p.ui.strength.value();
    p.retry.mbluedotx = p.ui.bluedot.left();
    p.retry.mbluedoty = p.ui.bluedot.top();
    p.retry.mb1x = p.table.b1x;
    p.retry.mb1y = p.table.b1y;
    p.retry.mb2x = p.table.b2x;
    p.retry.mb2y = p.table.b2y;
    p.retry.mb3x = p.table.b3x;
    p.retry.mb3y = p.table.b3y;
    p.retry.mb4x = p.table.b4x;
    p.retry.mb4y = p.table.b4y;
    p.retry.mshots = p.score.shots;
    p.retry.mpenalties = p.score.penalties;
    p.retry.mball1 = p.table.ball1;
    p.retry.mball2 = p.table.ball2;
    p.retry.mball3 = p.table.ball3;
    p.retry.mball4 = p.table.ball4;
    each_marker_memory(p, [](Image& marker, auto& kept) { kept = showing(marker); });
}

void mulligan_click(Pool& p) {
    erase_ball(p, p.table.b1x, p.table.b1y);

    // The scroll bars' change handlers set the direction and speed again.
    p.ui.qline.set_value(static_cast<int>(p.retry.mqline));
    p.ui.strength.set_value(static_cast<int>(p.retry.mstrength));
    p.ui.bluedot.set_top(p.retry.mbluedoty);
    p.ui.bluedot.set_left(p.retry.mbluedotx);

    // Whichever cue-ball picture is showing stays so; all five move.
    for (Image* q : cue_pictures(p.ui))
        q->move(p.retry.mb1x - p.table.ballradius, p.retry.mb1y - p.table.ballradius);
    p.table.b1x = p.table.xo1 = p.shot.aimed_x = p.retry.mb1x;
    p.table.b1y = p.table.yo1 = p.shot.aimed_y = p.retry.mb1y;

    put_back(p, ball(p.table, 2), p.retry.mb2x, p.retry.mb2y, draw_redball);
    put_back(p, ball(p.table, 3), p.retry.mb3x, p.retry.mb3y, draw_redball);
    put_back(p, ball(p.table, 4), p.retry.mb4x, p.retry.mb4y, draw_eightball);

    p.score.shots = p.retry.mshots;
    p.score.penalties = p.retry.mpenalties;
    p.table.ball1 = p.retry.mball1;
    p.table.ball2 = p.retry.mball2;
    p.table.ball3 = p.retry.mball3;
    p.table.ball4 = p.retry.mball4;

    each_marker_memory(p, [](Image& marker, auto& kept) { restore_marker(marker, kept); });

    p.ui.replay.hide();
    p.ui.mulligan.disable();
    hide_all({&p.ui.score2, &p.ui.score3, &p.ui.score4, &p.ui.score5, &p.ui.score6, &p.ui.score7, &p.ui.score8, &p.ui.score9, &p.ui.score10,
              &p.ui.bigscore});
    p.score.rf = 0;
    p.score.sd = 0;
    p.score.done = 0;
    hide_all({&p.ui.redfirst, &p.ui.suddendeath, &p.ui.qballdown, &p.ui.ball8});

    // The object balls come back at their restored places at the aiming tick.
    wipe(p);
    if (p.mode.interactive == 1) show_shot_count(p);
    p.ui.window.speech_changed();
    record_retry(p);
}

}  // namespace qm
