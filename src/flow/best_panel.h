// The best games panel: the tables played on, the chosen table's best ten
// with the player's games and average there, and a row's game replayed in
// the window.
#pragma once

#include "state/pool.h"

namespace qm {

// Opens the panel on the table the sliders are set to.
void open_best_games(Controls& ui, Sizes& sizes, Platform& platform, BestView& best);
// The player chose row `row` of the tables: its best ten and its summary.
void best_table_chosen(Controls& ui, Sizes& sizes, BestView& best, int row);
// The player picked row `row` of the best ten: its game replays in the window.
void best_game_picked(Pool& p, int row);
void close_best_games(Controls& ui);

}  // namespace qm
