// The simulation timer's tick. The physics moves the balls and reports the
// contacts and the drop; here each contact clicks (or each event sounds), the dropped ball leaves play as the rules say (the cue ball waits
// on its pocket and costs a shot, a red or the 8-ball goes off the screen and
// shows its marker), the balls are painted, the corner pockets repaired, and
// a shot whose balls all rest is judged.
#include "flow/ballrolling.h"

#include "aiming/drawing.h"
#include "flow/best_games.h"
#include "flow/layout.h"
#include "flow/markers.h"
#include "flow/recording.h"
#include "flow/rules.h"
#include "flow/shooter.h"
#include "flow/sounds.h"
#include "flow/table_view.h"
#include "state/ball.h"

namespace qm {
namespace {

// Puts the 8-ball marker on the second spot of the pocket, beside the cushion band.
void place_eightball_marker(Controls& ui, int pocket) {
    const double TL = ui.Table.left(), TT = ui.Table.top(), TW = ui.Table.width(), TH = ui.Table.height();
    const double h = ui.ball8.height();
    switch (pocket) {
        case 1: ui.ball8.move(TL, TT - h); break;
        case 2: ui.ball8.move(TL + TW / 2, TT - h); break;
        case 3: ui.ball8.move(TL + TW, TT); break;
        case 4: ui.ball8.move(TL + TW, TT + TH - h); break;
        case 5: ui.ball8.move(TL + TW / 2, TT + TH); break;
        case 6: ui.ball8.move(TL, TT + TH); break;
        default: break;
    }
}

// Takes a ball that dropped into pocket `pocket` out of play and shows its marker.
void take_off_table(Controls& ui, Timers& timers, Sizes& sizes, TableState& table, Score& score, Mode& mode, int n, int pocket) {
    BallRef b = ball(table, n);
    switch (n) {
        case 1:
            // The cue ball stays on the pocket's centre until it is put back.
            mark_cueball_pocket(ui, pocket);
            ui.qballdown.show();
            score.shots = score.shots + 1;
            score.penalties = score.penalties + 1;
            table.b1s = 0;
            table.ball1 = 0;
            if (mode.interactive == 1 && !mode.practice) show_shot_count(ui, timers, score);
            break;
        case 2:
        case 3:
            pocket_object_ball(ui, b.x, b.y, b.s, pocket);
            b.x = 2 * sizes.scx;  // beyond the right edge of the screen
            b.s = 0;
            b.on = 0;
            break;
        default:
            table.b4x = 2 * sizes.scx;
            table.b4s = 0;
            place_eightball_marker(ui, pocket);
            ui.ball8.show();
            table.ball4 = 0;
            break;
    }
}

}  // namespace

TickEvents roll_balls(Pool& p, PassWatch* watch) {
    // Once the game has ended its balls stay where they rest.
    const TickEvents events = simulate_tick(p.table, watch, game_over(p.score));
    // A window that shows the tick's motion sounds each event as the drawn
    // balls reach it; else the tick's sounds start now, with its picture.
    const SoundChoice choice = p.settings.sound;
    std::vector<TickSound> sounds;
    if (choice == SoundChoice::table) sounds = tick_sounds(events.path, p.table.cloth, p.settings);
    Glide glide{events.path, &p.timers.ballrolling, nullptr, nullptr};
    if (choice == SoundChoice::beep) glide.click = [&platform = p.platform] { platform.beep(); };
    if (!sounds.empty())
        glide.reached = [&platform = p.platform, sounds](std::size_t point) {
            std::vector<Sound> now;
            for (const TickSound& s : sounds)
                if (s.point == point) now.push_back(s.sound);
            if (!now.empty()) platform.play(now);
        };
    const bool glides = p.settings.smooth == 1 && !game_over(p.score) && p.ui.window.glide(glide);
    if (!glides && choice == SoundChoice::beep)
        for (int i = 0; i < events.ball_contacts; ++i) p.platform.beep();
    if (!glides && !sounds.empty()) {
        std::vector<Sound> all;
        for (const TickSound& s : sounds) all.push_back(s.sound);
        p.platform.play(all);
    }
    if (events.dropped != 0) {
        take_off_table(p.ui, p.timers, p.sizes, p.table, p.score, p.mode, events.dropped, events.pocket);
        p.ui.window.speech_changed();
    }

    if (!game_over(p.score)) drawballs(p.ui, p.sizes, p.table, p.settings);
    if (events.pocket != 0) fix_corners(p.ui);
    if (p.table.ball1 == 1) q_in_corner(p.ui, p.table);  // still sees the cue ball's place of the last tick

    for (int n = 1; n <= 4; ++n) {
        BallRef b = ball(p.table, n);
        b.xo = b.x;
        b.yo = b.y;
    }
    return events;
}

void ballrolling_tick(Pool& p, PassWatch* watch) {
    shot_rolls(p.ui, p.mode, p.playback);
    record_tick(p.log, roll_balls(p, watch));
    if (all_at_rest(p.table)) {
        const bool judged = p.log.shot_open;  // this tick ends the shot, not a wait after it
        end_of_shot(p);
        record_rest(p.ui, p.table, p.score, p.log, p.platform);
        if (judged) record_finished_game(p.ui, p.score, p.mode, p.playback, p.log, p.platform);
        shot_rests(p.ui, p.timers, p.table, p.score, p.mode, p.playback);
    }
}

}  // namespace qm
