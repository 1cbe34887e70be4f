#include "ui/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    if (c.kind() == Kind::Check) caption = static_cast<const CheckBox&>(c).caption;
    if (c.kind() == Kind::Label) caption = static_cast<const Label&>(c).caption;
    if (c.kind() == Kind::Grid) caption = static_cast<const Grid&>(c).caption;
    // The caption's words, one space apart: a message spaced out for its look reads as a sentence.
    std::string said;
    for (char ch : caption) {
        if (ch == ' ' && (said.empty() || said.back() == ' ')) continue;
        said += ch;
    }
    if (!said.empty() && said.back() == ' ') said.pop_back();
    return said;
}

std::string Window::spoken_description(const Control& c) const {
    const Spoken* s = spoken(c);
    return s ? s->description : std::string();
}

void Window::set_spoken_value(const ScrollBar& s, SpokenValue v) {
    std::erase_if(values_, [&](const auto& e) { return e.first == &s; });
    values_.emplace_back(&s, std::move(v));
}

const SpokenValue* Window::spoken_value(const Control& c) const {
    for (const auto& [control, value] : values_)
        if (control == &c) return &value;
    return nullptr;
}

std::string Window::spoken_value_text(const ScrollBar& s) const {
    const SpokenValue* v = spoken_value(s);
    if (!v) return std::to_string(s.value());
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.*f", v->decimals, v->value(s.value()) + 0.0);
    std::string text = std::string(figure) + (v->unit == "%" ? "" : " ") + v->unit;
    const std::string note = v->note ? v->note() : std::string();
    return note.empty() ? text : text + ", " + note;
}

namespace {

// The grid's cell: 480 twips, a third of an inch, a few ball widths.
constexpr double kCell = 480;

std::int64_t cell_key(std::int64_t cx, std::int64_t cy) { return cx * 4194304 + cy; }

std::int64_t cell_of(double v) {
    // Far-off and non-finite places share the outermost cells; the test itself stays exact.
    const double c = std::floor(v / kCell);
    if (!(c > -1e6)) return -1000000;
    return c < 1e6 ? static_cast<std::int64_t>(c) : 1000000;
}

// Visits the cells whose circles may reach `area`: those within the widest
// radius and `reach` of it, else every cell where that is fewer.
template <class Cells, class Visit>
void each_cell_near(Cells& cells, double widest, const RectF& area, double reach, Visit visit) {
    const double m = widest + reach;
    const std::int64_t x0 = cell_of(area.left - m), x1 = cell_of(area.right() + m);
    const std::int64_t y0 = cell_of(area.top - m), y1 = cell_of(area.bottom() + m);
    const double span = double(x1 - x0 + 1) * double(y1 - y0 + 1);
    if (span > double(cells.size())) {
        for (auto& [key, circles] : cells) visit(key, circles);
    } else {
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy)
                if (auto it = cells.find(cell_key(cx, cy)); it != cells.end()) visit(it->first, it->second);
    }
}

// A circle's box, `pad` twips wider on each side.
RectF box_of(const Circle& c, double pad) {
    return {c.x - c.radius - pad, c.y - c.radius - pad, 2 * (c.radius + pad), 2 * (c.radius + pad)};
}

}  // namespace

void Window::circle(double x, double y, double radius, Rgb outline) {
    const Circle c{x, y, radius, outline, fill_, ball_};
    const std::uint64_t order = circles_painted_++;
    if (keep_painting_) {
        widest_ = std::max(widest_, radius);
        // An earlier circle whose every pixel the new one paints over, cut or
        // not, is gone from the screen: one of the same centre and radius, or
        // one lying inside it with a margin for the pen and the rounding. So a
        // ball painted again at rest (every aiming tick) stays one circle, and
        // a ball erased leaves no point of light behind in the model.
        const double margin = pixels(kCoverMargin);
        auto covered = [&](const PaintedCircle& p) {
            const Circle& e = p.circle;
            if (e.x == x && e.y == y && e.radius == radius) return true;
            return std::hypot(e.x - x, e.y - y) + e.radius + margin <= radius;
        };
        const bool later = observer && depth_ > 0;  // told when the handler ends
        each_cell_near(cells_, 0, box_of(c, 0), 0, [&](std::int64_t key, auto& circles) {
            if (later && std::any_of(circles.begin(), circles.end(), covered)) keep_before(key);
            std::erase_if(circles, covered);
        });
        const std::int64_t key = cell_key(cell_of(x), cell_of(y));
        if (later) keep_before(key);
        cells_[key].push_back({order, c, true, {}});
        intact_stale_ = true;
        if (later) {
            untold_.push_back(c);
            return;
        }
    }
    if (observer) observer->circle_painted(c);
}

void Window::keep_before(std::int64_t key) {
    if (before_.contains(key)) return;
    auto it = cells_.find(key);
    before_.emplace(key, it != cells_.end() ? it->second : std::vector<PaintedCircle>{});
}

void Window::settle() {
    std::vector<Circle> untold;
    untold.swap(untold_);
    Cells before;
    before.swap(before_);
    if (!observer) return;
    // What may show in a circle's box, then and now, by content: the same
    // circles in the same order with the same cuts show the same pixels.
    std::vector<const PaintedCircle*> was, is;
    std::vector<Circle> told;
    auto holds = [](const std::vector<PaintedCircle>& circles, const Circle& c) {
        return std::any_of(circles.begin(), circles.end(), [&](const PaintedCircle& p) { return p.circle == c; });
    };
    for (const Circle& c : untold) {
        // A circle that shows where none like it was (a ball that moved)
        // changed what shows there: told without comparing the rest.
        const std::int64_t key = cell_key(cell_of(c.x), cell_of(c.y));
        const auto then = before.find(key), now = cells_.find(key);
        if (now != cells_.end() && holds(now->second, c) && (then == before.end() || !holds(then->second, c))) {
            told.push_back(c);
            continue;
        }
        const RectF box = box_of(c, pixels(2));  // every pixel the circle may touch
        painted_in(box, was, &before);
        painted_in(box, is);
        const bool same = std::equal(was.begin(), was.end(), is.begin(), is.end(), [](auto* a, auto* b) {
            return a->circle == b->circle && a->cuts == b->cuts;
        });
        if (!same) told.push_back(c);
    }
    if (!told.empty()) observer->circles_painted(told);
}

const std::vector<Circle>& Window::intact_circles() const {
    if (intact_stale_) {
        std::vector<const PaintedCircle*> all;
        for (const auto& [key, circles] : cells_)
            for (const PaintedCircle& i : circles)
                if (i.intact) all.push_back(&i);
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->order < b->order; });
        intact_.clear();
        for (const PaintedCircle* i : all) intact_.push_back(i->circle);
        intact_stale_ = false;
    }
    return intact_;
}

void Window::repaint(const RectF& area) {
    // Circles painted before it are told now, against the surface before it.
    settle();
    ++repaints_;
    const double reach = pixels(kRepaintReach);
    auto cut = [&](PaintedCircle& i) {
        // The repaint rule: a circle whose box meets the area is no longer intact.
        const Circle& c = i.circle;
        if (i.intact && (box_of(c, 0).intersects(area) || area.contains(c.x, c.y))) {
            i.intact = false;
            intact_stale_ = true;
        }
        // Its pixels: gone where the area covers them all, cut where it reaches them.
        const RectF pixels_box = box_of(c, reach);
        if (!i.intact && area.covers(pixels_box)) return true;
        if (pixels_box.intersects(area)) i.cuts.push_back(area);
        return false;
    };
    each_cell_near(cells_, widest_, area, reach, [&](std::int64_t, auto& circles) { std::erase_if(circles, cut); });
    if (observer) observer->repainted(area);
}

void Window::painted_in(const RectF& area, std::vector<const PaintedCircle*>& out, const Cells* before) const {
    out.clear();
    const double reach = pixels(kRepaintReach);
    each_cell_near(cells_, widest_, area, reach, [&](std::int64_t key, const auto& now) {
        const auto kept = before ? before->find(key) : Cells::const_iterator{};
        for (const PaintedCircle& i : before && kept != before->end() ? kept->second : now)
            if (box_of(i.circle, reach).intersects(area)) out.push_back(&i);
    });
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order < b->order; });
}

void Window::clear_painting() {
    untold_.clear();  // all of it is told gone
    before_.clear();
    cells_.clear();
    widest_ = 0;
    intact_.clear();
    intact_stale_ = false;
    if (observer) observer->cleared();
}

void Window::set_focus(Control& c) {
    // A picture takes the keyboard while the keys can move it.
    const bool stop = c.kind() == Kind::Image ? static_cast<Image&>(c).takes_keys() : c.focusable() && c.visible() && c.enabled();
    if (!stop) return;
    focus_ = &c;
    if (observer) observer->focus_changed(&c);
}

void Window::user_focus(Control& c, bool by_key) {
    if (&c == focus_) return;
    if (auto* o = dynamic_cast<OptionButton*>(&c); o && !by_key) {
        o->focus_in();
        return;
    }
    if (c.focusable() && c.visible() && c.enabled()) focus_ = &c;
}

bool Window::user_arrow(Control& c) {
    auto* o = dynamic_cast<OptionButton*>(&c);
    if (!o || !o->partner || !o->partner->visible() || !o->partner->enabled()) return false;
    set_focus(*o->partner);
    return true;
}

bool Window::user_key() {
    Dispatch d(*this);
    return on_key && on_key();
}

void Window::user_step(Image& picture, int dx, int dy, bool large) {
    if (!picture.takes_keys()) return;
    Dispatch d(*this);
    used(picture);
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
    used(dragged);
    if (on_drag_drop) on_drag_drop(dragged, x, y);
}

void Window::user_mouse_move(double x, double y) {
    Dispatch d(*this);
    if (on_mouse_move) on_mouse_move(x, y);
}

void Window::user_key_or_click(char key) {
    Dispatch d(*this);
    if (on_key_or_click) on_key_or_click(key);
}

bool Window::step_timers() {
    Timer* next = nullptr;
    for (Timer* t : timers_)
        if (t->enabled() && !t->held() && (!next || t->due_ < next->due_)) next = t;
    if (!next) return false;
    now_ = std::max(now_, next->due_);
    next->due_ += next->interval_;
    next->tick();
    return true;
}

}  // namespace qm
