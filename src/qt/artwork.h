// The game's pictures and drag cursors, drawn with QPainter the first time
// they are asked for and kept for the rest of the run. Nothing here is loaded
// from a file: every pixel is drawn by this code.
#pragma once

#include <array>
#include <optional>

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

#include "ui/pictures.h"

namespace qm {

// Draws one picture at the exact pixel size the layout reads.
QImage draw_picture(Picture picture);

// The words of the About, help and hint pictures: a short name and the whole
// text, for screen readers. Empty for the other pictures.
QString picture_name(Picture picture);
QString picture_text(Picture picture);

// The game's icon, the table seen from above, at `size` x `size` pixels; and
// the window icon holding it at the usual sizes.
QImage draw_icon(int size);
QIcon draw_window_icon();

// Drag cursors: a small white ball for the cue ball, a red dot with rays for the english dot.
QImage draw_ball_cursor();
QImage draw_dot_cursor();

class Artwork {
public:
    const QImage& picture(Picture p);
    const QCursor& drag_cursor(Picture dragged);

private:
    static constexpr int kPictures = static_cast<int>(Picture::Hint) + 1;
    std::array<QImage, kPictures> pictures_;
    std::optional<QCursor> ball_cursor_, dot_cursor_;
};

}  // namespace qm
