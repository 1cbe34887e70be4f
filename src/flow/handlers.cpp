// Connects the window's events to the game's handlers, so that the toolkit
// binding and the tests only ever talk to the model.
#include <cctype>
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
#include "flow/practice.h"
#include "flow/rack.h"
#include "flow/retry.h"
#include "flow/rules.h"
#include "flow/shot_cycle.h"
#include "flow/shot_inputs.h"
#include "flow/startup.h"
#include "state/ball.h"

namespace qm {

namespace {

// A ball's name as a player tells the balls apart: the two reds by where
// they stand while both are on the table.
std::string ball_name(TableState& table, int n) {
    switch (n) {
        case 1: return "Cue ball";
        case 2:
        case 3: {
            // With one red gone there is nothing to compare it with, so the other is named
            // plainly. The places are read anew at each call, so a red's name can change as the
            // balls move.
            if (table.ball2 != 1 || table.ball3 != 1) return "Red ball";
            // Side by side they are the left and the right one, one above the other the upper and the lower.
            const double dx = (n == 2 ? 1 : -1) * (table.b2x - table.b3x), dy = (n == 2 ? 1 : -1) * (table.b2y - table.b3y);
            // The larger of the two distances decides. With ball 2 at (3000, 2000) and ball 3 at
            // (5000, 2500), dx is -2000 and dy -500 for ball 2, which makes it the left one; for
            // ball 3 the signs turn and it is the right one. On exactly the same spot ball 2
            // counts as left, so the two names still differ.
            if (std::abs(dx) >= std::abs(dy)) return dx < 0 || (dx == 0 && n == 2) ? "Left red ball" : "Right red ball";
            return dy < 0 ? "Upper red ball" : "Lower red ball";
        }
        default: return "8-ball";
    }
}

void speak_balls(Pool& p) {
    const auto thing = [&p](int n) {
        // The two functions run later, whenever the window wants the text or the outline, so they
        // hold the ball's number by value and look its state up afresh.
        p.ui.window.add_spoken_thing({[&p, n] {
                                          BallRef b = ball(p.table, n);
                                          if (b.on != 1) return ball_name(p.table, n) + ": in a pocket";
                                          // The cue ball in hand is where its picture stands.
                                          if (n == 1) return cue_ball_place(p.ui, p.table);
                                          return ball_name(p.table, n) + ": on the table, " + table_place(p.ui, b.x, b.y);
                                      },
                                      [&p, n] {
                                          BallRef b = ball(p.table, n);
                                          // A ball out of play gets an empty outline; a dropped
                                          // red's x has been set beyond the screen's right edge
                                          // and would give a misleading one.
                                          if (b.on != 1) return RectF{};
                                          return RectF{b.x - p.table.ballradius, b.y - p.table.ballradius,
                                                       2 * p.table.ballradius, 2 * p.table.ballradius};
                                      }});
    };
    for (int n = 1; n <= 4; ++n) thing(n);
}

// The ball the aim meets first, in a player's words: the first ball whose
// centre passes within a ball's width of the cue ball's straight path.
std::string aimed_at(TableState& table) {
    // While the cue ball is out of play there is no path to follow, and the empty text says
    // nothing about the aim.
    if (table.ball1 != 1) return {};
    const double ux = std::cos(table.b1d), uy = std::sin(table.b1d);
    int hit = 0;
    double nearest = 0;
    for (int n = 2; n <= 4; ++n) {
        BallRef b = ball(table, n);
        if (b.on != 1) continue;
        const double dx = b.x - table.b1x, dy = b.y - table.b1y;
        // The aim is a unit vector, so the first product is the distance along the path and the
        // second the distance to its side. Aiming straight right at a ball 3000 further right and
        // 100 lower gives 3000 along and 100 across.
        const double along = dx * ux + dy * uy, across = std::abs(dx * uy - dy * ux);
        // Balls behind or level with the cue ball are passed over, and so is one exactly a
        // diameter to the side, which would only be grazed.
        if (along <= 0 || across >= table.balldiameter) continue;
        // The smallest distance along the path wins, whatever the balls' numbers. Testing hit for
        // 0 lets the first candidate in before nearest means anything.
        if (hit == 0 || along < nearest) hit = n, nearest = along;
    }
    if (hit == 0) return "aimed at no ball";
    std::string name = ball_name(table, hit);
    // The name now stands inside a sentence, so "Left red ball" becomes "left red ball"; the digit
    // of "8-ball" stays as it is. The cast to unsigned char is needed because tolower is undefined
    // for negative values.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return "aimed at the " + name;
}

// The direction slider in degrees of the aim (0 straight right, 90 straight
// down the screen, -90 up) to a tenth, with the ball it is aimed at; the
// strength in whole percent of its range. A step is what one arrow key moves.
void speak_sliders(Pool& p) {
    const auto degrees = [&p](int v) { return direction_of(p.table, v) * 180 / p.table.Pi; };
    // The second function goes back from degrees to a position, at 1000 positions to a radian
    // around 5000: 90 degrees give 5000 + 1570.8, rounded to 6571, and the ends -180 and 180 give
    // 1858 and 8142.
    SpokenValue direction{[degrees](int v) { return std::round(10 * degrees(v)) / 10; },
                          [&p](double deg) {
                              // The position nearest the middle that points so.
                              return static_cast<int>(std::lround(5000 + 1000 * deg * p.table.Pi / 180));
                          },
                          -180,
                          180,
                          [&p, degrees] { return degrees(5000 + p.ui.qline.small_step()) - degrees(5000); },
                          "degrees",
                          1,
                          [&p] { return aimed_at(p.table); }};
    p.ui.window.set_spoken_value(p.ui.qline, std::move(direction));
    // Read at each use and not stored, because drawtable sets this slider's range from the
    // screen's width.
    const auto span = [&p] { return double(p.ui.strength.max() - p.ui.strength.min()); };
    // From 150 to 1950 the span is 1800, so position 1050 is spoken as 50 percent, and 50 percent
    // leads back to 150 + 900 = 1050. A span of 0 gives 0 percent and a step of 1 in place of a
    // division by zero.
    SpokenValue strength{[&p, span](int v) { return span() > 0 ? std::round(100 * (v - p.ui.strength.min()) / span()) : 0; },
                         [&p, span](double pc) { return static_cast<int>(std::lround(p.ui.strength.min() + pc * span() / 100)); },
                         0,
                         100,
                         [&p, span] { return span() > 0 ? 100 * p.ui.strength.small_step() / span() : 1; },
                         "%"};
    p.ui.window.set_spoken_value(p.ui.strength, std::move(strength));
    // The volume's positions are spoken as percent unchanged, so the way back only rounds to a
    // whole number.
    p.ui.window.set_spoken_value(p.ui.sound_volume, SpokenValue{[](int v) { return double(v); },
                                                                [](double pc) { return static_cast<int>(std::lround(pc)); },
                                                                0,
                                                                100,
                                                                [&p] { return double(p.ui.sound_volume.small_step()); },
                                                                "%"});
}

}  // namespace

// Every handler keeps a reference to the pool, so the pool must stay at its address for as long as
// the window or a timer can raise an event. State passed on is read when the event comes, not when
// it is connected.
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
    p.ui.practice.on_click = [&p] { practice_click(p.ui, p.timers, p.mode, p.playback, p.practice); };
    // Leaving calls the same function as entering; drawtable lays the two buttons on the same
    // spot.
    p.ui.leave_practice.on_click = [&p] { practice_click(p.ui, p.timers, p.mode, p.playback, p.practice); };
    p.ui.again.on_click = [&p] { again_click(p); };
    p.ui.best_ok.on_click = [&p] { close_best_games(p.ui); };
    p.ui.best_tables.on_current = [&p](int row) { best_table_chosen(p.ui, p.sizes, p.best, row); };
    // The current row's games are already shown by on_current, so a pick only moves the keyboard
    // over to them.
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

    p.ui.sound.on_click = [&p] { sound_click(p.ui); };
    p.ui.sound_ok.on_click = [&p] { sound_ok_click(p.ui); };
    p.ui.sound_beep.on_click = [&p] { sound_choice_click(p.settings, SoundChoice::beep); };
    p.ui.sound_table.on_click = [&p] { sound_choice_click(p.settings, SoundChoice::table); };
    p.ui.sound_off.on_click = [&p] { sound_choice_click(p.settings, SoundChoice::off); };
    p.ui.sound_stereo.on_click = [&p] { sound_mono_click(p.settings, false); };
    p.ui.sound_mono.on_click = [&p] { sound_mono_click(p.settings, true); };
    p.ui.sound_volume.on_change = [&p] { sound_volume_change(p.ui, p.settings); };

    p.ui.Option1.on_click = [&p] { option1_click(p.ui, p.settings); };
    p.ui.Option2.on_click = [&p] { option2_click(p.ui, p.settings); };
    p.ui.Option1.on_got_focus = [&p] { option1_got_focus(p.ui, p.settings); };
    p.ui.Option2.on_got_focus = [&p] { option2_got_focus(p.ui, p.settings); };
    p.ui.smooth.on_click = [&p] { smooth_click(p.ui, p.settings); };

    // The last argument is all that tells a finished change (true) from a scroll still under way
    // (false); strength below follows the same pattern.
    p.ui.qline.on_change = [&p] { qline_change(p.ui, p.timers, p.table, true); };
    p.ui.qline.on_scroll = [&p] { qline_change(p.ui, p.timers, p.table, false); };
    p.ui.strength.on_change = [&p] { strength_change(p.ui, p.timers, p.table, true); };
    p.ui.strength.on_scroll = [&p] { strength_change(p.ui, p.timers, p.table, false); };
    p.ui.ball_maker.on_change = [&p] { ball_maker_change(p); };
    p.ui.pocket_maker.on_change = [&p] { pocket_maker_change(p); };

    p.timers.Gamestart.on_tick = [&p] { gamestart_tick(p); };
    p.timers.aimingque.on_tick = [&p] { aimingque_tick(p); };
    // Run without a PassWatch, which leaves the tick's optional argument null.
    p.timers.ballrolling.on_tick = [&p] { ballrolling_tick(p); };

    p.ui.window.on_drag_drop = [&p](Control& c, double x, double y) { pool_drag_drop(p.ui, p.table, c, x, y); };
    p.ui.window.on_mouse_move = [&p](double, double) { pool_mouse_move(p); };
    // Unlike the other events this one hands the handler's result back to the window.
    p.ui.window.on_key = [&p] { return pool_key_press(p); };
    p.ui.window.on_key_or_click = [&p](char key) { replay_key(p, key); };
    p.ui.window.on_use = [&p](Control& c) { note_use(p.ui, c); };
    // The new state is the opposite of the flag at the moment of the click, so one button both
    // pauses and resumes; the quarter speed below works alike.
    p.ui.replay_pause.on_click = [&p] { pause_replay(p.ui, p.timers, p.playback, !p.playback.paused); };
    p.ui.replay_slow.on_click = [&p] { quarter_speed(p.ui, p.timers, p.playback, !p.playback.quarter); };
    p.ui.replay_tick.on_click = [&p] { replay_one_tick(p); };
    p.ui.replay_next.on_click = [&p] { step_on(p); };

    // The arrow keys move the cue ball in hand and the english dot, and their
    // spoken names say where they stand.
    for (Image* q : cue_pictures(p.ui)) {
        // Each picture of the cue ball gets the same handler, which moves the one cue ball on the
        // table, so it does not matter which of them has the keyboard.
        q->on_step = [&p](int dx, int dy, bool large) { step_cue_ball(p.ui, p.table, dx, dy, large); };
        p.ui.window.set_spoken_live(*q, [&p] { return cue_ball_place(p.ui, p.table); },
                                    "Arrow keys move the cue ball a pixel; with Shift a ball's width");
    }
    p.ui.bluedot.on_step = [&p](int dx, int dy, bool large) { step_english_dot(p.ui, p.table, p.shot, dx, dy, large); };
    // The place is worked out again whenever it is asked for, so it follows the dot after each
    // step.
    p.ui.window.set_spoken_live(p.ui.bluedot, [&p] { return english_dot_place(p.ui); },
                        "Arrow keys move the english dot a pixel; with Shift five pixels");
    speak_balls(p);
    speak_sliders(p);
}

}  // namespace qm
