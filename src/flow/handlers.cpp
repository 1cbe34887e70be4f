// Connects the window's events to the game's handlers, so that the toolkit
// binding and the tests only ever talk to the model.
#include <cmath>
#include <string>

#include "aiming/aiming_guide.h"
#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "flow/aiming.h"
#include "flow/ballrolling.h"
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
std::string ball_place(Pool& p, const char* ball, double x, double y, double on) {
    if (on != 1) return std::string(ball) + ": in a pocket";
    const auto percent = [](double v) { return std::to_string(static_cast<long>(round_even(100 * v))) + "%"; };
    return std::string(ball) + ": on the table, " + percent((x - p.ui.Table.left()) / p.ui.Table.width()) + " across, " +
           percent((y - p.ui.Table.top()) / p.ui.Table.height()) + " down";
}

void speak_balls(Pool& p) {
    const auto thing = [&p](const char* name, int n) {
        p.ui.window.add_spoken_thing({[&p, name, n] {
                                       BallRef b = ball(p.table, n);
                                       return ball_place(p, name, b.x, b.y, b.on);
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
    p.ui.window.set_spoken_value(p.ui.qline, {[&p](int v) { return direction_of(p, v) * 180 / p.table.Pi; },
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
    auto on = [&p](Button& b, void (*f)(Pool&)) { b.on_click = [&p, f] { f(p); }; };
    on(p.ui.quit, quit_click);
    on(p.ui.play, play_click);
    on(p.ui.replay, replay_click);
    on(p.ui.selfplay, selfplay_click);
    on(p.ui.selfplaymode, selfplaymode_click);
    on(p.ui.restart, restart_click);
    on(p.ui.shoot, shoot_click);
    on(p.ui.OK, ok_click);
    on(p.ui.mulligan, mulligan_click);
    on(p.ui.change_target, change_target_click);
    on(p.ui.pocket_size, pocket_size_click);
    on(p.ui.ball_size, ball_size_click);
    on(p.ui.trail, trail_click);
    on(p.ui.about, about_click);
    on(p.ui.help, help_click);
    on(p.ui.about_ok, about_ok_click);
    on(p.ui.ball_maker_ok, ball_maker_ok_click);
    on(p.ui.pocket_maker_ok, pocket_maker_ok_click);
    on(p.ui.ball_default, ball_default_click);
    on(p.ui.pocket_default, pocket_default_click);

    p.ui.Option1.on_click = [&p] { option1_click(p); };
    p.ui.Option2.on_click = [&p] { option2_click(p); };
    p.ui.Option1.on_got_focus = [&p] { option1_got_focus(p); };
    p.ui.Option2.on_got_focus = [&p] { option2_got_focus(p); };

    p.ui.qline.on_change = [&p] { qline_change(p, true); };
    p.ui.qline.on_scroll = [&p] { qline_change(p, false); };
    p.ui.strength.on_change = [&p] { strength_change(p, true); };
    p.ui.strength.on_scroll = [&p] { strength_change(p, false); };
    p.ui.ball_maker.on_change = [&p] { ball_maker_change(p); };
    p.ui.pocket_maker.on_change = [&p] { pocket_maker_change(p); };

    p.timers.Gamestart.on_tick = [&p] { gamestart_tick(p); };
    p.timers.aimingque.on_tick = [&p] { aimingque_tick(p); };
    p.timers.ballrolling.on_tick = [&p] { ballrolling_tick(p); };

    p.ui.window.on_drag_drop = [&p](Control& c, double x, double y) { pool_drag_drop(p, c, x, y); };
    p.ui.window.on_mouse_move = [&p](double, double) { pool_mouse_move(p); };
    p.ui.window.on_key = [&p] { return pool_key_press(p); };
    p.ui.window.on_key_or_click = [&p] { step_on(p); };

    // The arrow keys move the cue ball in hand and the english dot, and their
    // spoken names say where they stand.
    for (Image* q : cue_pictures(p.ui)) {
        q->on_step = [&p](int dx, int dy, bool large) { step_cue_ball(p, dx, dy, large); };
        p.ui.window.set_spoken_live(*q, [&p] { return cue_ball_place(p); },
                            "Arrow keys move the cue ball; with Shift a ball's width at a time");
    }
    p.ui.bluedot.on_step = [&p](int dx, int dy, bool large) { step_english_dot(p, dx, dy, large); };
    p.ui.window.set_spoken_live(p.ui.bluedot, [&p] { return english_dot_place(p); },
                        "Arrow keys move the english dot; with Shift five steps at a time");
    speak_balls(p);
    speak_sliders(p);
}

}  // namespace qm
