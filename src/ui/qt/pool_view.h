// The game window on the desktop: a QWidget that renders the window model
// (graphic elements and painted balls on its surface, real Qt widgets in
// front) and forwards the player's input to the model. It decides nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "state/pool.h"
#include "ui/qt/artwork.h"
#include "ui/qt/game_style.h"
#include "ui/qt/surface.h"

class QTimer;

namespace qm {

class PictureKeys;

class PoolView : public QWidget, public WindowObserver {
    Q_OBJECT
public:
    // `dpi` is the screen's logical dots per inch, for the labels' fonts.
    explicit PoolView(Pool& pool, double dpi = 96);
    ~PoolView() override;

    // Opens the window maximised over the whole screen; without a window
    // manager the screen-sized geometry alone covers it.
    void open(const QRect& screen_geometry);

    Surface& surface() { return surface_; }
    Artwork& artwork() { return artwork_; }
    // The Qt widget that stands for a widget control, or null.
    QWidget* widget_for(const Control& c) const;
    QTimer* timer_for(const Timer& t) const;
    const Control* control_for(const QWidget* w) const;
    Image* dragging() const { return dragged_; }

    // WindowObserver
    void control_changed(Control& c) override;
    void repainted(const RectF& area) override;
    void circle_painted(const Circle& c) override;
    void cleared() override;
    void focus_changed(Control* c) override;
    void timer_changed(Timer& t) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void create_widget(Control& c);
    void sync_widget(Control& c);
    void look_changed(Control& c);
    double twips(double pixels) const { return pixels * pool_.window.twips_per_pixel(); }
    Image* draggable_image_at(double x, double y) const;
    void end_drag();

    Pool& pool_;
    Artwork artwork_;
    GameStyle style_;  // the scroll bars' look
    Surface surface_;
    std::map<const Control*, QWidget*> widgets_;
    std::map<const QWidget*, Control*> controls_;
    std::map<const Timer*, QTimer*> timers_;
    std::map<const Control*, std::string> looks_;  // last drawn look of each graphic element
    int applying_ = 0;          // depth of model changes being mirrored onto widgets
    Image* dragged_ = nullptr;  // the image being dragged, if any
    bool played_ = false;       // the backing store holds drawing from an earlier paint
    PictureKeys* keys_ = nullptr;  // the keyboard stops of the english dot and the cue ball
};

}  // namespace qm
