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
void put_back(Controls& ui, Sizes& sizes, Settings& settings, BallRef b, double x, double y,
              void (*draw)(Controls&, Sizes&, double, double)) {
    erase_ball(ui, sizes, settings, b.x, b.y);
    draw(ui, sizes, x, y);
    b.x = b.xo = x;
    b.y = b.yo = y;
}

// Calls f(marker, kept) for each red marker and the field RETRY keeps it in.
template <class F>
void each_marker_memory(Controls& ui, RetrySnapshot& retry, F&& f) {
    const auto m = red_markers(ui);
    f(*m[0], retry.mrb1);
    f(*m[1], retry.mrb2);
    f(*m[2], retry.mrb3);
    f(*m[3], retry.mrb4);
    f(*m[4], retry.mrb5);
    f(*m[5], retry.mrb6);
    f(*m[6], retry.mrb11);
    f(*m[7], retry.mrb21);
    f(*m[8], retry.mrb31);
    f(*m[9], retry.mrb41);
    f(*m[10], retry.mrb51);
    f(*m[11], retry.mrb61);
}

}  // namespace

void take_snapshot(Controls& ui, TableState& table, Score& score, RetrySnapshot& retry) {
    retry.mqline = ui.qline.value();
    retry.mstrength = ui.strength.value();
    retry.mbluedotx = ui.bluedot.left();
    retry.mbluedoty = ui.bluedot.top();
    retry.mb1x = table.b1x;
    retry.mb1y = table.b1y;
    retry.mb2x = table.b2x;
    retry.mb2y = table.b2y;
    retry.mb3x = table.b3x;
    retry.mb3y = table.b3y;
    retry.mb4x = table.b4x;
    retry.mb4y = table.b4y;
    retry.mshots = score.shots;
    retry.mpenalties = score.penalties;
    retry.mball1 = table.ball1;
    retry.mball2 = table.ball2;
    retry.mball3 = table.ball3;
    retry.mball4 = table.ball4;
    each_marker_memory(ui, retry, [](Image& marker, auto& kept) { kept = showing(marker); });
}

void mulligan_click(Pool& p) {
    erase_ball(p.ui, p.sizes, p.settings, p.table.b1x, p.table.b1y);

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

    put_back(p.ui, p.sizes, p.settings, ball(p.table, 2), p.retry.mb2x, p.retry.mb2y, draw_redball);
    put_back(p.ui, p.sizes, p.settings, ball(p.table, 3), p.retry.mb3x, p.retry.mb3y, draw_redball);
    put_back(p.ui, p.sizes, p.settings, ball(p.table, 4), p.retry.mb4x, p.retry.mb4y, draw_eightball);

    p.score.shots = p.retry.mshots;
    p.score.penalties = p.retry.mpenalties;
    p.table.ball1 = p.retry.mball1;
    p.table.ball2 = p.retry.mball2;
    p.table.ball3 = p.retry.mball3;
    p.table.ball4 = p.retry.mball4;

    each_marker_memory(p.ui, p.retry, [](Image& marker, auto& kept) { restore_marker(marker, kept); });

    p.ui.replay.hide();
    p.ui.mulligan.disable();
    hide_all({&p.ui.score2, &p.ui.score3, &p.ui.score4, &p.ui.score5, &p.ui.score6, &p.ui.score7, &p.ui.score8, &p.ui.score9, &p.ui.score10,
              &p.ui.bigscore});
    p.score.rf = 0;
    p.score.sd = 0;
    p.score.done = 0;
    hide_all({&p.ui.redfirst, &p.ui.suddendeath, &p.ui.qballdown, &p.ui.ball8});

    // The object balls come back at their restored places at the aiming tick.
    wipe(p.ui);
    if (p.mode.interactive == 1) show_shot_count(p.ui, p.timers, p.score);
    p.ui.window.speech_changed();
    record_retry(p.score, p.log, p.platform);
}

}  // namespace qm
