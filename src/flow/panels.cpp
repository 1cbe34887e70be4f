// The panels of the top bar (pocket size, ball size, trails and smooth motion, sound, About) and the
// shot help. They do not close each other evenly: each button hides exactly
// the panels listed in its handler, so two panels may stand open together.
#include "flow/panels.h"

#include <array>

namespace qm {
namespace {

// The show and hide lists of a panel must name the same controls: the handlers read one control's
// visibility as the state of the whole panel.
void show_pocket_panel(Controls& ui) { show_all({&ui.pocket_maker, &ui.pocket_default, &ui.pocket_maker_ok}); }
void hide_pocket_panel(Controls& ui) { hide_all({&ui.pocket_maker, &ui.pocket_default, &ui.pocket_maker_ok}); }
void show_ball_panel(Controls& ui) { show_all({&ui.ball_maker, &ui.ball_default, &ui.ball_maker_ok}); }
void hide_ball_panel(Controls& ui) { hide_all({&ui.ball_maker, &ui.ball_default, &ui.ball_maker_ok}); }
// Other buttons' handlers call this too, so the focus moves only if it was on one of the three
// controls; otherwise closing the panel would take the keyboard from wherever it is.
void hide_trails_panel(Controls& ui) {
    // Read before the hiding, so the test does not depend on what hiding does to the focus.
    const Control* focus = ui.window.focus();
    const bool inside = focus == &ui.Option1 || focus == &ui.Option2 || focus == &ui.smooth;
    hide_all({&ui.Option1, &ui.Option2, &ui.smooth});
    // The keyboard goes back to the button that opened the panel, as with the other panels.
    if (inside) ui.window.set_focus(ui.trail);
}
// One list serves both showing and hiding, so a control added here is covered by both; the
// pointers refer to members of ui and own nothing.
std::array<Control*, 7> sound_panel(Controls& ui) {
    return {&ui.sound_beep, &ui.sound_table, &ui.sound_off, &ui.sound_stereo, &ui.sound_mono, &ui.sound_volume, &ui.sound_ok};
}
void hide_sound_panel(Controls& ui) {
    bool inside = false;
    for (Control* c : sound_panel(ui)) {
        // Each control is tested before it is hidden, and a match is kept for the rest of the
        // loop.
        inside = inside || ui.window.focus() == c;
        c->hide();
    }
    // The keyboard goes back to the button that opened the panel.
    if (inside) ui.window.set_focus(ui.sound);
}
void show_about_panel(Controls& ui) { show_all({&ui.about_text, &ui.about_ok}); }
void hide_about_panel(Controls& ui) { hide_all({&ui.about_text, &ui.about_ok}); }
void show_help_panel(Controls& ui) { show_all({&ui.poolhelp, &ui.qball_hint, &ui.OK}); }
void hide_help_panel(Controls& ui) { hide_all({&ui.poolhelp, &ui.qball_hint, &ui.OK}); }

// The middle of a slider's range, halves to even.
int middle(const ScrollBar& s) { return static_cast<int>(round_even((s.max() + s.min()) / 2.0)); }

void toggle(Control& c) { c.set_visible(!c.visible()); }

}  // namespace

// Leaves the ball-size and trails panels as they are.
void pocket_size_click(Controls& ui) {
    hide_about_panel(ui);
    hide_sound_panel(ui);
    hide_help_panel(ui);
    if (!ui.pocket_maker.visible()) {
        show_pocket_panel(ui);
        ui.window.set_focus(ui.pocket_maker);
    } else {
        hide_pocket_panel(ui);
    }
}

// Leaves the pocket-size panel as it is, but closes the trails panel.
void ball_size_click(Controls& ui) {
    hide_about_panel(ui);
    hide_sound_panel(ui);
    hide_trails_panel(ui);
    hide_help_panel(ui);
    if (!ui.ball_maker.visible()) {
        show_ball_panel(ui);
        ui.window.set_focus(ui.ball_maker);
    } else {
        hide_ball_panel(ui);
    }
}

void trail_click(Controls& ui) {
    hide_about_panel(ui);
    hide_sound_panel(ui);
    hide_ball_panel(ui);
    hide_help_panel(ui);
    // Each control flips by its own state, so the three stay in step only while they are shown and
    // hidden together.
    toggle(ui.Option1);
    toggle(ui.Option2);
    toggle(ui.smooth);
}

void about_click(Controls& ui) {
    if (ui.about_text.visible()) {
        hide_about_panel(ui);
        return;
    }
    show_about_panel(ui);
    hide_sound_panel(ui);
    hide_ball_panel(ui);
    hide_pocket_panel(ui);
    hide_help_panel(ui);
    hide_trails_panel(ui);
    // Focus comes last because closing the sound or trails panel may hand it to that panel's
    // button.
    ui.window.set_focus(ui.about_ok);
}

void help_click(Controls& ui, Timers& timers) {
    if (ui.poolhelp.visible()) {
        hide_help_panel(ui);
        // Opening the help disabled the shot button; closing it here gives the button back only
        // when no shot is rolling.
        if (!timers.ballrolling.enabled() && timers.ready != 1) ui.shoot.enable();  // nor while the mouse is awaited
        ui.window.set_focus(ui.help);
    } else {
        hide_about_panel(ui);
        show_help_panel(ui);
        ui.shoot.disable();
        ui.window.set_focus(ui.OK);
    }
}

void about_ok_click(Controls& ui) {
    hide_about_panel(ui);
    // Hiding this panel does not move the focus, so it is set here.
    ui.window.set_focus(ui.about);
}

void ball_maker_ok_click(Controls& ui) {
    hide_ball_panel(ui);
    ui.window.set_focus(ui.ball_size);
}

void pocket_maker_ok_click(Controls& ui) {
    hide_pocket_panel(ui);
    ui.window.set_focus(ui.pocket_size);
}

void ball_default_click(Controls& ui) {
    // A range of 10 to 25 has its middle at 17.5 and gives 18; 10 to 23 gives 16.5 and so 16.
    ui.ball_maker.set_value(middle(ui.ball_maker));
    hide_ball_panel(ui);
    ui.window.set_focus(ui.ball_size);
}

void pocket_default_click(Controls& ui) {
    ui.pocket_maker.set_value(middle(ui.pocket_maker));
    hide_pocket_panel(ui);
    ui.window.set_focus(ui.pocket_size);
}

void option1_click(Controls& ui, Settings& settings) {
    settings.trails = 1;
    hide_trails_panel(ui);
}

void option2_click(Controls& ui, Settings& settings) {
    settings.trails = 0;
    hide_trails_panel(ui);
}

void smooth_click(Controls& ui, Settings& settings) { settings.smooth = ui.smooth.checked() ? 1 : 0; }

// Reaching the option by keyboard counts as choosing it: the panel closes at once, and if the
// option still has the focus it passes to the trail button.
void option1_got_focus(Controls& ui, Settings& settings) {
    ui.Option1.set_selected(true);
    ui.Option2.set_selected(false);
    hide_trails_panel(ui);
    settings.trails = 1;
}

void option2_got_focus(Controls& ui, Settings& settings) {
    ui.Option2.set_selected(true);
    ui.Option1.set_selected(false);
    hide_trails_panel(ui);
    settings.trails = 0;
}

void sound_click(Controls& ui) {
    // The OK button stands for the whole panel, as all seven controls are shown and hidden
    // together.
    if (ui.sound_ok.visible()) {
        hide_sound_panel(ui);
        return;
    }
    hide_about_panel(ui);
    hide_ball_panel(ui);
    hide_pocket_panel(ui);
    hide_trails_panel(ui);
    hide_help_panel(ui);
    for (Control* c : sound_panel(ui)) c->show();
    // Runs after the closing calls, which may move the focus. Stereo and mono are left out, being
    // a separate choice; with none of the three selected the focus stays put.
    for (OptionButton* o : {&ui.sound_beep, &ui.sound_table, &ui.sound_off})
        if (o->selected()) ui.window.set_focus(*o);
}

// Needs no focus call of its own, since the hiding returns the focus when it was inside the panel.
void sound_ok_click(Controls& ui) { hide_sound_panel(ui); }

void sound_choice_click(Settings& settings, SoundChoice choice) { settings.sound = choice; }

void sound_mono_click(Settings& settings, bool mono) { settings.mono = mono; }

void sound_volume_change(Controls& ui, Settings& settings) { settings.volume = ui.sound_volume.value(); }

// Every option is written, true or false, so an earlier selection is cleared without relying on
// the others.
void show_sound_settings(Controls& ui, const Settings& settings) {
    ui.sound_beep.set_selected(settings.sound == SoundChoice::beep);
    ui.sound_table.set_selected(settings.sound == SoundChoice::table);
    ui.sound_off.set_selected(settings.sound == SoundChoice::off);
    ui.sound_mono.set_selected(settings.mono);
    ui.sound_stereo.set_selected(!settings.mono);
    ui.sound_volume.set_value(settings.volume);
}

}  // namespace qm
