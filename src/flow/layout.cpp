// Places the table body, the sight marks, the top bar with its panels, the
// english panel, the shot bar, the centred panels and the pocket markers,
// all in proportion to the screen. Each formula reads back controls placed
// before it, so the order of the steps matters. Also the pockets' shapes and
// the corner repair.
#include "flow/layout.h"

#include <algorithm>

#include "table/pockets.h"

namespace qm {
namespace {

double right(const Control& c) { return c.left() + c.width(); }
double bottom(const Control& c) { return c.top() + c.height(); }

// Centres a control across the screen at the given height.
void centre_across(Control& c, double scx, double top) { c.move((scx - c.width()) / 2, top); }

}  // namespace

void drawtable(Controls& ui, Sizes& sizes, TableState& table, ShotSetting& shot) {
    // Screen size and the line that spans it: showing and hiding it wipes the window.
    sizes.scx = static_cast<float>(sizes.screen_width);
    sizes.scy = sizes.screen_height;
    const double scx = sizes.scx;
    const double scy = sizes.scy;
    const double R = 0.03 * scx;  // rail width
    const double C = 0.01 * scx;  // cushion width
    ui.wiperline.set_points(0, 0, scx, scy);

    // Table body: rail, cushion band, cloth.
    ui.Rail.move(0, 0, scx, 0.72 * scy);
    ui.bumpers.move(R, R, scx - 2 * R, ui.Rail.height() - 2 * R);
    ui.Table.move(R + C, R + C, scx - 2 * (R + C), ui.Rail.height() - 2 * (R + C));
    const Shape& T = ui.Table;
    table.cloth = {T.left(), T.top(), T.width(), T.height()};

    ui.movemouse.move(T.left() + T.width() / 2 - ui.movemouse.width() / 2,
                     T.top() + T.height() / 2 - ui.movemouse.height() / 2);

    drawpockets(ui, table);

    // Sight marks: eighths of the long rails (none at the side pockets),
    // quarters of the short ones, numbered clockwise from the top-left.
    {
        const double length = 0.7 * R;
        const double thick = 0.35 * length;
        const double dx = T.width() / 8;
        const double dy = T.height() / 4;
        Shape* top[] = {&ui.tic1, &ui.tic2, &ui.tic3, &ui.tic4, &ui.tic5, &ui.tic6};
        const int top_k[] = {1, 2, 3, 5, 6, 7};
        for (int i = 0; i < 6; ++i) top[i]->move(T.left() + top_k[i] * dx - thick / 2, 0.1 * R, thick, length);
        Shape* rgt[] = {&ui.tic7, &ui.tic8, &ui.tic9};
        for (int k = 1; k <= 3; ++k) rgt[k - 1]->move(scx - 0.1 * R - length, T.top() + k * dy - thick / 2, length, thick);
        // The bottom and left marks are shifted by a whole thickness, not centred.
        Shape* bot[] = {&ui.tic10, &ui.tic11, &ui.tic12, &ui.tic13, &ui.tic14, &ui.tic15};
        const int bot_k[] = {7, 6, 5, 3, 2, 1};
        const double bot_top = bottom(ui.bumpers) + 0.1 * R;
        for (int i = 0; i < 6; ++i) bot[i]->move(T.left() + bot_k[i] * dx - thick, bot_top, thick, length);
        Shape* lft[] = {&ui.tic16, &ui.tic17, &ui.tic18};
        const int lft_k[] = {3, 2, 1};
        for (int i = 0; i < 3; ++i) lft[i]->move(0.1 * R, T.top() + lft_k[i] * dy - thick, length, thick);
    }

    // The size sliders run over the widths of the smallest and largest cue-ball pictures.
    const SliderRange pockets = pocket_size_range(ui.window.twips_per_pixel());
    const SliderRange balls = ball_size_range(ui.window.twips_per_pixel());
    ui.pocket_maker.set_range(pockets.min, pockets.max);
    ui.ball_maker.set_range(balls.min, balls.max);

    // Where a bar of buttons on the rail may stand between the middle pocket
    // and the right-hand corner pocket at their largest, and the markers of
    // the balls dropped into them: its left end and its room.
    const double mouth = pockets.max;
    const double bar_left = std::max(0.55 * scx, T.left() + T.width() / 2 + 0.75 * mouth / 2 + ui.window.pixels(2));
    const double bar_room = std::min(T.left() + T.width() - mouth / 2, T.left() + T.width() - ui.redball3.width()) -
                            ui.window.pixels(2) - bar_left;

    // Top bar: seven buttons side by side from 0.55 of the width, narrowed
    // alike where they would reach the top-right pocket or its marker.
    {
        const double h = R + C - 60;
        double left = bar_left;
        const std::pair<Button*, double> bar[] = {{&ui.pocket_size, 0.09}, {&ui.ball_size, 0.06},
                                                  {&ui.trail, 0.075},      {&ui.sound, 0.07},
                                                  {&ui.about, 0.07},       {&ui.selfplaymode, 0.096},
                                                  {&ui.quit, 0.06}};
        double wide = 0;
        for (const auto& [b, share] : bar) wide += share * scx;
        const double narrow = std::min(1.0, bar_room / wide);
        for (const auto& [b, share] : bar) {
            b->move(left, 0, share * scx * narrow, h);
            left = right(*b);
        }
        ui.Option1.move(ui.trail.left(), bottom(ui.trail), ui.trail.width(), ui.trail.height());
        // The preferences' line stands left of the bar, on the rail.
        // "Best games" and "Practice" stand on the rail's left half, clear of
        // the top-left pocket at its largest and its marker; the preferences'
        // line beside them, up to the top middle pocket.
        const double best_left = T.left() + std::max(mouth / 2, ui.redball11.width()) + ui.window.pixels(2);
        const double middle_mouth = T.left() + T.width() / 2 - 0.75 * mouth / 2 - ui.window.pixels(2);
        ui.best_games.move(best_left, 0, std::min(0.09 * scx, (middle_mouth - best_left) / 3), h);
        ui.practice.move(right(ui.best_games), 0, ui.best_games.width(), h);
        ui.leave_practice.move(ui.practice.left(), 0, ui.practice.width(), h);
        const double note_left = right(ui.practice) + ui.window.pixels(4);
        ui.prefsnote.move(note_left, 0, std::max(0.0, middle_mouth - note_left), h / 2);
        ui.Option2.move(ui.trail.left(), bottom(ui.Option1), ui.trail.width(), ui.trail.height());
        // Wider than the options: its caption is longer.
        ui.smooth.move(ui.trail.left(), bottom(ui.Option2), 2 * ui.trail.width(), ui.trail.height());

        // The sound panel under "Sound": the three choices one under another,
        // stereo and mono side by side, the volume with OK beside it. As wide
        // as its captions need at any screen size (150 pixels), and kept on the screen.
        const double w = std::max({ui.sound.width(), 0.14 * scx, ui.window.pixels(150)});
        const double l = std::min(ui.sound.left(), scx - w);
        double top = bottom(ui.sound);
        for (OptionButton* o : {&ui.sound_beep, &ui.sound_table, &ui.sound_off}) {
            o->move(l, top, w, h);
            top += h;
        }
        ui.sound_stereo.move(l, top, w / 2, h);
        ui.sound_mono.move(l + w / 2, top, w - w / 2, h);
        top += h;
        ui.sound_volume.move(l, top, 0.7 * w, h);
        ui.sound_ok.move(right(ui.sound_volume), top, w - ui.sound_volume.width(), h);
    }

    // A size slider with its "Restore Default" and "OK" buttons beneath it.
    auto size_panel = [&](ScrollBar& slider, double left, Button& deflt, Button& ok) {
        slider.move(left, R + C - 60, scx / 4, scy / 12);
        deflt.move(slider.left(), bottom(slider), 0.7 * slider.width(), R + C);
        ok.move(right(deflt), deflt.top(), 0.3 * slider.width(), deflt.height());
    };
    // The pocket slider's right edge lines up with "Pockets".
    size_panel(ui.pocket_maker, right(ui.pocket_size) - scx / 4, ui.pocket_default, ui.pocket_maker_ok);
    ui.pocket_maker.set_steps(200, 200);
    size_panel(ui.ball_maker, ui.ball_size.left(), ui.ball_default, ui.ball_maker_ok);
    {
        const int step = static_cast<int>(round_even((ui.ball_maker.max() - ui.ball_maker.min()) / 4.0));
        ui.ball_maker.set_steps(step, step);
    }

    // English panel in the bottom-left corner, below the rail.
    {
        const double top = bottom(ui.Rail);
        const double w = scx / 7;
        ui.Shape1.move(0, top, w, scy - top);
        ui.Shape2.move(0, top, w, 0.2 * ui.Shape1.height());
        const double cloth_top = top + ui.Shape2.height() + C;
        ui.Shape3.move(0, cloth_top, w, scy - cloth_top);
        const double strip_top = top + ui.Shape2.height();
        ui.Shape4.move(0, strip_top, w, ui.Shape3.top() - strip_top);
        ui.Line1.set_points(0, ui.Shape4.top(), w - 25, ui.Shape4.top());
        const double sw = 0.66 * w;
        ui.shadow.move(w / 2 - sw / 2, top + 0.43 * ui.Shape1.height(), sw, sw / 5);
        ui.english.move(ui.shadow.left(), ui.shadow.top() + ui.shadow.height() / 2 - sw, sw, sw);
        shot.engmax = 0.022 * scx;
    }

    // Shot bar under the rail.
    {
        const double top = bottom(ui.Rail);
        const double pw = 0.45 * scx;
        ui.play.move(scx / 2 - pw / 2, top, pw, 0.12 * scy);
        ui.help.move(right(ui.Shape1), top, 0.17 * scx, 0.04 * scy);
        Button* row[] = {&ui.restart, &ui.mulligan, &ui.change_target};
        const Control* before = &ui.help;
        for (Button* b : row) {
            b->move(right(*before), ui.help.top(), ui.help.width(), ui.help.height());
            before = b;
        }
        ui.again.move(ui.mulligan.left(), ui.mulligan.top(), ui.mulligan.width(), ui.mulligan.height());
        ui.qline.move(ui.help.left(), bottom(ui.help), 2 * ui.help.width(), 0.1 * scy);
        ui.strength.move(right(ui.qline), ui.qline.top(), ui.qline.width(), ui.qline.height());
        ui.strength.set_range(static_cast<int>(round_even(0.01 * scx)), static_cast<int>(round_even(0.13 * scx)));
        const double label_top = bottom(ui.qline);
        ui.Label1.move(ui.qline.left(), label_top, ui.qline.width(), scy - label_top);
        ui.Label2.move(right(ui.qline), label_top, ui.qline.width(), scy - label_top);
        // The count sits in the lower part of each frame, clear of its caption and border.
        const double inset = ui.window.pixels(3);
        const double count_top = label_top + 0.4 * ui.Label1.height();
        ui.shotcount.move(ui.Label1.left() + inset, count_top, ui.Label1.width() - 2 * inset, 0.3 * ui.Label1.height());
        ui.penaltycount.move(ui.Label2.left() + inset, count_top, ui.Label2.width() - 2 * inset, ui.shotcount.height());
        // The sliders' figures below the counts.
        const double figure_top = bottom(ui.shotcount);
        ui.direction_figure.move(ui.shotcount.left(), figure_top, ui.shotcount.width(), ui.shotcount.height());
        ui.strength_figure.move(ui.penaltycount.left(), figure_top, ui.penaltycount.width(), ui.shotcount.height());
        // At a game's end the two frames are gone; the ranking line spans both.
        ui.bestline.move(ui.shotcount.left(), count_top, right(ui.Label2) - inset - ui.shotcount.left(),
                         ui.shotcount.height());
        const double shoot_left = right(ui.change_target);
        ui.shoot.move(shoot_left, ui.Shape1.top(), scx - shoot_left, 0.07 * scy);
    }

    // A replay's bar on the bottom rail, in the top bar's look, between the
    // lower middle pocket and the lower right one with their markers.
    {
        const double top = std::max(bottom(ui.bumpers), bottom(T) + ui.redball4.height());
        double left = bar_left;
        const std::pair<Button*, double> bar[] = {{&ui.replay_pause, 0.07}, {&ui.replay_slow, 0.1},
                                                  {&ui.replay_tick, 0.075}, {&ui.replay_next, 0.08}};
        double wide = 0;
        for (const auto& [b, share] : bar) wide += share * scx;
        const double narrow = std::min(1.0, bar_room / wide);
        for (const auto& [b, share] : bar) {
            b->move(left, top, share * scx * narrow, ui.Rail.height() - top);
            left = right(*b);
        }
    }

    // Centred panels, buttons and messages.
    {
        const double rw = scx / 3.5;
        ui.replay.move((scx - rw) / 2, 0.46 * scy, rw, scy / 12);
        ui.selfplay.move(ui.replay.left(), bottom(ui.replay), ui.replay.width(), ui.replay.height());

        centre_across(ui.about_text, scx, bottom(ui.about));
        const PictureBox& a = ui.about_text;
        ui.about_ok.move(a.left() + 0.9 * a.width(), a.top() + 0.69 * a.height(), 0.08 * a.width(), 0.17 * a.height());

        centre_across(ui.poolhelp, scx, ui.about_text.top());
        const PictureBox& h = ui.poolhelp;
        ui.OK.move(h.left() + 0.82 * h.width(), h.top() + 0.82 * h.height(), 0.15 * h.width(), 0.16 * h.height());
        centre_across(ui.qball_hint, scx, bottom(ui.poolhelp));

        // The best games panel over the cloth: the tables on the left, the
        // chosen table's best ten on the right, OK beneath it.
        const Shape& T = ui.Table;
        const double pad = 0.01 * scx;
        const double top = T.top() + 0.05 * T.height(), high = 0.9 * T.height();
        const double ok_h = 0.1 * high;
        ui.best_tables.move(T.left() + 0.05 * T.width(), top, 0.3 * T.width(), high);
        ui.best_ten.move(right(ui.best_tables) + pad, top, T.left() + 0.95 * T.width() - right(ui.best_tables) - pad,
                         high - ok_h - pad);
        ui.best_ok.move(right(ui.best_ten) - 0.12 * T.width(), bottom(ui.best_ten) + pad, 0.12 * T.width(), ok_h);

        for (Label* m : {&ui.score2, &ui.score3, &ui.score4, &ui.score5, &ui.score6, &ui.score7, &ui.score8, &ui.score9,
                         &ui.score10, &ui.bigscore, &ui.redfirst, &ui.suddendeath})
            centre_across(*m, scx, 0.25 * scy);
    }

    // Pocket markers: two spots on the cushion band beside each pocket.
    {
        const double w = ui.redball1.width();
        const double h = ui.redball1.height();
        const double L = T.left(), Tp = T.top(), W = T.width(), H = T.height();
        ui.redball1.move(L - w, Tp);
        ui.redball11.move(L, Tp - h);
        ui.redball2.move(L + W / 2 - w, Tp - h);
        ui.redball21.move(L + W / 2, Tp - h);
        ui.redball3.move(L + W - w, Tp - h);
        ui.redball31.move(L + W, Tp);
        ui.redball4.move(L + W - w, Tp + H);
        ui.redball41.move(L + W, Tp + H - h);
        ui.redball5.move(L + W / 2 - w, Tp + H);
        ui.redball51.move(L + W / 2, Tp + H);
        ui.redball6.move(L - w, Tp + H - h);
        ui.redball61.move(L, Tp + H);
    }
}

void drawpockets(Controls& ui, TableState& table) {
    table.cornerpocketdiameter = ui.pocket_maker.value();
    table.sidepocketdiameter = 0.75 * ui.pocket_maker.value();
    const double c = table.cornerpocketdiameter;
    const double s = table.sidepocketdiameter;
    const double TL = table.cloth.left, TT = table.cloth.top, TW = table.cloth.width, TH = table.cloth.height;

    // Pocket shapes, each centred on its pocket's centre point.
    ui.topleftpocket.move(TL - c / 2, TT - c / 2, c, c);
    ui.topmiddlepocket.move(TL + TW / 2 - s / 2, TT - s / 2, s, s);
    ui.toprightpocket.move(TL + TW - c / 2, TT - c / 2, c, c);
    ui.lowerrightpocket.move(TL + TW - c / 2, TT + TH - c / 2, c, c);
    ui.lowermiddlepocket.move(ui.topmiddlepocket.left(), TT + TH - s / 2, s, s);
    ui.lowerleftpocket.move(TL - c / 2, TT + TH - c / 2, c, c);

    // Fills: inset 20 twips on the left and top sides only, flush on the right and bottom.
    ui.topleftfill.move(TL + 20, TT + 20, c, c);
    ui.toprightfill.move(TL + TW - c, TT + 20, c, c);
    ui.lowerleftfill.move(TL + 20, TT + TH - c, c, c);
    ui.lowerrightfill.move(ui.toprightfill.left(), ui.lowerleftfill.top(), c, c);
    ui.topmiddlefill.move(TL + TW / 2 - s / 2, TT + 20, s + 20, s);
    ui.lowermiddlefill.move(TL + TW / 2 - s / 2, TT + TH - s, s + 20, s);

    pocket_mouths(table);

    // Corner lines across each corner pocket's mouth; flashing one repaints its corner square.
    const Shape& tl = ui.topleftpocket;
    const Shape& tr = ui.toprightpocket;
    const Shape& lr = ui.lowerrightpocket;
    const Shape& ll = ui.lowerleftpocket;
    ui.cornerline1.set_points(TL, tl.top() + tl.height(), tl.left() + tl.width(), TT);
    ui.cornerline3.set_points(TL + TW, tr.top() + tr.height(), tr.left(), TT);
    ui.cornerline4.set_points(TL + TW, lr.top(), lr.left(), TT + TH);
    ui.cornerline6.set_points(TL, ll.top(), ll.left() + ll.width(), TT + TH);
}

void fix_corners(Controls& ui) {
    // Showing and hiding a corner line repaints the square it spans.
    for (Line* l : {&ui.cornerline1, &ui.cornerline3, &ui.cornerline4, &ui.cornerline6}) {
        l->show();
        l->hide();
    }
}

void q_in_corner(Controls& ui, TableState& table) {
    const double TL = table.cloth.left, TT = table.cloth.top, TW = table.cloth.width, TH = table.cloth.height;
    const double bd = table.balldiameter;
    if (table.xo1 < TL + bd) {
        if (table.yo1 < TT + bd) fix_corners(ui);
        if (table.yo1 > TT + TH - bd) fix_corners(ui);
    }
    if (table.xo1 > TL + TW - bd) {
        if (table.yo1 < TT + bd) fix_corners(ui);
        if (table.yo1 > TT + TH - bd) fix_corners(ui);
    }
}

}  // namespace qm
