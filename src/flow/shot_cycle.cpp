// The cycle of a shot: setting it up (cue-ball picture, control panel, aim),
// SHOOT, the mouse movement that ends the wait after a shot with trails, and
// the OK of the shot help.
#include "flow/shot_cycle.h"

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/recording.h"
#include "flow/retry.h"
#include "flow/shooter.h"
#include "flow/shot_inputs.h"
#include "flow/sounds.h"
#include "flow/table_view.h"
#include "state/ball.h"

namespace qm {
namespace {

void each_cue_picture(Controls& ui, auto&& f) {
    for (Image* q : cue_pictures(ui)) f(*q);
}

}  // namespace

void prepare_next_shot(Pool& p) {
    p.platform.randomize();

    p.table.xo1 = p.table.b1x;
    p.table.yo1 = p.table.b1y;
    p.table.xo2 = p.table.b2x;
    p.table.yo2 = p.table.b2y;
    p.table.xo3 = p.table.b3x;
    p.table.yo3 = p.table.b3y;
    p.table.xo4 = p.table.b4x;
    p.table.yo4 = p.table.b4y;

    p.timers.countdown = 0;

    // Every shot starts with the dot a little right of and below the centre.
    p.ui.bluedot.move(p.ui.english.left() + p.ui.english.width() / 2 - p.ui.bluedot.width() / 2 + 10,
                   p.ui.english.top() + p.ui.english.height() / 2 - p.ui.bluedot.height() / 2 + 5);

    // Trails and painted balls go; the aiming tick paints the object balls again.
    wipe(p.ui);
    erase_ball(p.ui, p.sizes, p.settings, p.table.b1x, p.table.b1y);

    each_cue_picture(p.ui, [](Image& q) { q.hide(); });
    Image& q = current_qball(p.ui, p.table);
    q.move(p.table.b1x - q.width() / 2, p.table.b1y - q.height() / 2);
    q.show();

    if (p.mode.interactive == 1) draw_controls(p.ui, p.table, p.score);
    if (p.mode.practice) {
        // "Again" stands in RETRY's place once there is a position to go back to.
        p.ui.mulligan.hide();
        p.ui.again.show();
        p.ui.again.set_enabled(p.practice.kept);
    }

    each_cue_picture(p.ui, [](Image& q) { q.draggable = true; });
    p.ui.bluedot.draggable = true;
    p.ui.qstickpath.show();
    if (p.table.ball2 == 0 || p.table.ball3 == 0) p.ui.change_target.disable();

    p.score.break_ = p.score.break_ + 1;
    aim_at_target(p.ui, p.table, p.shot, p.score, p.platform);

    // The rack and the end of a shot zero the cue ball's speed, and the last
    // shot leaves its own direction in `b1d` and its spins (a contact keeps
    // part of them); a slider that did not change since raised no change to
    // put them back. Take all from the sliders and the dot now, as the aiming
    // tick would, so that a SHOOT before its first tick plays the shot shown.
    p.table.b1s = p.ui.strength.value();
    p.table.b1d = direction_of(p.table, p.ui.qline.value());
    read_english(p.ui, p.table, p.shot);

    p.timers.aimingque.start();
    if (p.mode.interactive == 1) {
        if (!p.mode.practice) show_shot_count(p.ui, p.timers, p.score);
        focus_set_up(p.ui, p.table);
    }
    p.ui.window.speech_changed();
}

bool sets_up_shots(Controls& ui, const Control& c) {
    for (const Control* s : {static_cast<const Control*>(&ui.bluedot), static_cast<const Control*>(&ui.qline),
                             static_cast<const Control*>(&ui.strength), static_cast<const Control*>(&ui.change_target),
                             static_cast<const Control*>(&ui.shoot)})
        if (&c == s) return true;
    for (Image* q : cue_pictures(ui))
        if (&c == q) return true;
    return false;
}

void note_use(Controls& ui, Control& c) {
    if (!ui.used_first && sets_up_shots(ui, c)) ui.used_first = &c;
}

void focus_set_up(Controls& ui, TableState& table) {
    // An open size panel keeps the keyboard.
    if (ui.ball_maker.visible()) {
        ui.window.set_focus(ui.ball_maker);
        return;
    }
    // A shot starts with the ball in hand unless the last one started elsewhere.
    Control* to = &current_qball(ui, table);
    for (Control* c : ui.window.tab_order())
        if (c == ui.set_up_with && c->kind() != Kind::Image) to = c;
    if (ui.set_up_with == &ui.bluedot) to = &ui.bluedot;
    ui.window.set_focus(*to);
    if (ui.window.focus() != to) ui.window.set_focus(ui.shoot);
    ui.used_first = nullptr;
}

void draw_controls(Controls& ui, TableState& table, Score& score) {
    ui.bluedot.draggable = true;
    show_all({&ui.english, &ui.bluedot, &ui.engstick1, &ui.engstick2, &ui.shadow});
    ui.strength.show();
    ui.strength.enable();
    ui.qline.show();
    ui.qline.enable();
    ui.Label1.show();
    ui.Label2.show();
    show_figures(ui);
    show_all({&ui.direction_figure, &ui.strength_figure});
    ui.shoot.show();
    ui.shoot.enable();
    show_all({&ui.help, &ui.restart, &ui.mulligan});
    show_all({&ui.Shape1, &ui.Shape2, &ui.Shape3, &ui.Shape4, &ui.Line1});

    // Called before the set-up counts the shot: on the first shot of a rack
    // `break` is still 0, so the three buttons below stay disabled.
    ui.change_target.show();
    ui.change_target.disable();
    if (score.break_ > 0 && table.ball2 == 1 && table.ball1 == 1) ui.change_target.enable();
    if (score.break_ > 0) ui.restart.enable();
    ui.mulligan.disable();
    if (score.break_ > 0) ui.mulligan.enable();
    ui.help.enable();
    ui.play.hide();
}

void erase_controls(Controls& ui) {
    ui.english.hide();
    ui.bluedot.hide();
    ui.bluedot.draggable = false;
    ui.engstick1.hide();
    ui.engstick2.hide();
    ui.shadow.hide();
    ui.strength.hide();
    ui.strength.disable();
    ui.qline.hide();
    ui.qline.disable();
    ui.Label1.hide();
    ui.Label2.hide();
    ui.shoot.hide();
    ui.shoot.disable();
    hide_all({&ui.help, &ui.poolhelp, &ui.OK, &ui.qball_hint, &ui.restart, &ui.mulligan, &ui.again, &ui.change_target});
    hide_all({&ui.Shape1, &ui.Shape2, &ui.Shape3, &ui.Shape4, &ui.Line1, &ui.shotcount, &ui.penaltycount,
              &ui.direction_figure, &ui.strength_figure});
}

void shoot_click(Pool& p) {
    p.timers.aimingque.stop();
    // The keyboard moves once, before SHOOT and the shot's controls go quiet,
    // to a button that stays; the next shot takes it to the control that set this one up.
    p.ui.set_up_with = p.ui.used_first ? p.ui.used_first : &p.ui.shoot;
    p.ui.window.set_focus(p.ui.help);

    // The settings panels and the shot help close.
    hide_all({&p.ui.pocket_maker, &p.ui.pocket_default, &p.ui.pocket_maker_ok, &p.ui.ball_maker, &p.ui.ball_default,
              &p.ui.ball_maker_ok, &p.ui.poolhelp, &p.ui.OK, &p.ui.qball_hint});

    p.ui.mulligan.disable();
    p.ui.change_target.disable();
    p.ui.qline.disable();
    p.ui.strength.disable();
    p.ui.shoot.disable();
    p.ui.Line1.hide();

    take_snapshot(p.ui, p.table, p.score, p.retry);
    shoot_clicked(p.ui, p.table, p.mode, p.playback, p.practice);

    each_cue_picture(p.ui, [](Image& q) { q.draggable = false; });
    p.ui.bluedot.draggable = false;
    // Left on a picture (no button to take it): the keyboard is nowhere until the next shot.
    if (p.ui.window.focus() && p.ui.window.focus()->kind() == Kind::Image) p.ui.window.note_focus(nullptr);

    // The painted cue ball takes the place of its picture.
    draw_cueball(p.ui, p.sizes, p.table.b1x, p.table.b1y);
    mark_cue_ball_painted_where_aimed(p.table, p.shot);

    p.score.shots = p.score.shots + 1;
    p.timers.n = 0;
    if (!p.mode.practice) show_shot_count(p.ui, p.timers, p.score);

    // From here `aim` = 4 means the shot was played with both reds already down.
    p.score.aim = 3;
    if (p.table.ball2 == 0 && p.table.ball3 == 0) p.score.aim = 4;

    p.ui.restart.enable();
    each_cue_picture(p.ui, [](Image& q) { q.hide(); });

    p.timers.ballrolling.start();
    p.ui.qstickpath.hide();
    paint_balls_in_play(p.ui, p.sizes, p.table);  // whole again where the pictures and the line were
    p.timers.gameover_wait = 0;
    sound_shot(p.settings, p.table, false, p.platform);
    record_shoot(p.ui, p.table, p.score, p.settings, p.log);
}

void self_play_shot(Pool& p) {
    p.mode.wannaplay = 0;
    erase_controls(p.ui);
    p.timers.aimingque.stop();
    for (Image* q : cue_pictures(p.ui)) {
        q->draggable = false;
        q->hide();
    }
    draw_cueball(p.ui, p.sizes, p.table.b1x, p.table.b1y);
    mark_cue_ball_painted_where_aimed(p.table, p.shot);
    p.score.shots = p.score.shots + 1;
    p.timers.n = 0;
    p.ui.qstickpath.hide();
    paint_balls_in_play(p.ui, p.sizes, p.table);  // whole again where the line was
    p.timers.ballrolling.start();
    p.timers.gameover_wait = 0;
    sound_shot(p.settings, p.table, true, p.platform);
    record_shoot(p.ui, p.table, p.score, p.settings, p.log);
}

void pool_mouse_move(Pool& p) {
    // Closing the shot help re-enables SHOOT during the wait, so a shot may be
    // rolling now: setting up the next one beside it would aim while it rolls.
    // Its end leads back to this wait.
    if (p.timers.ready != 1 || p.timers.ballrolling.enabled()) return;
    p.timers.ready = 0;
    p.ui.movemouse.hide();
    return_scratched_cue_ball(p.ui, p.table);
    prepare_next_shot(p);
}

bool pool_key_press(Pool& p) {
    // A key ends the wait as a movement of the mouse does, and does nothing else.
    if (p.timers.ready != 1 || p.timers.ballrolling.enabled()) return false;
    pool_mouse_move(p);
    return true;
}

void return_scratched_cue_ball(Controls& ui, TableState& table) {
    if (table.ball1 != 0) return;
    ui.qballdown.hide();
    double x = ui.Table.left() + ui.Table.width() / 4;
    double y = ui.Table.top() + ui.Table.height() / 2;
    clear_cue_ball_spot(ui, table, x, y);  // never onto or touching another ball
    table.b1x = table.xo1 = x;
    table.b1y = table.yo1 = y;
    table.ball1 = 1;
}

void ok_click(Controls& ui, Timers& timers) {
    // Nothing is set up to shoot while the balls roll or the mouse is awaited.
    if (!timers.ballrolling.enabled() && timers.ready != 1) ui.shoot.enable();
    ui.OK.hide();
    ui.poolhelp.hide();
    ui.qball_hint.hide();
    ui.window.set_focus(ui.help);
}

}  // namespace qm
