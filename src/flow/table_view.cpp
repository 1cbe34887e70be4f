// The wipe, the shot count and the messages' places: small views of the game
// that the shot cycle, the rolling tick, the rules and the retry show.
#include "flow/table_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "state/ball.h"

namespace qm {

void wipe(Controls& ui) {
    ui.wiperline.show();
    ui.wiperline.hide();
}

void show_shot_count(Controls& ui, Timers& timers, Score& score) {
    // The shot being aimed, or the one just played; the dropped cue balls
    // the score has counted besides.
    const double shot = score.shots - score.penalties + (timers.aimingque.enabled() ? 1 : 0);
    ui.shotcount.set_caption("Shot " + std::to_string(static_cast<long>(shot)));
    ui.shotcount.show();
    ui.penaltycount.set_caption("Cue ball lost: +" + std::to_string(static_cast<long>(score.penalties)));
    ui.penaltycount.set_visible(score.penalties > 0);
}

void place_clear(Controls& ui, TableState& table, std::initializer_list<Control*> group, double left, double top,
                 std::initializer_list<const Control*> shown) {
    // The group's box as it stands at (left, top); its members keep their places within it.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Control* c : group) {
        x0 = std::min(x0, c->left()), y0 = std::min(y0, c->top());
        x1 = std::max(x1, c->left() + c->width()), y1 = std::max(y1, c->top() + c->height());
    }
    const double w = x1 - x0, h = y1 - y0;
    // What it must not cover: every ball on the table, a pixel round, and the boxes showing.
    std::vector<RectF> keep_clear;
    const double reach = table.ballradius + ui.window.pixels(2);
    for (int n = 1; n <= 4; ++n) {
        BallRef b = ball(table, n);
        if (b.on == 1) keep_clear.push_back({b.x - reach, b.y - reach, 2 * reach, 2 * reach});
    }
    for (const Control* c : shown)
        if (c && c->visible()) keep_clear.push_back(c->rect());
    const auto clear_at = [&](double y) {
        const RectF box{left, y, w, h};
        for (const RectF& r : keep_clear)
            if (box.left < r.left + r.width && r.left < box.left + box.width && box.top < r.top + r.height &&
                r.top < box.top + box.height)
                return false;
        return true;
    };
    // The nearest clear place within the window, trying a pixel at a time outwards.
    double at = top;
    const double step = ui.window.pixels(1);
    for (double d = 0; d <= ui.window.height(); d += step) {
        if (top - d >= 0 && clear_at(top - d)) {
            at = top - d;
            break;
        }
        if (top + d + h <= ui.window.height() && clear_at(top + d)) {
            at = top + d;
            break;
        }
    }
    for (Control* c : group) c->move(left + c->left() - x0, at + c->top() - y0);
}

}  // namespace qm
