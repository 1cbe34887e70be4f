// What the best games panel shows: the list as it was read when the panel
// opened, the tables in its left grid, and the games of the chosen table's
// best ten in its right grid, row by row.
#pragma once

#include <vector>

#include "record/best_games.h"

namespace qm {

struct BestView {
    BestGames list;
    std::vector<TableSize> tables;     // a row each
    std::vector<FinishedGame> shown;   // the best ten's rows
};

}  // namespace qm
