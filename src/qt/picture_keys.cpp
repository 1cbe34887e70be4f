// The pictures' keyboard stops. They draw nothing and let the mouse through;
// the game moves the pictures and decides what a step may do.
#include "qt/picture_keys.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>
#include <QWidget>

#include "ui/window.h"

namespace qm {
namespace {

// The least width and height of a stand-in, in the window's pixels.
constexpr int kSmallest = 24;

}  // namespace

PictureKeys::PictureKeys(QWidget& view, Window& window, ToView to_view)
    : QObject(&view), to_view_(std::move(to_view)), window_(window) {
    for (Control* c : window.tab_order()) {
        // The game may give a picture its step handler later; the stand-in waits hidden till then.
        if (c->kind() != Kind::Image) continue;
        auto* w = new QWidget(&view);
        w->setObjectName(QString::fromUtf8(c->name()));
        w->setFocusPolicy(Qt::StrongFocus);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->hide();
        w->installEventFilter(this);
        proxies_[c] = w;
    }
    sync();
}

QWidget* PictureKeys::proxy_for(const Control& c) const {
    const auto it = proxies_.find(&c);
    return it != proxies_.end() ? it->second : nullptr;
}

Image* PictureKeys::picture_for(const QObject* w) const {
    for (const auto& [picture, proxy] : proxies_)
        if (proxy == w) return static_cast<Image*>(const_cast<Control*>(picture));  // only pictures are filed
    return nullptr;
}

void PictureKeys::sync() {
    for (const auto& [control, w] : proxies_) {
        const auto* picture = static_cast<const Image*>(control);  // only pictures are filed
        const bool on = picture->takes_keys();
        if (on) {
            // A small picture (the english dot) stands in as wide as a small
            // button round its centre, so that the ring round it is as plain as the others'.
            QRect r = to_view_(picture->rect());
            const int wider = std::max(0, kSmallest - r.width()), taller = std::max(0, kSmallest - r.height());
            r.adjust(-wider / 2, -taller / 2, wider - wider / 2, taller - taller / 2);
            if (w->geometry() != r) w->setGeometry(r);
            const QString name = QString::fromStdString(window_.spoken_name(*picture));
            if (w->accessibleName() != name) w->setAccessibleName(name);
            const QString description = QString::fromStdString(window_.spoken_description(*picture));
            if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
        }
        if (w->isVisible() != on) w->setVisible(on);
    }
}

bool PictureKeys::eventFilter(QObject* watched, QEvent* e) {
    Image* picture = e->type() == QEvent::KeyPress ? picture_for(watched) : nullptr;
    if (!picture) return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    int dx = 0, dy = 0;
    switch (k->key()) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        default: return QObject::eventFilter(watched, e);
    }
    window_.user_step(*picture, dx, dy, k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    sync();
    return true;
}

}  // namespace qm
