// The panels of the top bar (pocket size, ball size, trails, About) and the
// shot help. They do not close each other evenly: each button hides exactly
// the panels listed in its handler, so two panels may stand open together.
#include "flow/panels.h"

namespace qm {
namespace {

void show_pocket_panel(Pool& p) { show_all({&p.pocket_maker, &p.pocket_default, &p.pocket_maker_ok}); }
void hide_pocket_panel(Pool& p) { hide_all({&p.pocket_maker, &p.pocket_default, &p.pocket_maker_ok}); }
void show_ball_panel(Pool& p) { show_all({&p.ball_maker, &p.ball_default, &p.ball_maker_ok}); }
void hide_ball_panel(Pool& p) { hide_all({&p.ball_maker, &p.ball_default, &p.ball_maker_ok}); }
void hide_trails_panel(Pool& p) {
    const bool inside = p.window.focus() == &p.Option1 || p.window.focus() == &p.Option2;
    hide_all({&p.Option1, &p.Option2});
    // The keyboard goes back to the button that opened the panel, as with the other panels.
    if (inside) p.window.set_focus(p.trail);
}
void show_about_panel(Pool& p) { show_all({&p.about_text, &p.about_ok}); }
void hide_about_panel(Pool& p) { hide_all({&p.about_text, &p.about_ok}); }
void show_help_panel(Pool& p) { show_all({&p.poolhelp, &p.qball_hint, &p.OK}); }
void hide_help_panel(Pool& p) { hide_all({&p.poolhelp, &p.qball_hint, &p.OK}); }

// The middle of a slider's range, halves to even.
int middle(const ScrollBar& s) { return static_cast<int>(round_even((s.max() + s.min()) / 2.0)); }

void toggle(Control& c) { c.set_visible(!c.visible()); }

}  // namespace

void pocket_size_click(Pool& p) {
    hide_about_panel(p);
    hide_help_panel(p);
    if (!p.pocket_maker.visible()) {
        show_pocket_panel(p);
        p.window.set_focus(p.pocket_maker);
    } else {
        hide_pocket_panel(p);
    }
}

void ball_size_click(Pool& p) {
    hide_about_panel(p);
    hide_trails_panel(p);
    hide_help_panel(p);
    if (!p.ball_maker.visible()) {
        show_ball_panel(p);
        p.window.set_focus(p.ball_maker);
    } else {
        hide_ball_panel(p);
    }
}

void trail_click(Pool& p) {
    hide_about_panel(p);
    hide_ball_panel(p);
    hide_help_panel(p);
    toggle(p.Option1);
    toggle(p.Option2);
}

void about_click(Pool& p) {
    if (p.about_text.visible()) {
        hide_about_panel(p);
        return;
    }
    show_about_panel(p);
    hide_ball_panel(p);
    hide_pocket_panel(p);
    hide_help_panel(p);
    hide_trails_panel(p);
    p.window.set_focus(p.about_ok);
}

void help_click(Pool& p) {
    if (p.poolhelp.visible()) {
        hide_help_panel(p);
        if (!p.ballrolling.enabled() && p.ready != 1) p.shoot.enable();  // nor while the mouse is awaited
        p.window.set_focus(p.help);
    } else {
        hide_about_panel(p);
        show_help_panel(p);
        p.shoot.disable();
        p.window.set_focus(p.OK);
    }
}

void about_ok_click(Pool& p) {
    hide_about_panel(p);
    p.window.set_focus(p.about);
}

void ball_maker_ok_click(Pool& p) {
    hide_ball_panel(p);
    p.window.set_focus(p.ball_size);
}

void pocket_maker_ok_click(Pool& p) {
    hide_pocket_panel(p);
    p.window.set_focus(p.pocket_size);
}

void ball_default_click(Pool& p) {
    p.ball_maker.set_value(middle(p.ball_maker));
    hide_ball_panel(p);
    p.window.set_focus(p.ball_size);
}

void pocket_default_click(Pool& p) {
    p.pocket_maker.set_value(middle(p.pocket_maker));
    hide_pocket_panel(p);
    p.window.set_focus(p.pocket_size);
}

void option1_click(Pool& p) {
    p.trails = 1;
    hide_trails_panel(p);
}

void option2_click(Pool& p) {
    p.trails = 0;
    hide_trails_panel(p);
}

void option1_got_focus(Pool& p) {
    p.Option1.set_selected(true);
    p.Option2.set_selected(false);
    hide_trails_panel(p);
    p.trails = 1;
}

void option2_got_focus(Pool& p) {
    p.Option2.set_selected(true);
    p.Option1.set_selected(false);
    hide_trails_panel(p);
    p.trails = 0;
}

}  // namespace qm
