// Placeholder: not built yet.
#include "sim/selfplay.h"

#include <cstdio>

namespace qm {

int selfplay_main(int, char**) {
    std::fputs("quillmere-sim selfplay: not built yet\n", stderr);
    return 2;
}

}  // namespace qm
