#include "ui/window.h"

#include <algorithm>
#include <limits>

namespace qm {

void Window::set_stacking(std::initializer_list<Control*> back_to_front) {
    graphics_.assign(back_to_front);
    for (std::size_t i = 0; i < graphics_.size(); ++i) graphics_[i]->stack_ = static_cast<int>(i);
}

Control* Window::find(const std::string& name) const {
    for (Control* c : controls_)
        if (name == c->name()) return c;
    return nullptr;
}

void Window::circle(double x, double y, double radius, Rgb outline) {
    const Circle c{x, y, radius, outline, fill_};
    intact_.push_back(c);
    ++circles_painted_;
    if (observer) observer->circle_painted(c);
}

void Window::repaint(const RectF& area) {
    ++repaints_;
    std::erase_if(intact_, [&](const Circle& c) {
        const RectF box{c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius};
        return box.intersects(area) || area.contains(c.x, c.y);
    });
    if (observer) observer->repainted(area);
}

void Window::clear_painting() {
    intact_.clear();
    if (observer) observer->cleared();
}

void Window::set_focus(Control& c) {
    if (!c.focusable() || !c.visible() || !c.enabled()) return;
    focus_ = &c;
    if (observer) observer->focus_changed(&c);
}

void Window::user_focus(Control& c) {
    if (&c == focus_) return;
    if (auto* o = dynamic_cast<OptionButton*>(&c)) {
        o->focus_in();
        return;
    }
    if (c.focusable() && c.visible() && c.enabled()) focus_ = &c;
}

Control* Window::surface_control_at(double x, double y) const {
    // Widgets stand in front of every graphic element; later ones in front of earlier ones.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* c = *it;
        if (!c->graphic() && c->visible() && c->rect().contains(x, y)) return c;
    }
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        Control* c = *it;
        if (c->has_surface() && c->visible() && c->rect().contains(x, y)) return c;
    }
    return nullptr;
}

void Window::user_drop(Control& dragged, double x, double y) {
    Dispatch d(*this);
    if (surface_control_at(x, y)) return;
    if (on_drag_drop) on_drag_drop(dragged, x, y);
}

void Window::user_mouse_move(double x, double y) {
    Dispatch d(*this);
    if (on_mouse_move) on_mouse_move(x, y);
}

bool Window::step_timers() {
    Timer* next = nullptr;
    for (Timer* t : timers_)
        if (t->enabled() && (!next || t->due_ < next->due_)) next = t;
    if (!next) return false;
    now_ = std::max(now_, next->due_);
    next->due_ += next->interval_;
    next->tick();
    return true;
}

}  // namespace qm
