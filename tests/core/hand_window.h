// The hand-laid table of table_fixture.h inside a whole window, for the tests
// of what the game does around the physics: markers, corner repair, painting.
#pragma once

#include "state/headless_platform.h"
#include "state/pool.h"
#include "table_fixture.h"

namespace qm {

struct WindowStore {
    WindowStore() : p(platform, Screen{}) {
        p.sizes.scx = 15360;
        p.sizes.scy = 11520;
        p.ui.Table.move(HandTable::L, HandTable::T, HandTable::W, HandTable::H);
        p.sizes.ballskin = 185;
        p.sizes.highlight = 65;
    }
    HeadlessPlatform platform;
    Pool p;
    TableState& table() { return p.table; }
};

using HandWindow = Hand<WindowStore>;

}  // namespace qm
