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
    p.scx = static_cast<float>(p.screen_width);
    p.scy = p.screen_height;
    const double scx = p.scx;
    const double scy = p.scy;
    const double R = 0.03 * scx;  // rail width
    const double C = 0.01 * scx;  // cushion width
    p.wiperline.set_points(0, 0, scx, scy);

    // Table body: rail, cushion band, cloth.
    p.Rail.move(0, 0, scx, 0.72 * scy);
    p.bumpers.move(R, R, scx - 2 * R, p.Rail.height() - 2 * R);
    p.Table.move(R + C, R + C, scx - 2 * (R + C), p.Rail.height() - 2 * (R + C));
    const Shape& T = p.Table;
    p.cloth = {T.left(), T.top(), T.width(), T.height()};

    p.movemouse.move(T.left() + T.width() / 2 - p.movemouse.width() / 2,
                     T.top() + T.height() / 2 - p.movemouse.height() / 2);

    drawpockets(p);

    // Sight marks: eighths of the long rails (none at the side pockets),
    // quarters of the short ones, numbered clockwise from the top-left.
    {
        const double length = 0.7 * R;
        const double thick = 0.35 * length;
        const double dx = T.width() / 8;
        const double dy = T.height() / 4;
        Shape* top[] = {&p.tic1, &p.tic2, &p.tic3, &p.tic4, &p.tic5, &p.tic6};
        const int top_k[] = {1, 2, 3, 5, 6, 7};
        for (int i = 0; i < 6; ++i) top[i]->move(T.left() + top_k[i] * dx - thick / 2, 0.1 * R, thick, length);
        Shape* rgt[] = {&p.tic7, &p.tic8, &p.tic9};
        for (int k = 1; k <= 3; ++k) rgt[k - 1]->move(scx - 0.1 * R - length, T.top() + k * dy - thick / 2, length, thick);
        // The bottom and left marks are shifted by a whole thickness, not centred.
        Shape* bot[] = {&p.tic10, &p.tic11, &p.tic12, &p.tic13, &p.tic14, &p.tic15};
        const int bot_k[] = {7, 6, 5, 3, 2, 1};
        const double bot_top = bottom(p.bumpers) + 0.1 * R;
        for (int i = 0; i < 6; ++i) bot[i]->move(T.left() + bot_k[i] * dx - thick, bot_top, thick, length);
        Shape* lft[] = {&p.tic16, &p.tic17, &p.tic18};
        const int lft_k[] = {3, 2, 1};
        for (int i = 0; i < 3; ++i) lft[i]->move(0.1 * R, T.top() + lft_k[i] * dy - thick, length, thick);
    }

    // The size sliders run over the widths of the smallest and largest cue-ball pictures.
    p.pocket_maker.set_range(static_cast<int>(round_even(3 * p.qball1.width())),
                             static_cast<int>(round_even(3 * p.qball5.width())));
    p.ball_maker.set_range(static_cast<int>(round_even(p.qball1.width())),
                           static_cast<int>(round_even(p.qball5.width())));

    // Top bar: six buttons side by side from 0.55 of the width.
    {
        const double h = R + C - 60;
        double left = 0.55 * scx;
        const std::pair<Button*, double> bar[] = {{&p.pocket_size, 0.09}, {&p.ball_size, 0.06},
                                                  {&p.trail, 0.075},      {&p.about, 0.07},
                                                  {&p.selfplaymode, 0.096}, {&p.quit, 0.06}};
        for (const auto& [b, share] : bar) {
            b->move(left, 0, share * scx, h);
            left = right(*b);
        }
        p.Option1.move(p.trail.left(), bottom(p.trail), p.trail.width(), p.trail.height());
        // The preferences' line stands left of the bar, on the rail.
        p.prefsnote.move(0.18 * scx, 0, 0.28 * scx, h / 2);
        p.Option2.move(p.trail.left(), bottom(p.Option1), p.trail.width(), p.trail.height());
    }

    // A size slider with its "Restore Default" and "OK" buttons beneath it.
    auto size_panel = [&](ScrollBar& slider, double left, Button& deflt, Button& ok) {
        slider.move(left, R + C - 60, scx / 4, scy / 12);
        deflt.move(slider.left(), bottom(slider), 0.7 * slider.width(), R + C);
        ok.move(right(deflt), deflt.top(), 0.3 * slider.width(), deflt.height());
    };
    // The pocket slider's right edge lines up with "Pockets".
    size_panel(p.pocket_maker, right(p.pocket_size) - scx / 4, p.pocket_default, p.pocket_maker_ok);
    p.pocket_maker.set_steps(200, 200);
    size_panel(p.ball_maker, p.ball_size.left(), p.ball_default, p.ball_maker_ok);
    {
        const int step = static_cast<int>(round_even((p.ball_maker.max() - p.ball_maker.min()) / 4.0));
        p.ball_maker.set_steps(step, step);
    }

    // English panel in the bottom-left corner, below the rail.
    {
        const double top = bottom(p.Rail);
        const double w = scx / 7;
        p.Shape1.move(0, top, w, scy - top);
        p.Shape2.move(0, top, w, 0.2 * p.Shape1.height());
        const double cloth_top = top + p.Shape2.height() + C;
        p.Shape3.move(0, cloth_top, w, scy - cloth_top);
        const double strip_top = top + p.Shape2.height();
        p.Shape4.move(0, strip_top, w, p.Shape3.top() - strip_top);
        p.Line1.set_points(0, p.Shape4.top(), w - 25, p.Shape4.top());
        const double sw = 0.66 * w;
        p.shadow.move(w / 2 - sw / 2, top + 0.43 * p.Shape1.height(), sw, sw / 5);
        p.english.move(p.shadow.left(), p.shadow.top() + p.shadow.height() / 2 - sw, sw, sw);
        p.engmax = 0.022 * scx;
    }

    // Shot bar under the rail.
    {
        const double top = bottom(p.Rail);
        const double pw = 0.45 * scx;
        p.play.move(scx / 2 - pw / 2, top, pw, 0.12 * scy);
        p.help.move(right(p.Shape1), top, 0.17 * scx, 0.04 * scy);
        Button* row[] = {&p.restart, &p.mulligan, &p.change_target};
        const Control* before = &p.help;
        for (Button* b : row) {
            b->move(right(*before), p.help.top(), p.help.width(), p.help.height());
            before = b;
        }
        p.qline.move(p.help.left(), bottom(p.help), 2 * p.help.width(), 0.1 * scy);
        p.strength.move(right(p.qline), p.qline.top(), p.qline.width(), p.qline.height());
        p.strength.set_range(static_cast<int>(round_even(0.01 * scx)), static_cast<int>(round_even(0.13 * scx)));
        const double label_top = bottom(p.qline);
        p.Label1.move(p.qline.left(), label_top, p.qline.width(), scy - label_top);
        p.Label2.move(right(p.qline), label_top, p.qline.width(), scy - label_top);
        // The count sits in the lower part of each frame, clear of its caption and border.
        const double inset = p.window.pixels(3);
        const double count_top = label_top + 0.4 * p.Label1.height();
        p.shotcount.move(p.Label1.left() + inset, count_top, p.Label1.width() - 2 * inset, 0.3 * p.Label1.height());
        p.penaltycount.move(p.Label2.left() + inset, count_top, p.Label2.width() - 2 * inset, p.shotcount.height());
        const double shoot_left = right(p.change_target);
        p.shoot.move(shoot_left, p.Shape1.top(), scx - shoot_left, 0.07 * scy);
    }

    // Centred panels, buttons and messages.
    {
        const double rw = scx / 3.5;
        p.replay.move((scx - rw) / 2, 0.46 * scy, rw, scy / 12);
        p.selfplay.move(p.replay.left(), bottom(p.replay), p.replay.width(), p.replay.height());

        centre_across(p.about_text, scx, bottom(p.about));
        const PictureBox& a = p.about_text;
        p.about_ok.move(a.left() + 0.9 * a.width(), a.top() + 0.69 * a.height(), 0.08 * a.width(), 0.17 * a.height());

        centre_across(p.poolhelp, scx, p.about_text.top());
        const PictureBox& h = p.poolhelp;
        p.OK.move(h.left() + 0.82 * h.width(), h.top() + 0.82 * h.height(), 0.15 * h.width(), 0.16 * h.height());
        centre_across(p.qball_hint, scx, bottom(p.poolhelp));

        for (Label* m : {&p.score2, &p.score3, &p.score4, &p.score5, &p.score6, &p.score7, &p.score8, &p.score9,
                         &p.score10, &p.bigscore, &p.redfirst, &p.suddendeath})
            centre_across(*m, scx, 0.25 * scy);
    }

    // Pocket markers: two spots on the cushion band beside each pocket.
    {
        const double w = p.redball1.width();
        const double h = p.redball1.height();
        const double L = T.left(), Tp = T.top(), W = T.width(), H = T.height();
        p.redball1.move(L - w, Tp);
        p.redball11.move(L, Tp - h);
        p.redball2.move(L + W / 2 - w, Tp - h);
        p.redball21.move(L + W / 2, Tp - h);
        p.redball3.move(L + W - w, Tp - h);
        p.redball31.move(L + W, Tp);
        p.redball4.move(L + W - w, Tp + H);
        p.redball41.move(L + W, Tp + H - h);
        p.redball5.move(L + W / 2 - w, Tp + H);
        p.redball51.move(L + W / 2, Tp + H);
        p.redball6.move(L - w, Tp + H - h);
        p.redball61.move(L, Tp + H);
    }
}

void drawpockets(Pool& p) {
    p.cornerpocketdiameter = p.pocket_maker.value();
    p.sidepocketdiameter = 0.75 * p.pocket_maker.value();
    const double c = p.cornerpocketdiameter;
    const double s = p.sidepocketdiameter;
    const double TL = p.cloth.left, TT = p.cloth.top, TW = p.cloth.width, TH = p.cloth.height;

    // Pocket shapes, each centred on its pocket's centre point.
    p.topleftpocket.move(TL - c / 2, TT - c / 2, c, c);
    p.topmiddlepocket.move(TL + TW / 2 - s / 2, TT - s / 2, s, s);
    p.toprightpocket.move(TL + TW - c / 2, TT - c / 2, c, c);
    p.lowerrightpocket.move(TL + TW - c / 2, TT + TH - c / 2, c, c);
    p.lowermiddlepocket.move(p.topmiddlepocket.left(), TT + TH - s / 2, s, s);
    p.lowerleftpocket.move(TL - c / 2, TT + TH - c / 2, c, c);

    // Fills: inset 20 twips on the left and top sides only, flush on the right and bottom.
    p.topleftfill.move(TL + 20, TT + 20, c, c);
    p.toprightfill.move(TL + TW - c, TT + 20, c, c);
    p.lowerleftfill.move(TL + 20, TT + TH - c, c, c);
    p.lowerrightfill.move(p.toprightfill.left(), p.lowerleftfill.top(), c, c);
    p.topmiddlefill.move(TL + TW / 2 - s / 2, TT + 20, s + 20, s);
    p.lowermiddlefill.move(TL + TW / 2 - s / 2, TT + TH - s, s + 20, s);

    pocket_mouths(p);

    // Corner lines across each corner pocket's mouth; flashing one repaints its corner square.
    const Shape& tl = p.topleftpocket;
    const Shape& tr = p.toprightpocket;
    const Shape& lr = p.lowerrightpocket;
    const Shape& ll = p.lowerleftpocket;
    p.cornerline1.set_points(TL, tl.top() + tl.height(), tl.left() + tl.width(), TT);
    p.cornerline3.set_points(TL + TW, tr.top() + tr.height(), tr.left(), TT);
    p.cornerline4.set_points(TL + TW, lr.top(), lr.left(), TT + TH);
    p.cornerline6.set_points(TL, ll.top(), ll.left() + ll.width(), TT + TH);
}

void fix_corners(Pool& p) {
    // Showing and hiding a corner line repaints the square it spans.
    for (Line* l : {&p.cornerline1, &p.cornerline3, &p.cornerline4, &p.cornerline6}) {
        l->show();
        l->hide();
    }
}

void q_in_corner(Pool& p) {
    const double TL = p.cloth.left, TT = p.cloth.top, TW = p.cloth.width, TH = p.cloth.height;
    const double bd = p.balldiameter;
    if (p.xo1 < TL + bd) {
        if (p.yo1 < TT + bd) fix_corners(p);
        if (p.yo1 > TT + TH - bd) fix_corners(p);
    }
    if (p.xo1 > TL + TW - bd) {
        if (p.yo1 < TT + bd) fix_corners(p);
        if (p.yo1 > TT + TH - bd) fix_corners(p);
    }
}

}  // namespace qm
