// The wipe and the shot count: small views of the game that the shot cycle,
// the rolling tick and the retry all show.
#include "flow/table_view.h"

#include <string>

namespace qm {

void wipe(Pool& p) {
    p.ui.wiperline.show();
    p.ui.wiperline.hide();
}

void show_shot_count(Pool& p) {
    // The shot being aimed, or the one just played; the dropped cue balls
    // the score has counted besides.
    const double shot = p.score.shots - p.score.penalties + (p.timers.aimingque.enabled() ? 1 : 0);
    p.ui.shotcount.set_caption("Shot " + std::to_string(static_cast<long>(shot)));
    p.ui.shotcount.show();
    p.ui.penaltycount.set_caption("Cue ball lost: +" + std::to_string(static_cast<long>(p.score.penalties)));
    p.ui.penaltycount.set_visible(p.score.penalties > 0);
}

}  // namespace qm
