// Start-up lays the table out, restores and clamps the three preferences,
// applies them, sets the physical constants and asks for the first rack.
// Exit saves the preferences and ends the program whatever is going on.
#include "flow/startup.h"

#include <cmath>

#include "aiming/drawing.h"
#include "flow/layout.h"

namespace qm {
namespace {

double clamp_to(const ScrollBar& s, double v) {
    if (v > s.max()) v = s.max();
    if (v < s.min()) v = s.min();
    return v;
}

}  // namespace

void startup(Pool& p) {
    drawtable(p);

    if (const std::optional<Prefs> stored = p.platform.load_prefs()) {
        p.pocket_cookie = stored->pocket;
        p.ball_cookie = stored->ball;
        // Any stored value but 0 reads as on, as the ON option shows it.
        p.trails = stored->trails != 0 ? 1 : 0;
    } else {
        // Defaults: the middle of each range, rounded down (397 and 1192 at 96 dots per inch).
        p.ball_cookie = std::floor((p.ball_maker.max() + p.ball_maker.min()) / 2.0);
        p.pocket_cookie = std::floor((p.pocket_maker.max() + p.pocket_maker.min()) / 2.0);
        p.trails = 1;
    }
    // The game goes on with what it has; the player reads why in the window.
    if (const std::string trouble = p.platform.prefs_trouble(); !trouble.empty()) {
        p.prefsnote.set_caption(trouble);
        p.prefsnote.show();
    }
    // Sizes saved on another display are brought into this display's ranges.
    p.ball_cookie = clamp_to(p.ball_maker, p.ball_cookie);
    p.pocket_cookie = clamp_to(p.pocket_maker, p.pocket_cookie);

    // The size must be applied even when the slider already holds the stored value
    // and raises no change: derive it, and redraw the pockets for the new radius.
    const bool unchanged = p.ball_maker.value() == static_cast<int>(p.ball_cookie);
    p.ball_maker.set_value(static_cast<int>(p.ball_cookie));
    derive_ball_size(p);
    if (unchanged) drawpockets(p);
    p.pocket_maker.set_value(static_cast<int>(p.pocket_cookie));

    p.slide_drag = 250;
    p.rad_gyr = 0.2;
    p.rolldrag = 6;
    p.cd = 0.00002;
    p.K = 0.006;
    p.Pi = 3.14159265359;

    // The options stay hidden; they belong to the trails panel.
    const bool on = p.trails != 0;
    p.Option1.set_selected(on);
    p.Option2.set_selected(!on);

    p.Gamestart.start();
}

void start_game(Pool& p) {
    wire_handlers(p);
    startup(p);
}

void quit_click(Pool& p) {
    // A failed save must not keep the program running.
    try {
        // A record's sizes, played back, never become the player's own.
        const Playback& b = p.playback;
        const bool replayed = b.own_ball != 0;
        (void)p.platform.save_prefs({replayed ? b.own_pocket : p.pocket_maker.value(),
                                     replayed ? b.own_ball : p.ball_maker.value(), replayed ? b.own_trails : static_cast<int>(p.trails)});
    } catch (...) {
    }
    p.Gamestart.stop();
    p.aimingque.stop();
    p.ballrolling.stop();
    p.platform.quit();
}

}  // namespace qm
