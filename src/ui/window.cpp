#include "ui/window.h"

#include <algorithm>
#include <cmath>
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

Control* Window::tab_stop(const Control* from, bool forward) const {
    const std::size_t n = tab_order_.size();
    if (n == 0) return nullptr;
    const auto at = std::find(tab_order_.begin(), tab_order_.end(), from);
    // Outside the order, start just before the first (after the last) stop.
    std::size_t i = at != tab_order_.end() ? static_cast<std::size_t>(at - tab_order_.begin()) : forward ? n - 1 : 0;
    for (std::size_t step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        Control* c = tab_order_[i];
        if (c->kind() == Kind::Image ? static_cast<Image*>(c)->takes_keys() : c->visible() && c->enabled())
            return c;
    }
    return nullptr;
}

void Window::set_spoken(const Control& c, std::string name, std::string description) {
    std::erase_if(spoken_, [&](const Spoken& s) { return s.control == &c; });
    spoken_.push_back({&c, std::move(name), {}, std::move(description)});
}

void Window::set_spoken_live(const Control& c, std::function<std::string()> name, std::string description) {
    set_spoken(c, std::string(), std::move(description));
    spoken_.back().live = std::move(name);
}

const Window::Spoken* Window::spoken(const Control& c) const {
    for (const Spoken& s : spoken_)
        if (s.control == &c) return &s;
    return nullptr;
}

std::string Window::spoken_name(const Control& c) const {
    if (const Spoken* s = spoken(c); s && s->live) return s->live();
    if (const Spoken* s = spoken(c); s && !s->name.empty()) return s->name;
    std::string caption;
    if (c.kind() == Kind::Button) caption = static_cast<const Button&>(c).caption;
    if (c.kind() == Kind::Option) caption = static_cast<const OptionButton&>(c).caption;
    const auto first = caption.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

std::string Window::spoken_description(const Control& c) const {
    const Spoken* s = spoken(c);
    return s ? s->description : std::string();
}

namespace {

// The grid's cell: 480 twips, a third of an inch, a few ball widths.
constexpr double kCell = 480;

std::int64_t cell_key(std::int64_t cx, std::int64_t cy) { return cx * 4194304 + cy; }

}  // namespace

void Window::circle(double x, double y, double radius, Rgb outline) {
    const Circle c{x, y, radius, outline, fill_};
    widest_ = std::max(widest_, radius);
    cells_[cell_key(cell_of(x), cell_of(y))].push_back({circles_painted_, c});
    intact_stale_ = true;
    ++circles_painted_;
    if (observer) observer->circle_painted(c);
}

std::int64_t Window::cell_of(double v) {
    // Far-off and non-finite places share the outermost cells; the test itself stays exact.
    const double c = std::floor(v / kCell);
    if (!(c > -1e6)) return -1000000;
    return c < 1e6 ? static_cast<std::int64_t>(c) : 1000000;
}

const std::vector<Circle>& Window::intact_circles() const {
    if (intact_stale_) {
        std::vector<const Intact*> all;
        for (const auto& [key, circles] : cells_)
            for (const Intact& i : circles) all.push_back(&i);
        std::sort(all.begin(), all.end(), [](const Intact* a, const Intact* b) { return a->order < b->order; });
        intact_.clear();
        for (const Intact* i : all) intact_.push_back(i->circle);
        intact_stale_ = false;
    }
    return intact_;
}

void Window::repaint(const RectF& area) {
    ++repaints_;
    auto touched = [&](const Intact& i) {
        const Circle& c = i.circle;
        const RectF box{c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius};
        return box.intersects(area) || area.contains(c.x, c.y);
    };
    // A circle meets the area only if its centre lies within the widest radius of it.
    const std::int64_t x0 = cell_of(area.left - widest_), x1 = cell_of(area.right() + widest_);
    const std::int64_t y0 = cell_of(area.top - widest_), y1 = cell_of(area.bottom() + widest_);
    const double span = double(x1 - x0 + 1) * double(y1 - y0 + 1);
    if (span > double(cells_.size())) {
        for (auto& [key, circles] : cells_) intact_stale_ |= std::erase_if(circles, touched) > 0;
    } else {
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy)
                if (auto it = cells_.find(cell_key(cx, cy)); it != cells_.end())
                    intact_stale_ |= std::erase_if(it->second, touched) > 0;
    }
    if (observer) observer->repainted(area);
}

void Window::clear_painting() {
    cells_.clear();
    widest_ = 0;
    intact_.clear();
    intact_stale_ = false;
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

void Window::user_step(Image& picture, int dx, int dy, bool large) {
    if (!picture.takes_keys()) return;
    Dispatch d(*this);
    picture.on_step(dx, dy, large);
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

void Window::user_key_or_click() {
    Dispatch d(*this);
    if (on_key_or_click) on_key_or_click();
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
