// Placeholder: not built yet.
#include "flow/rack.h"

namespace qm {

void gamestart_tick(Pool& p) {}
void play_click(Pool& p) {}
void replay_click(Pool& p) {}
void selfplay_click(Pool& p) {}
void selfplaymode_click(Pool& p) {}
void restart_click(Pool& p) {}

}  // namespace qm
