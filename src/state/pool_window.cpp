// The window's controls as they are created: their fixed look, captions,
// ranges and initial visibility, and the stacking order of the graphic ones.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "state/colours.h"
#include "state/pool.h"
#include "version.h"

namespace qm {
namespace {

// Switches the outline off as well as setting the fill, so a shape that needs both must go through
// `solid` first and `bordered` second; the other order would lose the outline.
void solid(Shape& s, Rgb fill) {
    s.filled = true;
    s.fill_colour = fill;
    s.bordered = false;
}

// Leaves the fill alone, so it can follow `solid` on the same shape, or be used by itself, as for
// `Shape1`, which gets only an outline here.
void bordered(Shape& s, Rgb border, int width) {
    s.bordered = true;
    s.border_colour = border;
    s.border_width = width;
}

// The common look of the large message boxes, which differ at first only in width. It places each
// box at the origin and leaves it hidden. It also sets weight, alignment and background, so a box
// that departs from these must be changed after this call.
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
void keyboard_and_speech(Pool& p) {
    // Controls that `init_controls` hides are listed too, so this one call covers the panels and
    // the shot bar before they are opened.
    p.window.set_tab_order({&p.pocket_size, &p.pocket_maker, &p.pocket_default, &p.pocket_maker_ok,
                            &p.ball_size,   &p.ball_maker,   &p.ball_default,   &p.ball_maker_ok,
                            &p.trail,       &p.Option1,      &p.Option2,        &p.about,
                            &p.about_ok,    &p.selfplaymode, &p.quit,           &p.play,
                            &p.replay,      &p.selfplay,     &p.help,           &p.OK,
                            &p.restart,     &p.mulligan,     &p.change_target,
                            // the cue ball in hand (whichever picture shows it) and the english dot
                            &p.qball1,      &p.qball2,       &p.qball3,         &p.qball4,
                            &p.qball5,      &p.bluedot,
                            &p.qline,       &p.strength,     &p.shoot});
    Window& w = p.window;
    w.set_spoken(p.qline, "Shot direction",
                 "The direction of the cue ball's shot, in degrees: 0 straight right, 90 down, -90 up");
    w.set_spoken(p.strength, "Shot strength", "How hard the cue ball is struck, in percent");
    w.set_spoken(p.pocket_maker, "Pocket size", "The width of the pockets' mouths");
    w.set_spoken(p.ball_maker, "Ball size", "The size of the balls");
    // From here on the name argument is empty and only a description is added; the sliders above
    // are given both.
    w.set_spoken(p.pocket_default, {}, "Restore the default pocket size");
    w.set_spoken(p.pocket_maker_ok, {}, "Close the pocket size panel");
    w.set_spoken(p.ball_default, {}, "Restore the default ball size");
    w.set_spoken(p.ball_maker_ok, {}, "Close the ball size panel");
    w.set_spoken(p.Option1, {}, "Ball trails on");
    w.set_spoken(p.Option2, {}, "Ball trails off");
    w.set_spoken(p.about_ok, {}, "Close the About panel");
    w.set_spoken(p.OK, {}, "Close the shot help");
    w.set_spoken(p.movemouse, {}, "Or press any key");
}

}  // namespace

// Later statements refine earlier ones on the same control: an outline follows a fill, and the
// exceptions among the message boxes follow `message`. Moving a helper call below its exceptions
// would undo them.
void init_controls(Pool& p) {
    p.window.title = std::string("Quillmere Version ") + kVersion;
    p.window.set_size(p.screen_width, p.screen_height);
    keyboard_and_speech(p);

    solid(p.Rail, {128, 64, 0});
    solid(p.bumpers, kCushion);
    solid(p.Table, kCloth);
    // Has to come after `solid`, which has just turned the cloth's outline off.
    bordered(p.Table, {0, 64, 0}, 1);

    for (Shape* s : {&p.topleftpocket, &p.topmiddlepocket, &p.toprightpocket, &p.lowerrightpocket,
                     &p.lowermiddlepocket, &p.lowerleftpocket}) {
        solid(*s, kBlack);
        bordered(*s, kBlack, 1);
    }
    // These patches have the cloth's colour and no outline. The stacking list below names each one
    // after its pocket, so it paints over the pocket's edge wherever the two overlap.
    for (Shape* s : {&p.topleftfill, &p.toprightfill, &p.lowerleftfill, &p.lowerrightfill, &p.topmiddlefill,
                     &p.lowermiddlefill})
        solid(*s, kCloth);
    for (Line* l : {&p.cornerline1, &p.cornerline3, &p.cornerline4, &p.cornerline6}) {
        l->colour = kCloth;
        l->hide();
    }
    for (Shape* s : {&p.tic1, &p.tic2, &p.tic3, &p.tic4, &p.tic5, &p.tic6, &p.tic7, &p.tic8, &p.tic9, &p.tic10,
                     &p.tic11, &p.tic12, &p.tic13, &p.tic14, &p.tic15, &p.tic16, &p.tic17, &p.tic18}) {
        solid(*s, kWhite);
        bordered(*s, kBlack, 1);
    }
    p.wiperline.hide();

    p.movemouse.move(0, 0, 1935, 855);
    p.movemouse.fore = kWhite;
    p.movemouse.transparent = true;
    p.movemouse.points = 9.75;
    p.movemouse.bold = true;
    p.movemouse.hide();

    // As wide as the table at most, so it stays on the smallest screen.
    p.replay_status.move(0, 0, std::min(6000.0, p.screen_width), 300);
    p.replay_status.fore = kWhite;
    p.replay_status.transparent = true;
    p.replay_status.points = 9.75;
    p.replay_status.bold = true;
    p.replay_status.hide();

    // All the ball pictures handled here start hidden, so the table opens without them and
    // whatever starts a game has to show the ones it needs.
    for (Image* m : red_markers(p)) m->hide();
    hide_all({&p.qballdown, &p.ball8});
    for (Image* q : cue_pictures(p)) q->hide();

    p.qstickpath.colour = {192, 192, 0};
    // In exclusive-or drawing the colour seen depends on what lies beneath: over white, {192, 192,
    // 0} gives {63, 63, 255}. Drawing the same line a second time restores the pixels, so it can
    // be moved without repainting the table.
    p.qstickpath.xor_mode = true;
    p.qstickpath.hide();

    message(p.score2, 5775);
    message(p.score5, 6735);
    for (Label* l : {&p.score3, &p.score4, &p.score6, &p.score7, &p.score8, &p.score9, &p.score10, &p.bigscore,
                     &p.redfirst, &p.suddendeath})
        message(*l, 6495);
    // `score4` alone is left-aligned and not bold. This must stay below the loop, because
    // `message` centres and emboldens every box it is given.
    p.score4.align = Align::Left;
    p.score4.bold = false;
    // Covers each box styled by `message`, plus `movemouse`. Since `message` does not set this
    // flag, a new box has to be added to this list as well as to the styling above.
    for (Label* l : {&p.score2, &p.score3, &p.score4, &p.score5, &p.score6, &p.score7, &p.score8, &p.score9,
                     &p.score10, &p.bigscore, &p.redfirst, &p.suddendeath, &p.movemouse})
        l->announced = true;
    // Replaces the grey background from `message`; `redfirst` below keeps its text colour and
    // changes only the background.
    p.suddendeath.fore = {255, 0, 0};
    p.suddendeath.back = kBlack;
    p.redfirst.back = {255, 128, 128};

    // English panel.
    bordered(p.Shape1, kBlack, 3);
    solid(p.Shape2, {128, 255, 255});
    solid(p.Shape3, kCloth);
    solid(p.Shape4, kCushion);
    p.Line1.colour = {128, 0, 0};
    p.Line1.pen_width = 3;
    solid(p.shadow, kCushion);
    solid(p.english, kWhite);
    bordered(p.english, {192, 192, 192}, 2);
    // Two strokes of equal width in a darker and a lighter shade. `engstick2`, the lighter, comes
    // later in the stacking list and so covers the darker one where they cross.
    p.engstick1.colour = {128, 128, 0};
    p.engstick1.pen_width = 8;
    p.engstick2.colour = {192, 192, 0};
    p.engstick2.pen_width = 8;
    for (Label* l : {&p.Label1, &p.Label2}) {
        l->font = "System";
        l->points = 9.75;
        l->bold = true;
        l->bordered = true;
        l->back = kFormGrey;
    }
    // The same font as the two labels above but without a border, and announced, which those two
    // are not.
    for (Label* l : {&p.shotcount, &p.penaltycount}) {
        l->font = "System";
        l->points = 9.75;
        l->bold = true;
        l->back = kFormGrey;
        l->announced = true;
    }
    p.prefsnote.points = 8.25;
    p.prefsnote.bold = true;
    p.prefsnote.bordered = true;
    p.prefsnote.back = kFormGrey;
    p.prefsnote.announced = true;
    // Unlike `message`, the calls that style these pieces do not hide them, so a piece added to
    // the panel must also be named here or it will show from the start.
    hide_all({&p.Shape1, &p.Shape2, &p.Shape3, &p.Shape4, &p.Line1, &p.shadow, &p.english, &p.bluedot,
              &p.engstick1, &p.engstick2, &p.Label1, &p.Label2, &p.shotcount, &p.penaltycount, &p.prefsnote});

    // Widgets.
    p.play.points = 18;
    for (Button* b : {&p.help, &p.restart, &p.mulligan, &p.change_target}) b->points = 8.25;
    // The flag and the colour are set together for each button that has its own background, here
    // and for `OK`.
    p.restart.has_back = true;
    p.restart.back = {255, 255, 0};
    p.shoot.points = 12;
    p.replay.points = 18;
    p.selfplay.points = 18;
    p.OK.points = 12;
    p.OK.has_back = true;
    p.OK.back = {128, 255, 128};
    // Each option points at the other, so the link is made in both directions. The pointers lead
    // into `p` itself and hold only while it stays where it is; `Pool` forbids copying.
    p.Option1.partner = &p.Option2;
    p.Option2.partner = &p.Option1;

    // The range comes before the value, so that 5000, the middle, already lies inside it when it
    // is set. With a step of 2 the slider takes 5000 steps from end to end, and with 20 it takes
    // 500.
    p.qline.set_range(0, 10000);
    p.qline.set_steps(2, 20);
    p.qline.set_value(5000);
    // Only the steps are fixed here; the slider gets neither a range nor a starting value in this
    // function.
    p.strength.set_steps(50, 300);
    // The full non-negative 16-bit range, wide enough to admit the 344 set next. The limits
    // computed by `ball_size_range` depend on the picture widths and the twips per pixel, so they
    // cannot be constants here.
    p.ball_maker.set_range(0, 32767);
    p.ball_maker.set_value(344);
    p.pocket_maker.set_steps(200, 200);

    // Of the controls in the tab order, `pocket_size`, `ball_size`, `trail`, `about`,
    // `selfplaymode`, `quit` and `play` are left out of this list and are not hidden here.
    hide_all({&p.Option1, &p.Option2, &p.pocket_maker, &p.pocket_default, &p.pocket_maker_ok, &p.ball_maker,
              &p.ball_default, &p.ball_maker_ok, &p.help, &p.restart, &p.mulligan, &p.change_target, &p.qline,
              &p.strength, &p.shoot, &p.replay, &p.selfplay, &p.about_text, &p.about_ok, &p.poolhelp,
              &p.qball_hint, &p.OK});

    // Runs from back to front: the rail, cushions and cloth come first, and `replay_status` lies
    // over everything else listed. Position matters within groups too: `redball1` to `redball6`
    // lie behind the message boxes from `score3` on, while `redball11` to `redball61` lie in front
    // of them, and `bluedot` must follow `english` or the white ball would cover it. Buttons and
    // sliders are not part of this order.
    p.window.set_stacking({&p.Rail, &p.bumpers, &p.Table, &p.topleftpocket, &p.topleftfill, &p.topmiddlepocket,
                           &p.lowerleftpocket, &p.toprightpocket, &p.lowerrightpocket, &p.lowermiddlepocket,
                           &p.lowerleftfill, &p.lowerrightfill, &p.toprightfill, &p.topmiddlefill,
                           &p.lowermiddlefill, &p.qstickpath, &p.redball2, &p.redball3, &p.redball1, &p.redball6,
                           &p.redball5, &p.redball4, &p.qballdown, &p.qball3, &p.score3, &p.score4, &p.score5,
                           &p.score6, &p.score7, &p.score8, &p.score9, &p.score10, &p.bigscore, &p.redfirst,
                           &p.suddendeath, &p.redball11, &p.redball21, &p.redball31, &p.redball41, &p.redball51,
                           &p.redball61, &p.ball8, &p.Shape2, &p.Shape3, &p.shadow, &p.Shape4, &p.Line1,
                           &p.english, &p.bluedot, &p.Shape1, &p.tic1, &p.tic2, &p.tic3, &p.tic4, &p.tic5,
                           &p.tic6, &p.tic7, &p.tic8, &p.tic9, &p.tic10, &p.tic11, &p.tic12, &p.tic13, &p.tic14,
                           &p.tic15, &p.tic16, &p.tic17, &p.tic18, &p.score2, &p.engstick1, &p.engstick2,
                           &p.qball1, &p.qball2, &p.cornerline4, &p.cornerline3, &p.cornerline1, &p.cornerline6,
                           &p.Label2, &p.Label1, &p.shotcount, &p.penaltycount, &p.prefsnote, &p.qball4, &p.qball5,
                           &p.wiperline, &p.movemouse, &p.replay_status});
}

}  // namespace qm
