// Places the table body, the sight marks, the top bar with its panels, the
// english panel, the shot bar, the centred panels and the pocket markers,
// all in proportion to the screen. Each formula reads back controls placed
// before it, so the order of the steps matters. Also the pockets' shapes and
// the corner repair.
#include "flow/layout.h"

#include "table/pockets.h"

namespace qm {
namespace {

double right(const Control& c) { return c.left() + c.width(); }
double bottom(const Control& c) { return c.top() + c.height(); }

// Centres a control across the screen at the given height.
void centre_across(Control& c, double scx, double top) { c.move((scx - c.width()) / 2, top); }

}  // namespace

void drawtable(Pool& p) {
    // Screen size and the line that spans it: showing and hiding it wipes the window.
    p.sizes.scx = static_cast<float>(p.sizes.screen_width);
    p.sizes.scy = p.sizes.screen_height;
    const double scx = p.sizes.scx;
    const double scy = p.sizes.scy;
    const double R = 0.03 * scx;  // rail width
    const double C = 0.01 * scx;  // cushion width
    p.ui.wiperline.set_points(0, 0, scx, scy);

    // Table body: rail, cushion band, cloth.
    p.ui.Rail.move(0, 0, scx, 0.72 * scy);
    p.ui.bumpers.move(R, R, scx - 2 * R, p.ui.Rail.height() - 2 * R);
    p.ui.Table.move(R + C, R + C, scx - 2 * (R + C), p.ui.Rail.height() - 2 * (R + C));
    const Shape& T = p.ui.Table;
    p.table.cloth = {T.left(), T.top(), T.width(), T.height()};

    p.ui.movemouse.move(T.left() + T.width() / 2 - p.ui.movemouse.width() / 2,
                     T.top() + T.height() / 2 - p.ui.movemouse.height() / 2);

    drawpockets(p);

    // Sight marks: eighths of the long rails (none at the side pockets),
    // quarters of the short ones, numbered clockwise from the top-left.
    {
        const double length = 0.7 * R;
        const double thick = 0.35 * length;
        const double dx = T.width() / 8;
        const double dy = T.height() / 4;
        Shape* top[] = {&p.ui.tic1, &p.ui.tic2, &p.ui.tic3, &p.ui.tic4, &p.ui.tic5, &p.ui.tic6};
        const int top_k[] = {1, 2, 3, 5, 6, 7};
        for (int i = 0; i < 6; ++i) top[i]->move(T.left() + top_k[i] * dx - thick / 2, 0.1 * R, thick, length);
        Shape* rgt[] = {&p.ui.tic7, &p.ui.tic8, &p.ui.tic9};
        for (int k = 1; k <= 3; ++k) rgt[k - 1]->move(scx - 0.1 * R - length, T.top() + k * dy - thick / 2, length, thick);
        // The bottom and left marks are shifted by a whole thickness, not centred.
        Shape* bot[] = {&p.ui.tic10, &p.ui.tic11, &p.ui.tic12, &p.ui.tic13, &p.ui.tic14, &p.ui.tic15};
        const int bot_k[] = {7, 6, 5, 3, 2, 1};
        const double bot_top = bottom(p.ui.bumpers) + 0.1 * R;
        for (int i = 0; i < 6; ++i) bot[i]->move(T.left() + bot_k[i] * dx - thick, bot_top, thick, length);
        Shape* lft[] = {&p.ui.tic16, &p.ui.tic17, &p.ui.tic18};
        const int lft_k[] = {3, 2, 1};
        for (int i = 0; i < 3; ++i) lft[i]->move(0.1 * R, T.top() + lft_k[i] * dy - thick, length, thick);
    }

    // The size sliders run over the widths of the smallest and largest cue-ball pictures.
    const SliderRange pockets = pocket_size_range(p.ui.window.twips_per_pixel());
    const SliderRange balls = ball_size_range(p.ui.window.twips_per_pixel());
    p.ui.pocket_maker.set_range(pockets.min, pockets.max);
    p.ui.ball_maker.set_range(balls.min, balls.max);

    // Top bar: six buttons side by side from 0.55 of the width.
    {
        const double h = R + C - 60;
        double left = 0.55 * scx;
        const std::pair<Button*, double> bar[] = {{&p.ui.pocket_size, 0.09}, {&p.ui.ball_size, 0.06},
                                                  {&p.ui.trail, 0.075},      {&p.ui.about, 0.07},
                                                  {&p.ui.selfplaymode, 0.096}, {&p.ui.quit, 0.06}};
        for (const auto& [b, share] : bar) {
            b->move(left, 0, share * scx, h);
            left = right(*b);
        }
        p.ui.Option1.move(p.ui.trail.left(), bottom(p.ui.trail), p.ui.trail.width(), p.ui.trail.height());
        // The preferences' line stands left of the bar, on the rail.
        p.ui.prefsnote.move(0.18 * scx, 0, 0.28 * scx, h / 2);
        p.ui.Option2.move(p.ui.trail.left(), bottom(p.ui.Option1), p.ui.trail.width(), p.ui.trail.height());
    }

    // A size slider with its "Restore Default" and "OK" buttons beneath it.
    auto size_panel = [&](ScrollBar& slider, double left, Button& deflt, Button& ok) {
        slider.move(left, R + C - 60, scx / 4, scy / 12);
        deflt.move(slider.left(), bottom(slider), 0.7 * slider.width(), R + C);
        ok.move(right(deflt), deflt.top(), 0.3 * slider.width(), deflt.height());
    };
    // The pocket slider's right edge lines up with "Pockets".
    size_panel(p.ui.pocket_maker, right(p.ui.pocket_size) - scx / 4, p.ui.pocket_default, p.ui.pocket_maker_ok);
    p.ui.pocket_maker.set_steps(200, 200);
    size_panel(p.ui.ball_maker, p.ui.ball_size.left(), p.ui.ball_default, p.ui.ball_maker_ok);
    {
        const int step = static_cast<int>(round_even((p.ui.ball_maker.max() - p.ui.ball_maker.min()) / 4.0));
        p.ui.ball_maker.set_steps(step, step);
    }

    // English panel in the bottom-left corner, below the rail.
    {
        const double top = bottom(p.ui.Rail);
        const double w = scx / 7;
        p.ui.Shape1.move(0, top, w, scy - top);
        p.ui.Shape2.move(0, top, w, 0.2 * p.ui.Shape1.height());
        const double cloth_top = top + p.ui.Shape2.height() + C;
        p.ui.Shape3.move(0, cloth_top, w, scy - cloth_top);
        const double strip_top = top + p.ui.Shape2.height();
        p.ui.Shape4.move(0, strip_top, w, p.ui.Shape3.top() - strip_top);
        p.ui.Line1.set_points(0, p.ui.Shape4.top(), w - 25, p.ui.Shape4.top());
        const double sw = 0.66 * w;
        p.ui.shadow.move(w / 2 - sw / 2, top + 0.43 * p.ui.Shape1.height(), sw, sw / 5);
        p.ui.english.move(p.ui.shadow.left(), p.ui.shadow.top() + p.ui.shadow.height() / 2 - sw, sw, sw);
        p.shot.engmax = 0.022 * scx;
    }

    // Shot bar under the rail.
    {
        const double top = bottom(p.ui.Rail);
        const double pw = 0.45 * scx;
        p.ui.play.move(scx / 2 - pw / 2, top, pw, 0.12 * scy);
        p.ui.help.move(right(p.ui.Shape1), top, 0.17 * scx, 0.04 * scy);
        Button* row[] = {&p.ui.restart, &p.ui.mulligan, &p.ui.change_target};
        const Control* before = &p.ui.help;
        for (Button* b : row) {
            b->move(right(*before), p.ui.help.top(), p.ui.help.width(), p.ui.help.height());
            before = b;
        }
        p.ui.qline.move(p.ui.help.left(), bottom(p.ui.help), 2 * p.ui.help.width(), 0.1 * scy);
        p.ui.strength.move(right(p.ui.qline), p.ui.qline.top(), p.ui.qline.width(), p.ui.qline.height());
        p.ui.strength.set_range(static_cast<int>(round_even(0.01 * scx)), static_cast<int>(round_even(0.13 * scx)));
        const double label_top = bottom(p.ui.qline);
        p.ui.Label1.move(p.ui.qline.left(), label_top, p.ui.qline.width(), scy - label_top);
        p.ui.Label2.move(right(p.ui.qline), label_top, p.ui.qline.width(), scy - label_top);
        // The count sits in the lower part of each frame, clear of its caption and border.
        const double inset = p.ui.window.pixels(3);
        const double count_top = label_top + 0.4 * p.ui.Label1.height();
        p.ui.shotcount.move(p.ui.Label1.left() + inset, count_top, p.ui.Label1.width() - 2 * inset, 0.3 * p.ui.Label1.height());
        p.ui.penaltycount.move(p.ui.Label2.left() + inset, count_top, p.ui.Label2.width() - 2 * inset, p.ui.shotcount.height());
        const double shoot_left = right(p.ui.change_target);
        p.ui.shoot.move(shoot_left, p.ui.Shape1.top(), scx - shoot_left, 0.07 * scy);
    }

    // Centred panels, buttons and messages.
    {
        const double rw = scx / 3.5;
        p.ui.replay.move((scx - rw) / 2, 0.46 * scy, rw, scy / 12);
        p.ui.selfplay.move(p.ui.replay.left(), bottom(p.ui.replay), p.ui.replay.width(), p.ui.replay.height());

        centre_across(p.ui.about_text, scx, bottom(p.ui.about));
        const PictureBox& a = p.ui.about_text;
        p.ui.about_ok.move(a.left() + 0.9 * a.width(), a.top() + 0.69 * a.height(), 0.08 * a.width(), 0.17 * a.height());

        centre_across(p.ui.poolhelp, scx, p.ui.about_text.top());
        const PictureBox& h = p.ui.poolhelp;
        p.ui.OK.move(h.left() + 0.82 * h.width(), h.top() + 0.82 * h.height(), 0.15 * h.width(), 0.16 * h.height());
        centre_across(p.ui.qball_hint, scx, bottom(p.ui.poolhelp));

        for (Label* m : {&p.ui.score2, &p.ui.score3, &p.ui.score4, &p.ui.score5, &p.ui.score6, &p.ui.score7, &p.ui.score8, &p.ui.score9,
                         &p.ui.score10, &p.ui.bigscore, &p.ui.redfirst, &p.ui.suddendeath})
            centre_across(*m, scx, 0.25 * scy);
    }

    // Pocket markers: two spots on the cushion band beside each pocket.
    {
        const double w = p.ui.redball1.width();
        const double h = p.ui.redball1.height();
        const double L = T.left(), Tp = T.top(), W = T.width(), H = T.height();
        p.ui.redball1.move(L - w, Tp);
        p.ui.redball11.move(L, Tp - h);
        p.ui.redball2.move(L + W / 2 - w, Tp - h);
        p.ui.redball21.move(L + W / 2, Tp - h);
        p.ui.redball3.move(L + W - w, Tp - h);
        p.ui.redball31.move(L + W, Tp);
        p.ui.redball4.move(L + W - w, Tp + H);
        p.ui.redball41.move(L + W, Tp + H - h);
        p.ui.redball5.move(L + W / 2 - w, Tp + H);
        p.ui.redball51.move(L + W / 2, Tp + H);
        p.ui.redball6.move(L - w, Tp + H - h);
        p.ui.redball61.move(L, Tp + H);
    }
}

void drawpockets(Pool& p) {
    p.table.cornerpocketdiameter = p.ui.pocket_maker.value();
    p.table.sidepocketdiameter = 0.75 * p.ui.pocket_maker.value();
    const double c = p.table.cornerpocketdiameter;
    const double s = p.table.sidepocketdiameter;
    const double TL = p.table.cloth.left, TT = p.table.cloth.top, TW = p.table.cloth.width, TH = p.table.cloth.height;

    // Pocket shapes, each centred on its pocket's centre point.
    p.ui.topleftpocket.move(TL - c / 2, TT - c / 2, c, c);
    p.ui.topmiddlepocket.move(TL + TW / 2 - s / 2, TT - s / 2, s, s);
    p.ui.toprightpocket.move(TL + TW - c / 2, TT - c / 2, c, c);
    p.ui.lowerrightpocket.move(TL + TW - c / 2, TT + TH - c / 2, c, c);
    p.ui.lowermiddlepocket.move(p.ui.topmiddlepocket.left(), TT + TH - s / 2, s, s);
    p.ui.lowerleftpocket.move(TL - c / 2, TT + TH - c / 2, c, c);

    // Fills: inset 20 twips on the left and top sides only, flush on the right and bottom.
    p.ui.topleftfill.move(TL + 20, TT + 20, c, c);
    p.ui.toprightfill.move(TL + TW - c, TT + 20, c, c);
    p.ui.lowerleftfill.move(TL + 20, TT + TH - c, c, c);
    p.ui.lowerrightfill.move(p.ui.toprightfill.left(), p.ui.lowerleftfill.top(), c, c);
    p.ui.topmiddlefill.move(TL + TW / 2 - s / 2, TT + 20, s + 20, s);
    p.ui.lowermiddlefill.move(TL + TW / 2 - s / 2, TT + TH - s, s + 20, s);

    pocket_mouths(p.table);

    // Corner lines across each corner pocket's mouth; flashing one repaints its corner square.
    const Shape& tl = p.ui.topleftpocket;
    const Shape& tr = p.ui.toprightpocket;
    const Shape& lr = p.ui.lowerrightpocket;
    const Shape& ll = p.ui.lowerleftpocket;
    p.ui.cornerline1.set_points(TL, tl.top() + tl.height(), tl.left() + tl.width(), TT);
    p.ui.cornerline3.set_points(TL + TW, tr.top() + tr.height(), tr.left(), TT);
    p.ui.cornerline4.set_points(TL + TW, lr.top(), lr.left(), TT + TH);
    p.ui.cornerline6.set_points(TL, ll.top(), ll.left() + ll.width(), TT + TH);
}

void fix_corners(Pool& p) {
    // Showing and hiding a corner line repaints the square it spans.
    for (Line* l : {&p.ui.cornerline1, &p.ui.cornerline3, &p.ui.cornerline4, &p.ui.cornerline6}) {
        l->show();
        l->hide();
    }
}

void q_in_corner(Pool& p) {
    const double TL = p.table.cloth.left, TT = p.table.cloth.top, TW = p.table.cloth.width, TH = p.table.cloth.height;
    const double bd = p.table.balldiameter;
    if (p.table.xo1 < TL + bd) {
        if (p.table.yo1 < TT + bd) fix_corners(p);
        if (p.table.yo1 > TT + TH - bd) fix_corners(p);
    }
    if (p.table.xo1 > TL + TW - bd) {
        if (p.table.yo1 < TT + bd) fix_corners(p);
        if (p.table.yo1 > TT + TH - bd) fix_corners(p);
    }
}

}  // namespace qm
