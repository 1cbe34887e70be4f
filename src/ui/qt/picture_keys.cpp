// The pictures' keyboard stops. They draw nothing and let the mouse through;
// the game moves the pictures and decides what a step may do.
#include "ui/qt/picture_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "aiming/drawing.h"
#include "flow/picture_keys.h"
#include "state/pool.h"
#include "ui/qt/pool_view.h"

namespace qm {
namespace {

// Starts hidden because Qt would otherwise show it along with its parent; sync() decides when it
// appears.
QWidget* proxy(PoolView& view, const char* name, const char* description) {
    auto* w = new QWidget(&view);
    w->setObjectName(name);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAccessibleDescription(description);
    w->hide();
    return w;
}

}  // namespace

PictureKeys::PictureKeys(PoolView& view, Pool& pool, QWidget* before, QWidget* after)
    : QObject(&view),
      view_(view),
      pool_(pool),
      cue_(proxy(view, "qball", "Arrow keys move the cue ball; with Shift a ball's width at a time")),
      dot_(proxy(view, "bluedot", "Arrow keys move the english dot; with Shift five steps at a time")) {
    // Each call puts its second widget right after its first, so the three make the chain before,
    // cue ball, dot, after.
    QWidget::setTabOrder(before, cue_);
    QWidget::setTabOrder(cue_, dot_);
    QWidget::setTabOrder(dot_, after);
    cue_->installEventFilter(this);
    dot_->installEventFilter(this);
    sync();
}

void PictureKeys::sync() {
    // Place and name are refreshed only while the picture can be dragged, and only when they
    // differ, so a screen reader is not told of a name that stayed the same.
    auto follow = [this](QWidget* w, const Image& picture, const std::string& name) {
        const bool on = picture.visible() && picture.draggable;
        if (on) {
            const QRect r = view_.surface().pixels(picture.rect());
            if (w->geometry() != r) w->setGeometry(r);
            const QString spoken = QString::fromStdString(name);
            if (w->accessibleName() != spoken) w->setAccessibleName(spoken);
        }
        if (w->isVisible() != on) w->setVisible(on);
    };
    follow(cue_, current_qball(pool_), cue_ball_place(pool_));
    follow(dot_, pool_.bluedot, english_dot_place(pool_));
}

bool PictureKeys::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress || (watched != cue_ && watched != dot_)) return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    int dx = 0, dy = 0;
    switch (k->key()) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        // Other keys, Tab among them, go on to Qt, so the focus can still leave the proxy.
        default: return QObject::eventFilter(watched, e);
    }
    const bool large = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    {
        // The inner block ends the dispatch before sync() reads where the step left the picture.
        Window::Dispatch d(pool_.window);
        if (watched == dot_)
            step_english_dot(pool_, dx, dy, large);
        else
            step_cue_ball(pool_, dx, dy, large);
    }
    sync();
    // The arrow key is used up even if the step moved nothing, so it goes no further to the view.
    return true;
}

}  // namespace qm
