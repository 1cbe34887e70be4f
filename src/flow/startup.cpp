// Placeholder: not built yet.
#include "flow/startup.h"

namespace qm {

void startup(Pool& p) {}
void quit_click(Pool& p) {}

}  // namespace qm
