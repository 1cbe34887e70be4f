// The panels of the top bar (pocket size, ball size, trails, About) and the
// shot help. They do not close each other evenly: each button hides exactly
// the panels listed in its handler, so two panels may stand open together.
#include "flow/panels.h"

namespace qm {
namespace {

void show_pocket_panel(Pool& p) { show_all({&p.ui.pocket_maker, &p.ui.pocket_default, &p.ui.pocket_maker_ok}); }
void hide_pocket_panel(Pool& p) { hide_all({&p.ui.pocket_maker, &p.ui.pocket_default, &p.ui.pocket_maker_ok}); }
void show_ball_panel(Pool& p) { show_all({&p.ui.ball_maker, &p.ui.ball_default, &p.ui.ball_maker_ok}); }
void hide_ball_panel(Pool& p) { hide_all({&p.ui.ball_maker, &p.ui.ball_default, &p.ui.ball_maker_ok}); }
void hide_trails_panel(Pool& p) {
    const bool inside = p.ui.window.focus() == &p.ui.Option1 || p.ui.window.focus() == &p.ui.Option2;
    hide_all({&p.ui.Option1, &p.ui.Option2});
    // The keyboard goes back to the button that opened the panel, as with the other panels.
    if (inside) p.ui.window.set_focus(p.ui.trail);
}
void show_about_panel(Pool& p) { show_all({&p.ui.about_text, &p.ui.about_ok}); }
void hide_about_panel(Pool& p) { hide_all({&p.ui.about_text, &p.ui.about_ok}); }
void show_help_panel(Pool& p) { show_all({&p.ui.poolhelp, &p.ui.qball_hint, &p.ui.OK}); }
void hide_help_panel(Pool& p) { hide_all({&p.ui.poolhelp, &p.ui.qball_hint, &p.ui.OK}); }

// The middle of a slider's range, halves to even.
int middle(const ScrollBar& s) { return static_cast<int>(round_even((s.max() + s.min()) / 2.0)); }

void toggle(Control& c) { c.set_visible(!c.visible()); }

}  // namespace

void pocket_size_click(Pool& p) {
    hide_about_panel(p);
    hide_help_panel(p);
    if (!p.ui.pocket_maker.visible()) {
        show_pocket_panel(p);
        p.ui.window.set_focus(p.ui.pocket_maker);
    } else {
        hide_pocket_panel(p);
    }
}

void ball_size_click(Pool& p) {
    hide_about_panel(p);
    hide_trails_panel(p);
    hide_help_panel(p);
    if (!p.ui.ball_maker.visible()) {
        show_ball_panel(p);
        p.ui.window.set_focus(p.ui.ball_maker);
    } else {
        hide_ball_panel(p);
    }
}

void trail_click(Pool& p) {
    hide_about_panel(p);
    hide_ball_panel(p);
    hide_help_panel(p);
    toggle(p.ui.Option1);
    toggle(p.ui.Option2);
}

void about_click(Pool& p) {
    if (p.ui.about_text.visible()) {
        hide_about_panel(p);
        return;
    }
    show_about_panel(p);
    hide_ball_panel(p);
    hide_pocket_panel(p);
    hide_help_panel(p);
    hide_trails_panel(p);
    p.ui.window.set_focus(p.ui.about_ok);
}

void help_click(Pool& p) {
    if (p.ui.poolhelp.visible()) {
        hide_help_panel(p);
        if (!p.timers.ballrolling.enabled() && p.timers.ready != 1) p.ui.shoot.enable();  // nor while the mouse is awaited
        p.ui.window.set_focus(p.ui.help);
    } else {
        hide_about_panel(p);
        show_help_panel(p);
        p.ui.shoot.disable();
        p.ui.window.set_focus(p.ui.OK);
    }
}

void about_ok_click(Pool& p) {
    hide_about_panel(p);
    p.ui.window.set_focus(p.ui.about);
}

void ball_maker_ok_click(Pool& p) {
    hide_ball_panel(p);
    p.ui.window.set_focus(p.ui.ball_size);
}

void pocket_maker_ok_click(Pool& p) {
    hide_pocket_panel(p);
    p.ui.window.set_focus(p.ui.pocket_size);
}

void ball_default_click(Pool& p) {
    p.ui.ball_maker.set_value(middle(p.ui.ball_maker));
    hide_ball_panel(p);
    p.ui.window.set_focus(p.ui.ball_size);
}

void pocket_default_click(Pool& p) {
    p.ui.pocket_maker.set_value(middle(p.ui.pocket_maker));
    hide_pocket_panel(p);
    p.ui.window.set_focus(p.ui.pocket_size);
}

void option1_click(Pool& p) {
    p.settings.trails = 1;
    hide_trails_panel(p);
}

void option2_click(Pool& p) {
    p.settings.trails = 0;
    hide_trails_panel(p);
}

void option1_got_focus(Pool& p) {
    p.ui.Option1.set_selected(true);
    p.ui.Option2.set_selected(false);
    hide_trails_panel(p);
    p.settings.trails = 1;
}

void option2_got_focus(Pool& p) {
    p.ui.Option2.set_selected(true);
    p.ui.Option1.set_selected(false);
    hide_trails_panel(p);
    p.settings.trails = 0;
}

}  // namespace qm
