// A game the player finished, added to the best games: the game as the list
// keeps it, and the line that tells its rank where the shot count stood.
#pragma once

#include "record/best_games.h"
#include "state/pool.h"

namespace qm {

// The game just ended as the list keeps it (undated, its record unnamed):
// ranked under the easiest table it was played on, the smallest balls and
// the largest pockets of any of its shots, so that no size changed along
// the way brings a score to a harder table.
FinishedGame finished_game(const Score& score, const GameLog& log);
// At the end of the player's own game (not self-play, a replay or practice): adds it
// to the best games and shows the ranking line.
void record_finished_game(Controls& ui, Score& score, Mode& mode, Playback& playback, GameLog& log,
                          Platform& platform);

}  // namespace qm
