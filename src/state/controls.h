// The window's controls: the table's shapes, the pocket markers, the cue-ball
// pictures, the messages, the english panel and every widget, each under its
// own name, in the window model that holds them.
#pragma once

#include <array>

#include "ui/controls.h"
#include "ui/window.h"

namespace qm {

struct Controls {
    // Every control with its fixed look, captions, ranges and initial
    // visibility, and the stacking, Tab and spoken order; the window as wide
    // and high as given, in twips.
    Controls(double twips_per_pixel, double width, double height);
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    Window window;

    // ---- Table body and pockets ------------------------------------------
    Shape Rail{window, "Rail", ShapeKind::Rectangle};
    Shape bumpers{window, "bumpers", ShapeKind::Rectangle};
    Shape Table{window, "Table", ShapeKind::Rectangle};
    Shape topleftpocket{window, "topleftpocket", ShapeKind::Circle};
    Shape topmiddlepocket{window, "topmiddlepocket", ShapeKind::Circle};
    Shape toprightpocket{window, "toprightpocket", ShapeKind::Circle};
    Shape lowerrightpocket{window, "lowerrightpocket", ShapeKind::Circle};
    Shape lowermiddlepocket{window, "lowermiddlepocket", ShapeKind::Circle};
    Shape lowerleftpocket{window, "lowerleftpocket", ShapeKind::Circle};
    Shape topleftfill{window, "topleftfill", ShapeKind::Circle};
    Shape toprightfill{window, "toprightfill", ShapeKind::Circle};
    Shape lowerleftfill{window, "lowerleftfill", ShapeKind::Circle};
    Shape lowerrightfill{window, "lowerrightfill", ShapeKind::Circle};
    Shape topmiddlefill{window, "topmiddlefill", ShapeKind::Rectangle};
    Shape lowermiddlefill{window, "lowermiddlefill", ShapeKind::Rectangle};
    Line cornerline1{window, "cornerline1"};
    Line cornerline3{window, "cornerline3"};
    Line cornerline4{window, "cornerline4"};
    Line cornerline6{window, "cornerline6"};
    Shape tic1{window, "tic1", ShapeKind::Oval}, tic2{window, "tic2", ShapeKind::Oval};
    Shape tic3{window, "tic3", ShapeKind::Oval}, tic4{window, "tic4", ShapeKind::Oval};
    Shape tic5{window, "tic5", ShapeKind::Oval}, tic6{window, "tic6", ShapeKind::Oval};
    Shape tic7{window, "tic7", ShapeKind::Oval}, tic8{window, "tic8", ShapeKind::Oval};
    Shape tic9{window, "tic9", ShapeKind::Oval}, tic10{window, "tic10", ShapeKind::Oval};
    Shape tic11{window, "tic11", ShapeKind::Oval}, tic12{window, "tic12", ShapeKind::Oval};
    Shape tic13{window, "tic13", ShapeKind::Oval}, tic14{window, "tic14", ShapeKind::Oval};
    Shape tic15{window, "tic15", ShapeKind::Oval}, tic16{window, "tic16", ShapeKind::Oval};
    Shape tic17{window, "tic17", ShapeKind::Oval}, tic18{window, "tic18", ShapeKind::Oval};
    Line wiperline{window, "wiperline"};  // spans the screen: show and hide it to wipe all painting
    Label movemouse{window, "movemouse", "Move the mouse to erase trails and start the next shot."};
    Label replay_status{window, "replay_status", ""};  // a replay's shot count and notes

    // ---- Pocket markers ---------------------------------------------------
    Image redball1{window, "redball1", Picture::RedMarker}, redball2{window, "redball2", Picture::RedMarker};
    Image redball3{window, "redball3", Picture::RedMarker}, redball4{window, "redball4", Picture::RedMarker};
    Image redball5{window, "redball5", Picture::RedMarker}, redball6{window, "redball6", Picture::RedMarker};
    Image redball11{window, "redball11", Picture::RedMarker}, redball21{window, "redball21", Picture::RedMarker};
    Image redball31{window, "redball31", Picture::RedMarker}, redball41{window, "redball41", Picture::RedMarker};
    Image redball51{window, "redball51", Picture::RedMarker}, redball61{window, "redball61", Picture::RedMarker};
    Image qballdown{window, "qballdown", Picture::CueMarker};
    Image ball8{window, "ball8", Picture::EightMarker};

    // ---- Cue ball pictures and aiming line -------------------------------
    Image qball1{window, "qball1", Picture::QBall1}, qball2{window, "qball2", Picture::QBall2};
    Image qball3{window, "qball3", Picture::QBall3}, qball4{window, "qball4", Picture::QBall4};
    Image qball5{window, "qball5", Picture::QBall5};
    Line qstickpath{window, "qstickpath"};

    // ---- Messages ---------------------------------------------------------
    Label score2{window, "score2", " **  UNBELIEVABLE  **   ONLY 2 SHOTS !"};
    Label score3{window, "score3", "                 WOW ...             you scored only 3 shots !"};
    Label score4{window, "score4", "                 Excellent...                             only 4 shots !"};
    Label score5{window, "score5", "Pretty good... only 5 shots !"};
    Label score6{window, "score6", " Not bad, only 6 shots !"};
    Label score7{window, "score7", "Score 7 shots"};
    Label score8{window, "score8", "Score 8 shots"};
    Label score9{window, "score9", "Score 9 shots"};
    Label score10{window, "score10", "Score 10 shots"};
    Label bigscore{window, "bigscore", "        Keep at it...      Practice makes perfect !"};
    Label redfirst{window, "redfirst", "Sink the red balls first!"};
    Label suddendeath{window, "suddendeath", "Oooo... and then  DEATH  by scratching off the 8-ball !"};

    // ---- English panel ----------------------------------------------------
    Shape Shape1{window, "Shape1", ShapeKind::Rectangle};
    Shape Shape2{window, "Shape2", ShapeKind::Rectangle};
    Shape Shape3{window, "Shape3", ShapeKind::Rectangle};
    Shape Shape4{window, "Shape4", ShapeKind::Rectangle};
    Line Line1{window, "Line1"};
    Shape shadow{window, "shadow", ShapeKind::Oval};
    Shape english{window, "english", ShapeKind::Circle};
    Image bluedot{window, "bluedot", Picture::BlueDot};
    Line engstick1{window, "engstick1"};
    Line engstick2{window, "engstick2"};
    Label Label1{window, "Label1", "Q - ball     Direction"};
    Label Label2{window, "Label2", "-  Shot Strength  +"};
    // The running count in the frames under the sliders.
    Label shotcount{window, "shotcount", ""};
    Label penaltycount{window, "penaltycount", ""};
    // The sliders' figures in the same frames: the direction in degrees, the strength in percent.
    Label direction_figure{window, "direction_figure", ""};
    Label strength_figure{window, "strength_figure", ""};
    // One line about the preferences when they cannot be read or kept.
    Label prefsnote{window, "prefsnote", ""};
    // At a game's end, where the shot count stood: how the game ranks.
    Label bestline{window, "bestline", ""};

    // ---- Widgets: top bar and its panels ----------------------------------
    Button pocket_size{window, "pocket_size", "Pockets"};
    Button ball_size{window, "ball_size", "Balls"};
    Button trail{window, "trail", "Trails"};
    Button about{window, "about", "About"};
    Button selfplaymode{window, "selfplaymode", "Self Play"};
    Button quit{window, "quit", "Exit"};
    Button best_games{window, "best_games", "Best games"};
    Button practice{window, "practice", "Practice"};
    Button leave_practice{window, "leave_practice", "Leave practice"};  // in its place while practising
    OptionButton Option1{window, "Option1", "ON"};
    OptionButton Option2{window, "Option2", "OFF"};
    CheckBox smooth{window, "smooth", "Smooth motion"};
    ScrollBar pocket_maker{window, "pocket_maker"};
    Button pocket_default{window, "pocket_default", "Restore Default"};
    Button pocket_maker_ok{window, "pocket_maker_ok", "OK"};
    ScrollBar ball_maker{window, "ball_maker"};
    Button ball_default{window, "ball_default", "Restore Default "};
    Button ball_maker_ok{window, "ball_maker_ok", "OK"};
    // The sound panel: what sounds, both ears alike or not, how loud.
    Button sound{window, "sound", "Sound"};
    OptionButton sound_beep{window, "sound_beep", "Beep"};
    OptionButton sound_table{window, "sound_table", "Table sounds"};
    OptionButton sound_off{window, "sound_off", "Off"};
    OptionButton sound_stereo{window, "sound_stereo", "Stereo"};
    OptionButton sound_mono{window, "sound_mono", "Mono"};
    ScrollBar sound_volume{window, "sound_volume"};
    Button sound_ok{window, "sound_ok", "OK"};

    // ---- Widgets: shot bar -------------------------------------------------
    Button play{window, "play", "CLICK HERE TO PLAY"};
    Button help{window, "help", "How to adjust shots"};
    Button restart{window, "restart", "Rack 'em Up Again"};
    Button mulligan{window, "mulligan", " RETRY Last Shot"};
    Button change_target{window, "change_target", "Aim at other red ball"};
    Button again{window, "again", "Again"};  // in practice, in RETRY's place
    ScrollBar qline{window, "qline"};
    ScrollBar strength{window, "strength"};
    Button shoot{window, "shoot", "SHOOT"};

    // ---- Widgets: a replay's own bar, on the bottom rail ------------------
    Button replay_pause{window, "replay_pause", "Pause"};
    Button replay_slow{window, "replay_slow", "Quarter speed"};
    Button replay_tick{window, "replay_tick", "One tick"};
    Button replay_next{window, "replay_next", "Next shot"};

    // ---- Widgets: centred panels ------------------------------------------
    Button replay{window, "replay", "PLAY AGAIN"};
    Button selfplay{window, "selfplay", "self play mode"};
    PictureBox about_text{window, "about_text", Picture::About};
    Button about_ok{window, "about_ok", "OK"};
    PictureBox poolhelp{window, "poolhelp", Picture::Help};
    PictureBox qball_hint{window, "qball_hint", Picture::Hint};
    Button OK{window, "OK", "OK"};
    // The best games panel: the tables played on, and the chosen one's best ten.
    Grid best_tables{window, "best_tables", "Tables played on"};
    Grid best_ten{window, "best_ten", "Best ten on this table"};  // its note: the table's games and average
    Button best_ok{window, "best_ok", "OK"};

    // The control the player took first to set up the last shot (any cue-ball
    // picture stands for the cue ball in hand): the next shot's focus goes there.
    const Control* set_up_with = nullptr;
    const Control* used_first = nullptr;  // since this shot was set up
};

// The five cue-ball pictures, smallest first; the one as wide as the ball shows it.
inline std::array<Image*, 5> cue_pictures(Controls& c) { return {&c.qball1, &c.qball2, &c.qball3, &c.qball4, &c.qball5}; }

// The red markers beside the pockets: the first spot of pockets 1 to 6, then
// their second spots. A pocket's first sunk red takes its first spot.
inline std::array<Image*, 12> red_markers(Controls& c) {
    return {&c.redball1,  &c.redball2,  &c.redball3,  &c.redball4,  &c.redball5,  &c.redball6,
            &c.redball11, &c.redball21, &c.redball31, &c.redball41, &c.redball51, &c.redball61};
}

// The praise for a won game of `shots` shots; none for a single shot.
inline Label* score_label(Controls& c, double shots) {
    if (shots > 10) return &c.bigscore;
    if (shots == 10) return &c.score10;
    if (shots == 9) return &c.score9;
    if (shots == 8) return &c.score8;
    if (shots == 7) return &c.score7;
    if (shots == 6) return &c.score6;
    if (shots == 5) return &c.score5;
    if (shots == 4) return &c.score4;
    if (shots == 3) return &c.score3;
    if (shots == 2) return &c.score2;
    return nullptr;
}

}  // namespace qm
