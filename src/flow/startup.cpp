// Start-up lays the table out, restores and clamps the preferences,
// applies them, sets the physical constants and asks for the first rack.
// Exit saves the preferences and ends the program whatever is going on.
#include "flow/startup.h"

#include <algorithm>
#include <cmath>

#include "aiming/drawing.h"
#include "flow/layout.h"
#include "flow/panels.h"

namespace qm {
namespace {

double clamp_to(const ScrollBar& s, double v) {
    if (v > s.max()) v = s.max();
    if (v < s.min()) v = s.min();
    return v;
}

}  // namespace

void startup(Pool& p) {
    drawtable(p.ui, p.sizes, p.table, p.shot);

    if (const std::optional<Prefs> stored = p.platform.load_prefs()) {
        p.settings.pocket_cookie = stored->pocket;
        p.settings.ball_cookie = stored->ball;
        // Any stored value but 0 reads as on, as the ON option shows it.
        p.settings.trails = stored->trails != 0 ? 1 : 0;
        p.settings.smooth = stored->smooth != 0 ? 1 : 0;
        // An unknown sound is the default bell; the volume is held to its range.
        const bool known = stored->sound == static_cast<int>(SoundChoice::table) || stored->sound == static_cast<int>(SoundChoice::off);
        p.settings.sound = known ? static_cast<SoundChoice>(stored->sound) : SoundChoice::beep;
        p.settings.mono = stored->mono != 0;
        p.settings.volume = std::clamp(stored->volume, 0, 100);
    } else {
        // Defaults: the middle of each range, rounded down (397 and 1192 at 96 dots per inch).
        p.settings.ball_cookie = std::floor((p.ui.ball_maker.max() + p.ui.ball_maker.min()) / 2.0);
        p.settings.pocket_cookie = std::floor((p.ui.pocket_maker.max() + p.ui.pocket_maker.min()) / 2.0);
        p.settings.trails = 1;
    }
    // The game goes on with what it has; the player reads why in the window.
    if (const std::string trouble = p.platform.prefs_trouble(); !trouble.empty()) {
        p.ui.prefsnote.set_caption(trouble);
        p.ui.prefsnote.show();
    }
    // Sizes saved on another display are brought into this display's ranges.
    p.settings.ball_cookie = clamp_to(p.ui.ball_maker, p.settings.ball_cookie);
    p.settings.pocket_cookie = clamp_to(p.ui.pocket_maker, p.settings.pocket_cookie);

    // The size must be applied even when the slider already holds the stored value
    // and raises no change: derive it, and redraw the pockets for the new radius.
    const bool unchanged = p.ui.ball_maker.value() == static_cast<int>(p.settings.ball_cookie);
    p.ui.ball_maker.set_value(static_cast<int>(p.settings.ball_cookie));
    derive_ball_size(p.ui, p.sizes, p.table);
    if (unchanged) drawpockets(p.ui, p.table);
    p.ui.pocket_maker.set_value(static_cast<int>(p.settings.pocket_cookie));

    p.table.slide_drag = 250;
    p.table.rad_gyr = 0.2;
    p.table.rolldrag = 6;
    p.table.cd = 0.00002;
    p.table.K = 0.006;
    p.table.Pi = 3.14159265359;

    // The options stay hidden; they belong to the trails panel.
    const bool on = p.settings.trails != 0;
    p.ui.Option1.set_selected(on);
    p.ui.Option2.set_selected(!on);
    p.ui.smooth.set_checked(p.settings.smooth != 0);
    show_sound_settings(p.ui, p.settings);

    p.timers.Gamestart.start();
}

void start_game(Pool& p) {
    wire_handlers(p);
    startup(p);
}

void quit_click(Controls& ui, Timers& timers, Settings& settings, Playback& playback, Platform& platform) {
    // A failed save must not keep the program running.
    try {
        // A record's sizes, played back, never become the player's own.
        const Playback& b = playback;
        const bool replayed = b.own_ball != 0;
        (void)platform.save_prefs({replayed ? b.own_pocket : ui.pocket_maker.value(),
                                   replayed ? b.own_ball : ui.ball_maker.value(),
                                   replayed ? b.own_trails : static_cast<int>(settings.trails), settings.smooth,
                                   static_cast<int>(settings.sound), settings.mono ? 1 : 0, settings.volume});
    } catch (...) {
    }
    timers.Gamestart.stop();
    timers.aimingque.stop();
    timers.ballrolling.stop();
    platform.quit();
}

}  // namespace qm
