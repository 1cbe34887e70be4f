/*
 * Keeps the controls' state and tells their window when it changes. A setter given the value it
 * already holds returns without a notice, save those for a scroll bar's range and steps and a
 * grid's rows. Changes of place or visibility go through change(), which has the old and new areas
 * of a graphic element repainted. Player input is dropped on a hidden or disabled control;
 * otherwise a Window::Dispatch lasts while the game's handler runs.
 */
#include "ui/controls.h"

#include <algorithm>

#include "ui/window.h"

namespace qm {

Control::Control(Window& window, const char* name, Kind kind) : window_(window), name_(name), kind_(kind) {
    window_.add(this);
}

void Control::move(double left, double top, double width, double height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    change([&] {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    });
}

void Control::set_visible(bool v) {
    if (v == visible_) return;
    change([&] { visible_ = v; });
}

void Control::set_enabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    if (!v && window_.focus() == this) window_.focus_ = nullptr;
    window_.notify(*this);
}

void Control::changed(const RectF& old, bool was_visible) {
    if (graphic()) {
        const RectF now = extent();
        // A shown element that moves repaints two areas, the one it left and the one it now
        // covers; a hidden one that moves repaints none.
        if (was_visible && (!visible_ || !(now == old))) window_.repaint(old);
        if (visible_ && (!was_visible || !(now == old))) window_.repaint(now);
    }
    if (!visible_ && window_.focus() == this) window_.focus_ = nullptr;
    window_.notify(*this);
}

void Line::set_points(double x1, double y1, double x2, double y2) {
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
    change([&] {
        x1_ = x1;
        y1_ = y1;
        x2_ = x2;
        y2_ = y2;
    });
}

RectF Line::extent() const {
    RectF r = rect();
    if (pen_width <= 1) return r;
    // Half the pen and one pixel more on each side: a pen of 5 pixels widens the area by 3.5
    // pixels all round.
    const double pad = window().pixels(pen_width / 2.0 + 1);
    return {r.left - pad, r.top - pad, r.width + 2 * pad, r.height + 2 * pad};
}

void Label::set_caption(std::string text) {
    if (text == caption) return;
    caption = std::move(text);
    if (visible()) window().repaint(extent());
    window().notify(*this);
}

Image::Image(Window& w, const char* name, Picture picture) : Control(w, name, Kind::Image), picture_(picture) {
    const PixelSize px = picture_pixels(picture);
    move(0, 0, w.pixels(px.width), w.pixels(px.height));
}

PictureBox::PictureBox(Window& w, const char* name, Picture picture) : Control(w, name, Kind::Picture), picture_(picture) {
    const PixelSize px = picture_pixels(picture);
    move(0, 0, w.pixels(px.width), w.pixels(px.height));
}

void Button::click() {
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    window().used(*this);
    if (on_click) on_click();
}

void ScrollBar::set_range(int min, int max) {
    min_ = min;
    // std::clamp needs a minimum not above the maximum, so set_range(10, 5) becomes 10 to 10.
    max_ = std::max(min, max);
    window().notify(*this);
    set_value(value_);
}

void ScrollBar::set_steps(int small, int large) {
    small_ = small;
    large_ = large;
    window().notify(*this);
}

void ScrollBar::set_value(int v) {
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    window().notify(*this);
    if (on_change) on_change();
}

void ScrollBar::user_set(int v) {
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    window().used(*this);
    // Ends a drag in progress, so that a later release does not raise on_change a second time.
    dragging_ = false;
    set_value(v);
}

void ScrollBar::user_drag(int v) {
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    if (!dragging_) {
        dragging_ = true;
        // Dragging from 10 to 14 and back to 10 raises on_scroll twice, and the release, finding
        // the value of the grab again, raises no on_change.
        value_at_grab_ = value_;
        window().used(*this);
    }
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    window().notify(*this);
    if (on_scroll) on_scroll();
}

void ScrollBar::user_release() {
    if (!dragging_) return;
    // Cleared before the test below, or a bar hidden during a drag would still count as dragged
    // when shown again.
    dragging_ = false;
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    if (value_ != value_at_grab_ && on_change) on_change();
}

void OptionButton::set_selected(bool v) {
    if (v == selected_) return;
    selected_ = v;
    // Clearing a partner does not walk on, since this runs only for a selection. The walk ends
    // back here or at a null partner, so a ring must include this button.
    if (v)
        for (OptionButton* o = partner; o && o != this; o = o->partner) o->set_selected(false);
    window().notify(*this);
}

void OptionButton::click() {
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    set_selected(true);
    if (on_click) on_click();
}

void CheckBox::set_checked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    window().notify(*this);
}

void CheckBox::click() {
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    set_checked(!checked_);
    if (on_click) on_click();
}

void OptionButton::focus_in() {
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    window().note_focus(this);
    if (on_got_focus) on_got_focus();
}

void Grid::set_rows(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows) {
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    const int count = static_cast<int>(rows_.size());
    // Row 4 of a table that shrinks to 3 rows becomes row 0, and no rows give -1. on_current is
    // not raised here.
    current_ = count == 0 ? -1 : current_ >= 0 && current_ < count ? current_ : 0;
    window().notify(*this);
}

void Grid::set_note(std::string text) {
    if (text == note_) return;
    note_ = std::move(text);
    window().notify(*this);
}

void Grid::set_current(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || row == current_) return;
    current_ = row;
    window().notify(*this);
    if (!visible() || !enabled()) return;
    Window::Dispatch d(window());
    if (on_current) on_current(row);
}

void Grid::pick(int row) {
    if (!visible() || !enabled() || row < 0 || row >= static_cast<int>(rows_.size())) return;
    Window::Dispatch d(window());
    // A pick makes its row current without raising on_current, and picking the current row still
    // raises on_pick.
    if (row != current_) {
        current_ = row;
        window().notify(*this);
    }
    if (on_pick) on_pick(row);
}

}  // namespace qm
