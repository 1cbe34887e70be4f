// The top bar's panels (pocket size, ball size, trails, sound, About) and the shot help.
#pragma once

#include "state/pool.h"

namespace qm {

void pocket_size_click(Controls& ui);
void ball_size_click(Controls& ui);
void trail_click(Controls& ui);
void about_click(Controls& ui);
void help_click(Controls& ui, Timers& timers);
void about_ok_click(Controls& ui);
void ball_maker_ok_click(Controls& ui);
void pocket_maker_ok_click(Controls& ui);
void ball_default_click(Controls& ui);
void pocket_default_click(Controls& ui);
void option1_click(Controls& ui, Settings& settings);
void option2_click(Controls& ui, Settings& settings);
void option1_got_focus(Controls& ui, Settings& settings);
void option2_got_focus(Controls& ui, Settings& settings);
// The "Smooth motion" box turned over: the panel stays open.
void smooth_click(Controls& ui, Settings& settings);
// The sound panel: opening it focuses the chosen sound; the options and the
// volume change the settings at once and leave it open; OK closes it.
void sound_click(Controls& ui);
void sound_ok_click(Controls& ui);
void sound_choice_click(Settings& settings, SoundChoice choice);
void sound_mono_click(Settings& settings, bool mono);
void sound_volume_change(Controls& ui, Settings& settings);
// The panel's options and volume as the settings have them.
void show_sound_settings(Controls& ui, const Settings& settings);

}  // namespace qm
