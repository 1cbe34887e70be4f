// The game window on the desktop: a QWidget that renders the window model
// (graphic elements and painted balls on its surface, real Qt widgets in
// front), fitted into whatever client area the window gets, and forwards the
// player's input to the model. It decides nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QWidget>

#include "qt/artwork.h"
#include "qt/fit.h"
#include "qt/game_style.h"
#include "qt/surface.h"
#include "ui/window.h"

class QTimer;

namespace qm {

class FocusMark;
class PictureKeys;
class Speech;

class PoolView : public QWidget, public WindowObserver {
    Q_OBJECT
public:
    // `dpi` is the screen's logical dots per inch, for the labels' fonts.
    explicit PoolView(Window& window, double dpi = 96);
    ~PoolView() override;

    // Opens the window maximised over the whole screen; without a window
    // manager the screen-sized geometry alone covers it. The buttons'
    // captions are measured once the platform has the window, before its
    // first paint, so the window shows without waiting for the fonts to load.
    void open(const QRect& screen_geometry);

    Surface& surface() { return surface_; }
    Artwork& artwork() { return artwork_; }
    // Where the layout stands in the client area now.
    const Fit& fit() const { return fit_; }
    // A rectangle in twips where it shows in the window.
    QRect window_rect(const RectF& twips) const { return fit_.to_window(surface_.pixels(twips)); }
    // The Qt widget that stands for a widget control, or null.
    QWidget* widget_for(const Control& c) const;
    QTimer* timer_for(const Timer& t) const;
    // The control a widget stands for: its own widget, or a picture's keyboard stand-in.
    const Control* control_for(const QWidget* w) const;
    // The widget that takes the focus for a tab stop: the control's widget or its stand-in.
    QWidget* stop_widget(const Control& c) const;
    Image* dragging() const { return dragged_; }
    // What a screen reader finds besides the widgets: the balls, the messages, the status line.
    Speech& speech() const { return *speech_; }
    // The ring round the control that has the keyboard.
    FocusMark& focus_mark() const { return *mark_; }

    // WindowObserver
    void control_changed(Control& c) override;
    void repainted(const RectF& area) override;
    void circle_painted(const Circle& c) override;
    void circles_painted(const std::vector<Circle>& told) override;
    void cleared() override;
    void focus_changed(Control* c) override;
    void timer_changed(Timer& t) override;
    void speech_changed() override;
    bool glide(const Glide& g) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void create_widget(Control& c);
    void sync_widget(Control& c);
    void look_changed(Control& c);
    void fit_caption(QWidget* w, QFont font, const QString& caption);
    void fit_captions();  // measures every button's caption from now on
    void update_surface(const QRect& layout_px);  // schedules the copy of a changed area
    void refit();
    // One frame of the glide: the fraction of the tick since it began, by the
    // clock's current interval; the contacts reached click.
    void glide_frame();
    void glide_frame_end();  // the tick's end shows, every click heard
    void reach(std::size_t point);  // the click and sound of a moment the drawn motion reached
    double twips(double pixels) const { return pixels * window_.twips_per_pixel(); }
    QPointF layout_point(const QPointF& window) const;
    Image* draggable_image_at(double x, double y) const;
    void end_drag();

    Window& window_;
    Artwork artwork_;
    GameStyle style_;  // the scroll bars' look
    Surface surface_;
    Fit fit_;  // the layout in the client area
    std::map<const Control*, QWidget*> widgets_;
    std::map<const QWidget*, Control*> controls_;
    std::map<const Timer*, QTimer*> timers_;
    std::map<const Control*, std::string> looks_;  // last drawn look of each graphic element
    int applying_ = 0;          // depth of model changes being mirrored onto widgets
    bool measuring_ = false;    // captions are measured: the window has been shown
    bool opening_ = false;      // open() is showing the window and measures after
    Image* dragged_ = nullptr;  // the image being dragged, if any
    PictureKeys* keys_ = nullptr;  // the keyboard stops of the pictures moved by the arrow keys
    Speech* speech_ = nullptr;
    FocusMark* mark_ = nullptr;
    // The tick shown gliding, and the frames paced by the screen's refresh rate.
    Glide glide_;
    QElapsedTimer glide_started_;
    std::size_t clicked_ = 0;  // path points whose clicks were heard
    QTimer* frames_ = nullptr;
};

}  // namespace qm
