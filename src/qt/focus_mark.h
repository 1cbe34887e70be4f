// The mark round whatever has the keyboard: a ring two pixels black inside
// the control's edge and two pixels yellow outside it, so that it stands out
// on the cloth, the english picture, the grey panels and the yellow button
// alike. It paints itself, above the controls, and follows its control.
#pragma once

#include <QFocusFrame>

namespace qm {

class FocusMark : public QFocusFrame {
public:
    explicit FocusMark(QWidget* parent);
    // Marks this widget, or nothing.
    void follow(QWidget* w);
    // The band's width in the window's pixels: at least two device pixels at any density.
    static constexpr int kBand = 2;
    // The least width and height the ring goes round, in the window's pixels.
    static constexpr int kSmallest = 24;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void place();
};

}  // namespace qm
