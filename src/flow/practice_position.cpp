// The practice table's kept position, and the rack's part in it.
#include "flow/practice_position.h"

#include "state/ball.h"

namespace qm {

void rack_practice(Controls& ui, Mode& mode, Playback& playback, PracticePosition& practice) {
    // A rack that is not interactive, or is made for a playback, clears the flag before the
    // buttons are set from it, so one and only one of the two shows.
    if (mode.interactive != 1 || playback.on) mode.practice = false;
    practice = PracticePosition{};
    ui.practice.set_visible(!mode.practice);
    ui.leave_practice.set_visible(mode.practice);
}

void keep_position(Controls& ui, TableState& table, PracticePosition& practice) {
    practice.kept = true;
    ui.again.enable();
    for (int n = 1; n <= 4; ++n) {
        const BallRef b = ball(table, n);
        // The five zeros are `s`, `d` and the three spins, so a ball put back has no motion.
        practice.balls[n - 1] = BallInput{b.x, b.y, 0, 0, 0, 0, 0, b.on};
    }
    practice.direction = ui.qline.value();
    practice.strength = ui.strength.value();
    practice.dot_left = ui.bluedot.left();
    practice.dot_top = ui.bluedot.top();
}

}  // namespace qm
