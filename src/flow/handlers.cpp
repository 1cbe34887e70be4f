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
    return std::string(ball) + ": on the table, " + percent((x - p.Table.left()) / p.Table.width()) + " across, " +
           percent((y - p.Table.top()) / p.Table.height()) + " down";
}

void speak_balls(Pool& p) {
    const auto thing = [&p](const char* name, int n) {
        p.window.add_spoken_thing({[&p, name, n] {
                                       BallRef b = ball(p, n);
                                       return ball_place(p, name, b.x, b.y, b.on);
                                   },
                                   [&p, n] {
                                       BallRef b = ball(p, n);
                                       if (b.on != 1) return RectF{};
                                       return RectF{b.x - p.ballradius, b.y - p.ballradius, 2 * p.ballradius,
                                                    2 * p.ballradius};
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
    p.window.set_spoken_value(p.qline, {[&p](int v) { return direction_of(p, v) * 180 / p.Pi; },
                                        [&p](double deg) {
                                            // The position nearest the middle that points so.
                                            return static_cast<int>(std::lround(5000 + 1000 * deg * p.Pi / 180));
                                        },
                                        -180, 180, 1, "degrees"});
    const auto percent = [&p](int v) {
        const double span = p.strength.max() - p.strength.min();
        return span > 0 ? 100 * (v - p.strength.min()) / span : 0;
    };
    p.window.set_spoken_value(p.strength, {percent,
                                           [&p](double pc) {
                                               const double span = p.strength.max() - p.strength.min();
                                               return static_cast<int>(std::lround(p.strength.min() + pc * span / 100));
                                           },
                                           0, 100, 1, "%"});
}

}  // namespace

void wire_handlers(Pool& p) {
    auto on = [&p](Button& b, void (*f)(Pool&)) { b.on_click = [&p, f] { f(p); }; };
    on(p.quit, quit_click);
    on(p.play, play_click);
    on(p.replay, replay_click);
    on(p.selfplay, selfplay_click);
    on(p.selfplaymode, selfplaymode_click);
    on(p.restart, restart_click);
    on(p.shoot, shoot_click);
    on(p.OK, ok_click);
    on(p.mulligan, mulligan_click);
    on(p.change_target, change_target_click);
    on(p.pocket_size, pocket_size_click);
    on(p.ball_size, ball_size_click);
    on(p.trail, trail_click);
    on(p.about, about_click);
    on(p.help, help_click);
    on(p.about_ok, about_ok_click);
    on(p.ball_maker_ok, ball_maker_ok_click);
    on(p.pocket_maker_ok, pocket_maker_ok_click);
    on(p.ball_default, ball_default_click);
    on(p.pocket_default, pocket_default_click);

    p.Option1.on_click = [&p] { option1_click(p); };
    p.Option2.on_click = [&p] { option2_click(p); };
    p.Option1.on_got_focus = [&p] { option1_got_focus(p); };
    p.Option2.on_got_focus = [&p] { option2_got_focus(p); };

    p.qline.on_change = [&p] { qline_change(p, true); };
    p.qline.on_scroll = [&p] { qline_change(p, false); };
    p.strength.on_change = [&p] { strength_change(p, true); };
    p.strength.on_scroll = [&p] { strength_change(p, false); };
    p.ball_maker.on_change = [&p] { ball_maker_change(p); };
    p.pocket_maker.on_change = [&p] { pocket_maker_change(p); };

    p.Gamestart.on_tick = [&p] { gamestart_tick(p); };
    p.aimingque.on_tick = [&p] { aimingque_tick(p); };
    p.ballrolling.on_tick = [&p] { ballrolling_tick(p); };

    p.window.on_drag_drop = [&p](Control& c, double x, double y) { pool_drag_drop(p, c, x, y); };
    p.window.on_mouse_move = [&p](double, double) { pool_mouse_move(p); };
    p.window.on_key = [&p] { return pool_key_press(p); };
    p.window.on_key_or_click = [&p] { playback_step(p); };

    // The arrow keys move the cue ball in hand and the english dot, and their
    // spoken names say where they stand.
    for (Image* q : cue_pictures(p)) {
        q->on_step = [&p](int dx, int dy, bool large) { step_cue_ball(p, dx, dy, large); };
        p.window.set_spoken_live(*q, [&p] { return cue_ball_place(p); },
                            "Arrow keys move the cue ball; with Shift a ball's width at a time");
    }
    p.bluedot.on_step = [&p](int dx, int dy, bool large) { step_english_dot(p, dx, dy, large); };
    p.window.set_spoken_live(p.bluedot, [&p] { return english_dot_place(p); },
                        "Arrow keys move the english dot; with Shift five steps at a time");
    speak_balls(p);
    speak_sliders(p);
}

}  // namespace qm
