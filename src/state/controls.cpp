// The window's controls as they are created: their fixed look, captions,
// ranges and initial visibility, and the stacking order of the graphic ones.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "state/colours.h"
#include "state/controls.h"
#include "version.h"

namespace qm {
namespace {

// Gives the shape a flat fill and takes its border away, so a shape that needs both must go
// through solid() first and bordered() second. The other way round, the border just set would be
// switched off again.
void solid(Shape& s, Rgb fill) {
    s.filled = true;
    s.fill_colour = fill;
    s.bordered = false;
}

// Turns the border on and leaves the fill untouched, which lets it follow solid() on the same
// shape, as for the table and the pockets.
void bordered(Shape& s, Rgb border, int width) {
    s.bordered = true;
    s.border_colour = border;
    s.border_width = width;
}

// The look shared by the big messages: size, bold type, border, centring, grey back, hidden. It
// overwrites whatever those fields held, so a message that differs in one of them must be changed
// after this call. Sizes are in twips: at 15 twips to the pixel the height of 1215 is 81 pixels.
void message(Label& l, double width) {
    l.move(0, 0, width, 1215);
    l.points = 24;
    l.bold = true;
    l.bordered = true;
    l.align = Align::Centre;
    l.back = kFormGrey;
    l.hide();
}

// Tab runs along the top bar, each panel right after the button that opens
// it, then the buttons that start a game, then the shot bar left to right;
// and the spoken names and descriptions the captions do not give.
void keyboard_and_speech(Controls& c) {
    // The window is given addresses of Controls members, so these stay valid only while the
    // Controls object lives and stays in place, which its deleted copying helps to keep. Controls
    // that start hidden are listed as well, since the order is set once here for the panels too.
    // Labels and picture boxes are not in the list.
    c.window.set_tab_order({&c.best_games,  &c.best_tables,  &c.best_ten,       &c.best_ok,       &c.practice,       &c.leave_practice,
                            &c.pocket_size, &c.pocket_maker, &c.pocket_default, &c.pocket_maker_ok,
                            &c.ball_size,   &c.ball_maker,   &c.ball_default,   &c.ball_maker_ok,
                            &c.trail,       &c.Option1,      &c.Option2,        &c.smooth,
                            &c.sound,       &c.sound_beep,   &c.sound_table,    &c.sound_off,
                            &c.sound_stereo, &c.sound_mono,  &c.sound_volume,   &c.sound_ok,
                            &c.about,       &c.about_ok,     &c.selfplaymode,   &c.quit,
                            &c.play,        &c.replay,       &c.selfplay,       &c.replay_pause,
                            &c.replay_slow, &c.replay_tick,  &c.replay_next,    &c.help,
                            &c.OK,          &c.restart,      &c.mulligan,       &c.again,
                            &c.change_target,
                            // the cue ball in hand (whichever picture shows it) and the english dot
                            &c.qball1,      &c.qball2,       &c.qball3,         &c.qball4,
                            &c.qball5,      &c.bluedot,
                            &c.qline,       &c.strength,     &c.shoot});
    // The second argument is the spoken name, the third the description. The scroll bars are built
    // without a caption and so get a name here; the other controls pass {} for it.
    Window& w = c.window;
    // The angle grows clockwise on the screen, because y grows downwards; vector_angle likewise
    // gives plus Pi / 2 for a positive dy with no dx.
    w.set_spoken(c.qline, "Shot direction",
                 "The direction of the cue ball's shot, in degrees: 0 straight right, 90 down, -90 up");
    w.set_spoken(c.strength, "Shot strength", "How hard the cue ball is struck, in percent");
    w.set_spoken(c.pocket_maker, "Pocket size", "The width of the pockets' mouths");
    w.set_spoken(c.ball_maker, "Ball size", "The size of the balls");
    w.set_spoken(c.pocket_default, {}, "Restore the default pocket size");
    w.set_spoken(c.pocket_maker_ok, {}, "Close the pocket size panel");
    w.set_spoken(c.ball_default, {}, "Restore the default ball size");
    w.set_spoken(c.ball_maker_ok, {}, "Close the ball size panel");
    w.set_spoken(c.Option1, {}, "Ball trails on");
    w.set_spoken(c.Option2, {}, "Ball trails off");
    w.set_spoken(c.smooth, {}, "The balls glide while they roll; off, they move in steps");
    w.set_spoken(c.sound, {}, "Choose the game's sounds, mono and their volume");
    w.set_spoken(c.sound_beep, {}, "The bell at each ball contact and self-play shot");
    w.set_spoken(c.sound_table, {}, "A sound for each hit on the table: louder the harder, placed left to right");
    w.set_spoken(c.sound_off, {}, "No sound");
    w.set_spoken(c.sound_stereo, {}, "Each table sound placed between the left and the right ear");
    w.set_spoken(c.sound_mono, {}, "Both ears hear every table sound alike");
    w.set_spoken(c.sound_volume, "Volume", "How loud the table sounds are, in percent");
    w.set_spoken(c.sound_ok, {}, "Close the sound panel");
    w.set_spoken(c.about_ok, {}, "Close the About panel");
    w.set_spoken(c.best_games, {}, "Your best games on each table, and their replays");
    w.set_spoken(c.best_tables, {}, "Choose a table to see its best ten");
    w.set_spoken(c.best_ten, {}, "Enter replays the game of the row");
    w.set_spoken(c.best_ok, {}, "Close the best games panel");
    w.set_spoken(c.practice, {}, "A practice table: shoot a position, put it back with Again and shoot it again; no score is kept");
    w.set_spoken(c.leave_practice, {}, "Back to a game, with its score");
    w.set_spoken(c.again, {}, "Put every ball back where the shot started, and the shot as it was set");
    w.set_spoken(c.OK, {}, "Close the shot help");
    // Continues the label's own caption, which speaks only of moving the mouse.
    w.set_spoken(c.movemouse, {}, "Or press any key");
    w.set_spoken(c.replay_pause, {}, "Pause or resume the replay; key P");
    w.set_spoken(c.replay_slow, {}, "The replay at a quarter speed, or at full speed again; key Q");
    w.set_spoken(c.replay_tick, {}, "Pause the replay and play one tick of it; key T");
    w.set_spoken(c.replay_next, {}, "On to the replay's next shot; key N");
    // The two figures are labels that start with an empty text, so the description is what tells
    // which quantity a bare number stands for.
    w.set_spoken(c.direction_figure, {}, "The shot's direction in degrees");
    w.set_spoken(c.strength_figure, {}, "The shot's strength in percent");
}

}  // namespace

// The window is declared before the controls, so it is constructed first, and each control can
// take a reference to it in its own initializer. By the time this body runs every control exists,
// so their addresses can be handed out freely. Later lines often refine what an earlier helper
// call or loop set, so their order matters.
Controls::Controls(double twips_per_pixel, double width, double height) : window(twips_per_pixel) {
    Controls& c = *this;
    c.window.title = std::string("Quillmere Version ") + kVersion;
    c.window.set_size(width, height);
    keyboard_and_speech(c);

    solid(c.Rail, {128, 64, 0});
    solid(c.bumpers, kCushion);
    // The fill comes first because solid() clears the border that the next line adds.
    solid(c.Table, kCloth);
    bordered(c.Table, {0, 64, 0}, 1);

    for (Shape* s : {&c.topleftpocket, &c.topmiddlepocket, &c.toprightpocket, &c.lowerrightpocket,
                     &c.lowermiddlepocket, &c.lowerleftpocket}) {
        solid(*s, kBlack);
        bordered(*s, kBlack, 1);
    }
    // The fills have the cloth's colour and no border, so no outline would show where they meet
    // the cloth.
    for (Shape* s : {&c.topleftfill, &c.toprightfill, &c.lowerleftfill, &c.lowerrightfill, &c.topmiddlefill,
                     &c.lowermiddlefill})
        solid(*s, kCloth);
    for (Line* l : {&c.cornerline1, &c.cornerline3, &c.cornerline4, &c.cornerline6}) {
        l->colour = kCloth;
        l->hide();
    }
    for (Shape* s : {&c.tic1, &c.tic2, &c.tic3, &c.tic4, &c.tic5, &c.tic6, &c.tic7, &c.tic8, &c.tic9, &c.tic10,
                     &c.tic11, &c.tic12, &c.tic13, &c.tic14, &c.tic15, &c.tic16, &c.tic17, &c.tic18}) {
        solid(*s, kWhite);
        bordered(*s, kBlack, 1);
    }
    c.wiperline.hide();

    c.movemouse.move(0, 0, 1935, 855);
    c.movemouse.fore = kWhite;
    c.movemouse.transparent = true;
    c.movemouse.points = 9.75;
    c.movemouse.bold = true;
    c.movemouse.hide();

    // As wide as the table at most, so it stays on the smallest screen.
    c.replay_status.move(0, 0, std::min(6000.0, width), 300);
    c.replay_status.fore = kWhite;
    c.replay_status.transparent = true;
    c.replay_status.points = 9.75;
    c.replay_status.bold = true;
    c.replay_status.announced = true;
    c.replay_status.hide();

    for (Image* m : red_markers(c)) m->hide();
    // These two markers are not part of red_markers(), so they are hidden by name.
    hide_all({&c.qballdown, &c.ball8});
    for (Image* q : cue_pictures(c)) q->hide();

    // With exclusive-or painting the colour on screen is mixed with what lies below: {192, 192, 0}
    // over the cloth's {0, 192, 0} gives {192, 0, 0}. Painting the same line a second time brings
    // the cloth back. Changing kCloth therefore changes how the aiming line looks.
    c.qstickpath.colour = {192, 192, 0};
    c.qstickpath.xor_mode = true;
    c.qstickpath.hide();

    // The widths differ by message: 5775, 6735 and 6495 twips are 385, 449 and 433 pixels at 15
    // twips to the pixel. score_label() later picks one of the score messages by the shot count,
    // for example score4 for 4 shots and bigscore for 11.
    message(c.score2, 5775);
    message(c.score5, 6735);
    for (Label* l : {&c.score3, &c.score4, &c.score6, &c.score7, &c.score8, &c.score9, &c.score10, &c.bigscore,
                     &c.redfirst, &c.suddendeath})
        message(*l, 6495);
    // Must come after message(), which makes every label centred and bold.
    c.score4.align = Align::Left;
    c.score4.bold = false;
    // Marks the messages and the mouse prompt as announced; replay_status got the same mark above.
    for (Label* l : {&c.score2, &c.score3, &c.score4, &c.score5, &c.score6, &c.score7, &c.score8, &c.score9,
                     &c.score10, &c.bigscore, &c.redfirst, &c.suddendeath, &c.movemouse})
        l->announced = true;
    // These colours also have to follow message(), which sets the back to the form's grey.
    c.suddendeath.fore = {255, 0, 0};
    c.suddendeath.back = kBlack;
    c.redfirst.back = {255, 128, 128};

    // English panel.
    bordered(c.Shape1, kBlack, 3);
    // Shape1 above gets only a border, while these three get only a fill.
    solid(c.Shape2, {128, 255, 255});
    solid(c.Shape3, kCloth);
    solid(c.Shape4, kCushion);
    c.Line1.colour = {128, 0, 0};
    c.Line1.pen_width = 3;
    solid(c.shadow, kCushion);
    solid(c.english, kWhite);
    bordered(c.english, {192, 192, 192}, 2);
    c.engstick1.colour = {128, 128, 0};
    c.engstick1.pen_width = 8;
    c.engstick2.colour = {192, 192, 0};
    c.engstick2.pen_width = 8;
    // These two captions are bordered and not announced; the counts and figures in the next loop
    // are the reverse.
    for (Label* l : {&c.Label1, &c.Label2}) {
        l->font = "System";
        l->points = 9.75;
        l->bold = true;
        l->bordered = true;
        l->back = kFormGrey;
    }
    for (Label* l : {&c.shotcount, &c.penaltycount, &c.direction_figure, &c.strength_figure}) {
        l->font = "System";
        l->points = 9.75;
        l->bold = true;
        l->back = kFormGrey;
        l->announced = true;
    }
    c.bestline.font = "System";
    c.bestline.points = 9.75;
    c.bestline.bold = true;
    c.bestline.back = kFormGrey;
    c.bestline.bordered = true;
    c.bestline.announced = true;
    // The sliders say their values themselves; the figures are only read where they stand.
    c.direction_figure.read_quietly = true;
    c.strength_figure.read_quietly = true;
    c.prefsnote.points = 8.25;
    c.prefsnote.bold = true;
    c.prefsnote.bordered = true;
    c.prefsnote.back = kFormGrey;
    c.prefsnote.announced = true;
    hide_all({&c.Shape1, &c.Shape2, &c.Shape3, &c.Shape4, &c.Line1, &c.shadow, &c.english, &c.bluedot,
              &c.engstick1, &c.engstick2, &c.Label1, &c.Label2, &c.shotcount, &c.penaltycount, &c.direction_figure,
              &c.strength_figure, &c.prefsnote, &c.bestline});

    // Widgets.
    c.play.points = 18;
    for (Button* b : {&c.help, &c.restart, &c.mulligan, &c.again, &c.change_target}) b->points = 8.25;
    // The back colour is set together with has_back, here and for OK; the other buttons leave both
    // alone.
    c.restart.has_back = true;
    c.restart.back = {255, 255, 0};
    c.shoot.points = 12;
    c.replay.points = 18;
    c.selfplay.points = 18;
    c.OK.points = 12;
    c.OK.has_back = true;
    c.OK.back = {128, 255, 128};
    // Each option button names one partner, so a group is a closed ring. The two trail buttons
    // point at each other.
    c.Option1.partner = &c.Option2;
    c.Option2.partner = &c.Option1;
    // A ring of three: beep to table, table to off, off back to beep. Following partners from any
    // of them reaches the whole group. A further choice has to be spliced into the ring, or the
    // group would no longer close.
    c.sound_beep.partner = &c.sound_table;
    c.sound_table.partner = &c.sound_off;
    c.sound_off.partner = &c.sound_beep;
    c.sound_stereo.partner = &c.sound_mono;
    c.sound_mono.partner = &c.sound_stereo;
    // The volume is a percentage; its steps of 5 and 20 cross the range in 20 and 5 moves.
    c.sound_volume.set_range(0, 100);
    c.sound_volume.set_steps(5, 20);

    // The range is set before the value, so that 5000, the middle of 0 to 10000, already lies
    // inside it. Steps of 2 and 20 cross the range in 5000 and 500 moves.
    c.qline.set_range(0, 10000);
    c.qline.set_steps(2, 20);
    c.qline.set_value(5000);
    // Only the steps are fixed here; this constructor sets neither a range nor a value for
    // strength, nor for pocket_maker below.
    c.strength.set_steps(50, 300);
    // 32767 is the largest signed 16-bit number, the same upper end at which Int16 holds larger
    // values.
    c.ball_maker.set_range(0, 32767);
    c.ball_maker.set_value(344);
    c.pocket_maker.set_steps(200, 200);

    // What belongs to a panel, a game or a replay starts hidden. Left out of both lists are the
    // top bar's own buttons and play, from which everything else is reached. A new control that
    // should not show at the start has to be added here.
    hide_all({&c.Option1, &c.Option2, &c.smooth, &c.pocket_maker, &c.pocket_default, &c.pocket_maker_ok, &c.ball_maker,
              &c.ball_default, &c.ball_maker_ok, &c.help, &c.restart, &c.mulligan, &c.again, &c.change_target, &c.qline,
              &c.strength, &c.shoot, &c.replay, &c.selfplay, &c.about_text, &c.about_ok, &c.poolhelp,
              &c.qball_hint, &c.OK, &c.replay_pause, &c.replay_slow, &c.replay_tick, &c.replay_next,
              &c.best_tables, &c.best_ten, &c.best_ok, &c.leave_practice});
    hide_all({&c.sound_beep, &c.sound_table, &c.sound_off, &c.sound_stereo, &c.sound_mono, &c.sound_volume,
              &c.sound_ok});

    // Names every shape, line, image and label once, and no buttons, sliders or other widgets.
    // Each pocket comes before its own fill. The cue-ball pictures are not together: qball3 stands
    // before the messages, qball1 and qball2 after the english sticks, qball4 and qball5 near the
    // end. The red markers are split too, the first spots before the score messages and the second
    // spots after suddendeath.
    c.window.set_stacking({&c.Rail, &c.bumpers, &c.Table, &c.topleftpocket, &c.topleftfill, &c.topmiddlepocket,
                           &c.lowerleftpocket, &c.toprightpocket, &c.lowerrightpocket, &c.lowermiddlepocket,
                           &c.lowerleftfill, &c.lowerrightfill, &c.toprightfill, &c.topmiddlefill,
                           &c.lowermiddlefill, &c.qstickpath, &c.redball2, &c.redball3, &c.redball1, &c.redball6,
                           &c.redball5, &c.redball4, &c.qballdown, &c.qball3, &c.score3, &c.score4, &c.score5,
                           &c.score6, &c.score7, &c.score8, &c.score9, &c.score10, &c.bigscore, &c.redfirst,
                           &c.suddendeath, &c.redball11, &c.redball21, &c.redball31, &c.redball41, &c.redball51,
                           &c.redball61, &c.ball8, &c.Shape2, &c.Shape3, &c.shadow, &c.Shape4, &c.Line1,
                           &c.english, &c.bluedot, &c.Shape1, &c.tic1, &c.tic2, &c.tic3, &c.tic4, &c.tic5,
                           &c.tic6, &c.tic7, &c.tic8, &c.tic9, &c.tic10, &c.tic11, &c.tic12, &c.tic13, &c.tic14,
                           &c.tic15, &c.tic16, &c.tic17, &c.tic18, &c.score2, &c.engstick1, &c.engstick2,
                           &c.qball1, &c.qball2, &c.cornerline4, &c.cornerline3, &c.cornerline1, &c.cornerline6,
                           &c.Label2, &c.Label1, &c.shotcount, &c.penaltycount, &c.direction_figure,
                           &c.strength_figure, &c.prefsnote, &c.qball4, &c.qball5,
                           &c.wiperline, &c.movemouse, &c.replay_status, &c.bestline});
}

}  // namespace qm
