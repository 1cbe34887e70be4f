// Lays the table and every control out in proportion to the screen, shapes
// the pockets, and repairs the look of the corner pockets: balls are painted
// straight onto the window, and the green discs that wipe them cover the
// corner pockets' black mouths until the corners are repainted. The name
// `drawtable` is kept where other code and the notes use it, but it draws
// nothing: it places the controls, and the toolkit paints them.
#pragma once

#include "state/pool.h"

namespace qm {

// Places every control from the screen size, sets scx, scy, the cloth,
// engmax and the ranges of the size and strength sliders, and places the pockets.
void drawtable(Controls& ui, Sizes& sizes, TableState& table, ShotSetting& shot);
// The six pockets at the pocket-size slider's value: black circles centred on
// the cloth's corners and long-edge middles, cloth-green fills in front that
// leave only each pocket's mouth black, the mouth limits and the corner lines.
void drawpockets(Controls& ui, TableState& table);
// Repaints the four corner squares from the retained table drawing.
void fix_corners(Controls& ui);
// Repaints the corners when the cue ball was last painted near one.
void q_in_corner(Controls& ui, TableState& table);

}  // namespace qm
