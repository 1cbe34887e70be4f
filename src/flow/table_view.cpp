// The wipe and the shot count: small views of the game that the shot cycle,
// the rolling tick and the retry all show.
#include "flow/table_view.h"

#include <string>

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

}  // namespace qm
