// The handlers of the shot inputs: the sliders set the cue ball's direction
// and speed on every change, a drop moves the english dot or the cue ball in
// hand, and the other-red button swaps the target.
#include "flow/shot_inputs.h"

#include <utility>

#include "aiming/aiming_guide.h"
#include "aiming/shot_controls.h"
#include "state/ball.h"

namespace qm {

void qline_change(Pool& p, bool committed) {
    p.table.b1d = direction_of(p, p.ui.qline.value());
    if (committed) p.timers.countdown = 0;
}

void strength_change(Pool& p, bool committed) {
    // The strength is the cue ball's speed while a shot is set up; a ball that
    // rests while the balls roll or a game-over wait counts is given none.
    if (!p.timers.ballrolling.enabled()) p.table.b1s = p.ui.strength.value();
    if (committed) p.timers.countdown = 0;
}

namespace {

bool is_cue_picture(Pool& p, const Control& c) {
    for (const Image* q : cue_pictures(p.ui))
        if (&c == q) return true;
    return false;
}

}  // namespace

void pool_drag_drop(Pool& p, Control& dragged, double x, double y) {
    // Only the english dot and the cue-ball pictures are ever dragged, and only while a shot is set up.
    if (&dragged != &p.ui.bluedot && !is_cue_picture(p, dragged)) return;
    auto& image = static_cast<Image&>(dragged);
    if (!image.draggable) return;
    const double left = x - image.width() / 2, top = y - image.height() / 2;
    if (is_cue_picture(p, dragged)) {
        // Where the aiming tick will put the cue ball: refused on top of another ball.
        double cx = left + p.table.ballradius, cy = top + p.table.ballradius;
        hand_limits(p, cx, cy);
        if (!cue_ball_place_free(p, cx, cy)) return;
    }
    image.move(left, top);
}

void change_target_click(Pool& p) {
    // The reds look alike: swapping their places makes the other one ball 2, the first target.
    std::swap(p.table.b2x, p.table.b3x);
    std::swap(p.table.b2y, p.table.b3y);
    aim_at_target(p);
}

}  // namespace qm
