// The cycle of a shot: setting it up (cue-ball picture, control panel, aim),
// SHOOT, the mouse movement that ends the wait after a shot with trails, and
// the OK of the shot help.
#include "flow/shot_cycle.h"

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/recording.h"
#include "flow/retry.h"
#include "state/ball.h"

namespace qm {
namespace {

void each_cue_picture(Pool& p, auto&& f) {
    for (Image* q : cue_pictures(p)) f(*q);
}

}  // namespace

void wipe(Pool& p) {
    p.wiperline.show();
    p.wiperline.hide();
}

void prepare_next_shot(Pool& p) {
    p.platform.randomize();

    p.xo1 = p.b1x;
    p.yo1 = p.b1y;
    p.xo2 = p.b2x;
    p.yo2 = p.b2y;
    p.xo3 = p.b3x;
    p.yo3 = p.b3y;
    p.xo4 = p.b4x;
    p.yo4 = p.b4y;

    p.waiting = 0;

    // Every shot starts with the dot a little right of and below the centre.
    p.bluedot.move(p.english.left() + p.english.width() / 2 - p.bluedot.width() / 2 + 10,
                   p.english.top() + p.english.height() / 2 - p.bluedot.height() / 2 + 5);

    // Trails and painted balls go; the aiming tick paints the object balls again.
    wipe(p);
    erase_ball(p, p.b1x, p.b1y);

    each_cue_picture(p, [](Image& q) { q.hide(); });
    Image& q = current_qball(p);
    q.move(p.b1x - q.width() / 2, p.b1y - q.height() / 2);
    q.show();

    if (p.interactive == 1) draw_controls(p);

    each_cue_picture(p, [](Image& q) { q.draggable = true; });
    p.bluedot.draggable = true;
    p.qstickpath.show();
    if (p.ball2 == 0 || p.ball3 == 0) p.change_target.disable();

    p.break_ = p.break_ + 1;
    aim_at_target(p);

    // The rack and the end of a shot zero the cue ball's speed, and the last
    // shot leaves its own direction in `b1d` and its spins (a contact keeps
    // part of them); a slider that did not change since raised no change to
    // put them back. Take all from the sliders and the dot now, as the aiming
    // tick would, so that a SHOOT before its first tick plays the shot shown.
    p.b1s = p.strength.value();
    p.b1d = direction_of(p, p.qline.value());
    read_english(p);

    p.aimingque.start();
    if (p.interactive == 1) show_shot_count(p);
    p.window.speech_changed();
}

void show_shot_count(Pool& p) {
    // The shot being aimed, or the one just played; the dropped cue balls
    // the score has counted besides.
    const double shot = p.shots - p.penalties + (p.aimingque.enabled() ? 1 : 0);
    p.shotcount.set_caption("Shot " + std::to_string(static_cast<long>(shot)));
    p.shotcount.show();
    p.penaltycount.set_caption("Cue ball lost: +" + std::to_string(static_cast<long>(p.penalties)));
    p.penaltycount.set_visible(p.penalties > 0);
}

void draw_controls(Pool& p) {
    p.bluedot.draggable = true;
    show_all({&p.english, &p.bluedot, &p.engstick1, &p.engstick2, &p.shadow});
    p.strength.show();
    p.strength.enable();
    p.qline.show();
    p.qline.enable();
    p.Label1.show();
    p.Label2.show();
    p.shoot.show();
    p.shoot.enable();
    show_all({&p.help, &p.restart, &p.mulligan});
    show_all({&p.Shape1, &p.Shape2, &p.Shape3, &p.Shape4, &p.Line1});

    // Called before the set-up counts the shot: on the first shot of a rack
    // `break` is still 0, so the three buttons below stay disabled.
    p.change_target.show();
    p.change_target.disable();
    if (p.break_ > 0 && p.ball2 == 1 && p.ball1 == 1) p.change_target.enable();
    if (p.break_ > 0) p.restart.enable();
    p.mulligan.disable();
    if (p.break_ > 0) p.mulligan.enable();
    p.help.enable();
    p.play.hide();

    if (p.ball_maker.visible())
        p.window.set_focus(p.ball_maker);
    else
        p.window.set_focus(p.help);
}

void erase_controls(Pool& p) {
    p.english.hide();
    p.bluedot.hide();
    p.bluedot.draggable = false;
    p.engstick1.hide();
    p.engstick2.hide();
    p.shadow.hide();
    p.strength.hide();
    p.strength.disable();
    p.qline.hide();
    p.qline.disable();
    p.Label1.hide();
    p.Label2.hide();
    p.shoot.hide();
    p.shoot.disable();
    hide_all({&p.help, &p.poolhelp, &p.OK, &p.qball_hint, &p.restart, &p.mulligan, &p.change_target});
    hide_all({&p.Shape1, &p.Shape2, &p.Shape3, &p.Shape4, &p.Line1, &p.shotcount, &p.penaltycount});
}

void shoot_click(Pool& p) {
    p.aimingque.stop();

    // The settings panels and the shot help close.
    hide_all({&p.pocket_maker, &p.pocket_default, &p.pocket_maker_ok, &p.ball_maker, &p.ball_default,
              &p.ball_maker_ok, &p.poolhelp, &p.OK, &p.qball_hint});

    p.mulligan.disable();
    p.change_target.disable();
    p.qline.disable();
    p.strength.disable();
    p.shoot.disable();
    p.Line1.hide();

    take_snapshot(p);

    each_cue_picture(p, [](Image& q) { q.draggable = false; });
    p.bluedot.draggable = false;

    // The painted cue ball takes the place of its picture.
    draw_cueball(p, p.b1x, p.b1y);

    p.shots = p.shots + 1;
    p.n = 0;
    show_shot_count(p);

    // From here `aim` = 4 means the shot was played with both reds already down.
    p.aim = 3;
    if (p.ball2 == 0 && p.ball3 == 0) p.aim = 4;

    p.restart.enable();
    p.window.set_focus(p.help);
    each_cue_picture(p, [](Image& q) { q.hide(); });

    p.ballrolling.start();
    p.qstickpath.hide();
    p.waiting = 0;
    record_shoot(p);
}

void pool_mouse_move(Pool& p) {
    // Closing the shot help re-enables SHOOT during the wait, so a shot may be
    // rolling now: setting up the next one beside it would aim while it rolls.
    // Its end leads back to this wait.
    if (p.ready != 1 || p.ballrolling.enabled()) return;
    p.ready = 0;
    p.movemouse.hide();
    return_scratched_cue_ball(p);
    prepare_next_shot(p);
}

bool pool_key_press(Pool& p) {
    // A key ends the wait as a movement of the mouse does, and does nothing else.
    if (p.ready != 1 || p.ballrolling.enabled()) return false;
    pool_mouse_move(p);
    return true;
}

void return_scratched_cue_ball(Pool& p) {
    if (p.ball1 != 0) return;
    p.qballdown.hide();
    double x = p.Table.left() + p.Table.width() / 4;
    double y = p.Table.top() + p.Table.height() / 2;
    clear_cue_ball_spot(p, x, y);  // never onto or touching another ball
    p.b1x = p.xo1 = x;
    p.b1y = p.yo1 = y;
    p.ball1 = 1;
}

void ok_click(Pool& p) {
    // Nothing is set up to shoot while the balls roll or the mouse is awaited.
    if (!p.ballrolling.enabled() && p.ready != 1) p.shoot.enable();
    p.OK.hide();
    p.poolhelp.hide();
    p.qball_hint.hide();
    p.window.set_focus(p.help);
}

}  // namespace qm
