// Connects the window's events to the game's handlers, so that the toolkit
// binding and the tests only ever talk to the model.
#include <cmath>
#include <string>

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/aiming.h"
#include "flow/ballrolling.h"
#include "flow/best_panel.h"
#include "flow/layout.h"
#include "flow/panels.h"
#include "flow/picture_keys.h"
#include "flow/playback.h"
#include "flow/rack.h"
#include "flow/retry.h"
#include "flow/rules.h"
#include "flow/shot_cycle.h"
#include "flow/shot_inputs.h"
#include "flow/startup.h"
#include "state/ball.h"

namespace qm {

namespace {

// Where a ball stands in a player's words: on the table, how far across and
// down it, or in a pocket.
std::string ball_place(Controls& ui, const char* ball, double x, double y, double on) {
    if (on != 1) return std::string(ball) + ": in a pocket";
    const auto percent = [](double v) { return std::to_string(static_cast<long>(round_even(100 * v))) + "%"; };
    return std::string(ball) + ": on the table, " + percent((x - ui.Table.left()) / ui.Table.width()) + " across, " +
           percent((y - ui.Table.top()) / ui.Table.height()) + " down";
}

void speak_balls(Pool& p) {
    const auto thing = [&p](const char* name, int n) {
        p.ui.window.add_spoken_thing({[&p, name, n] {
                                       BallRef b = ball(p.table, n);
                                       return ball_place(p.ui, name, b.x, b.y, b.on);
                                   },
                                   [&p, n] {
                                       BallRef b = ball(p.table, n);
                                       if (b.on != 1) return RectF{};
                                       return RectF{b.x - p.table.ballradius, b.y - p.table.ballradius, 2 * p.table.ballradius,
                                                    2 * p.table.ballradius};
                                   }});
    };
    thing("Cue ball", 1);
    thing("Red ball", 2);
    thing("Red ball", 3);
    thing("8-ball", 4);
}

// The direction slider in degrees of the aim (0 straight right, 90 straight
// down the screen, -90 up), the strength in percent of its range.
void speak_sliders(Pool& p) {
    p.ui.window.set_spoken_value(p.ui.qline, {[&p](int v) { return direction_of(p.table, v) * 180 / p.table.Pi; },
                                        [&p](double deg) {
                                            // The position nearest the middle that points so.
                                            return static_cast<int>(std::lround(5000 + 1000 * deg * p.table.Pi / 180));
                                        },
                                        -180, 180, 1, "degrees"});
    const auto percent = [&p](int v) {
        const double span = p.ui.strength.max() - p.ui.strength.min();
        return span > 0 ? 100 * (v - p.ui.strength.min()) / span : 0;
    };
    p.ui.window.set_spoken_value(p.ui.strength, {percent,
                                           [&p](double pc) {
                                               const double span = p.ui.strength.max() - p.ui.strength.min();
                                               return static_cast<int>(std::lround(p.ui.strength.min() + pc * span / 100));
                                           },
                                           0, 100, 1, "%"});
}

}  // namespace

void wire_handlers(Pool& p) {
    p.ui.quit.on_click = [&p] { quit_click(p.ui, p.timers, p.settings, p.playback, p.platform); };
    p.ui.play.on_click = [&p] { play_click(p.ui, p.timers, p.mode, p.playback); };
    p.ui.replay.on_click = [&p] { replay_click(p.ui, p.timers, p.mode, p.playback); };
    p.ui.selfplay.on_click = [&p] { selfplay_click(p.ui, p.timers, p.mode, p.playback); };
    p.ui.selfplaymode.on_click = [&p] { selfplaymode_click(p.ui, p.timers, p.mode, p.playback); };
    p.ui.restart.on_click = [&p] { restart_click(p.ui, p.timers, p.playback); };
    p.ui.shoot.on_click = [&p] { shoot_click(p); };
    p.ui.OK.on_click = [&p] { ok_click(p.ui, p.timers); };
    p.ui.mulligan.on_click = [&p] { mulligan_click(p); };
    p.ui.change_target.on_click = [&p] { change_target_click(p.ui, p.table, p.shot, p.score, p.platform); };
    p.ui.pocket_size.on_click = [&p] { pocket_size_click(p.ui); };
    p.ui.best_games.on_click = [&p] { open_best_games(p.ui, p.sizes, p.platform, p.best); };
    p.ui.best_ok.on_click = [&p] { close_best_games(p.ui); };
    p.ui.best_tables.on_current = [&p](int row) { best_table_chosen(p.ui, p.sizes, p.best, row); };
    p.ui.best_tables.on_pick = [&p](int) { p.ui.window.set_focus(p.ui.best_ten); };
    p.ui.best_ten.on_pick = [&p](int row) { best_game_picked(p, row); };
    p.ui.ball_size.on_click = [&p] { ball_size_click(p.ui); };
    p.ui.trail.on_click = [&p] { trail_click(p.ui); };
    p.ui.about.on_click = [&p] { about_click(p.ui); };
    p.ui.help.on_click = [&p] { help_click(p.ui, p.timers); };
    p.ui.about_ok.on_click = [&p] { about_ok_click(p.ui); };
    p.ui.ball_maker_ok.on_click = [&p] { ball_maker_ok_click(p.ui); };
    p.ui.pocket_maker_ok.on_click = [&p] { pocket_maker_ok_click(p.ui); };
    p.ui.ball_default.on_click = [&p] { ball_default_click(p.ui); };
    p.ui.pocket_default.on_click = [&p] { pocket_default_click(p.ui); };

    p.ui.Option1.on_click = [&p] { option1_click(p.ui, p.settings); };
    p.ui.Option2.on_click = [&p] { option2_click(p.ui, p.settings); };
    p.ui.Option1.on_got_focus = [&p] { option1_got_focus(p.ui, p.settings); };
    p.ui.Option2.on_got_focus = [&p] { option2_got_focus(p.ui, p.settings); };

    p.ui.qline.on_change = [&p] { qline_change(p.ui, p.timers, p.table, true); };
    p.ui.qline.on_scroll = [&p] { qline_change(p.ui, p.timers, p.table, false); };
    p.ui.strength.on_change = [&p] { strength_change(p.ui, p.timers, p.table, true); };
    p.ui.strength.on_scroll = [&p] { strength_change(p.ui, p.timers, p.table, false); };
    p.ui.ball_maker.on_change = [&p] { ball_maker_change(p); };
    p.ui.pocket_maker.on_change = [&p] { pocket_maker_change(p); };

    p.timers.Gamestart.on_tick = [&p] { gamestart_tick(p); };
    p.timers.aimingque.on_tick = [&p] { aimingque_tick(p); };
    p.timers.ballrolling.on_tick = [&p] { ballrolling_tick(p); };

    p.ui.window.on_drag_drop = [&p](Control& c, double x, double y) { pool_drag_drop(p.ui, p.table, c, x, y); };
    p.ui.window.on_mouse_move = [&p](double, double) { pool_mouse_move(p); };
    p.ui.window.on_key = [&p] { return pool_key_press(p); };
    p.ui.window.on_key_or_click = [&p] { step_on(p); };

    // The arrow keys move the cue ball in hand and the english dot, and their
    // spoken names say where they stand.
    for (Image* q : cue_pictures(p.ui)) {
        q->on_step = [&p](int dx, int dy, bool large) { step_cue_ball(p.ui, p.table, dx, dy, large); };
        p.ui.window.set_spoken_live(*q, [&p] { return cue_ball_place(p.ui, p.table); },
                            "Arrow keys move the cue ball; with Shift a ball's width at a time");
    }
    p.ui.bluedot.on_step = [&p](int dx, int dy, bool large) { step_english_dot(p.ui, p.table, p.shot, dx, dy, large); };
    p.ui.window.set_spoken_live(p.ui.bluedot, [&p] { return english_dot_place(p.ui); },
                        "Arrow keys move the english dot; with Shift five steps at a time");
    speak_balls(p);
    speak_sliders(p);
}

}  // namespace qm
