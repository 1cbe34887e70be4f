#include "qt/focus_mark.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>

namespace qm {

FocusMark::FocusMark(QWidget* parent) : QFocusFrame(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FocusMark::follow(QWidget* w) {
    if (w && w->geometry().isEmpty()) w = nullptr;  // nothing to ring yet
    if (w != widget()) setWidget(w);
    if (!w) return;
    place();
    setVisible(w->isVisible());
}

void FocusMark::place() {
    if (!widget()) return;
    // A small control (the english dot) is ringed as widely as a small button
    // is, round its centre, so that its mark is as plain as the others'.
    QRect inner = widget()->geometry();
    const int wider = std::max(0, kSmallest - inner.width()), taller = std::max(0, kSmallest - inner.height());
    inner.adjust(-wider / 2, -taller / 2, wider - wider / 2, taller - taller / 2);
    const QRect r = inner.adjusted(-kBand, -kBand, kBand, kBand);
    if (geometry() != r) setGeometry(r);
    // Only the ring is the mark's; the control shows through the middle.
    const QRect ring(QPoint(0, 0), r.size());
    const QRegion band = QRegion(ring) - QRegion(ring.adjusted(2 * kBand, 2 * kBand, -2 * kBand, -2 * kBand));
    if (mask() != band) setMask(band);
    if (parentWidget() && parentWidget()->children().last() != this) raise();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* e) {
    const bool done = QFocusFrame::eventFilter(watched, e);
    // The frame places itself by the style's margins; the mark wants its own.
    if (watched == widget() && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                                e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange))
        place();
    return done;
}

void FocusMark::paintEvent(QPaintEvent*) {
    if (!widget()) return;
    QPainter g(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(kBand, kBand, -kBand, -kBand);
    const QRegion yellow = QRegion(outer) - QRegion(inner);
    const QRegion black = QRegion(inner) - QRegion(inner.adjusted(kBand, kBand, -kBand, -kBand));
    for (const QRect& r : yellow) g.fillRect(r, QColor(255, 255, 0));
    for (const QRect& r : black) g.fillRect(r, Qt::black);
}

}  // namespace qm
