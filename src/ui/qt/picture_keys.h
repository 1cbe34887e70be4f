// Keyboard stops for the two pictures that are otherwise only dragged: the
// english dot and the cue ball in hand. Each is an invisible focus proxy over
// its picture that forwards the arrow keys to the game and carries a name
// saying where the picture stands.
#pragma once

#include <QObject>

class QWidget;

namespace qm {

struct Pool;
class PoolView;

class PictureKeys : public QObject {
public:
    // Puts the cue ball and then the dot into the Tab order between `before` and `after`.
    PictureKeys(PoolView& view, Pool& pool, QWidget* before, QWidget* after);
    // Follows the pictures: shown and named while they can be dragged.
    void sync();
    QWidget* dot() const { return dot_; }
    QWidget* cue_ball() const { return cue_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PoolView& view_;
    Pool& pool_;
    QWidget* cue_;
    QWidget* dot_;
};

}  // namespace qm
