// The game window as a toolkit-neutral model: its controls in stacking order,
// the painting on its surface with the repaint rule that removes it, keyboard
// focus, drag and drop, mouse moves and timers. A binding observes it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/timer.h"

namespace qm {

// A filled circle painted on the window's surface with a one-pixel pen.
struct Circle {
    double x = 0, y = 0, radius = 0;  // centre and radius, twips
    Rgb outline, fill;
    bool operator==(const Circle&) const = default;
};

// A painted circle with what has happened to it since: the repaints that came
// after it near enough to reach its pixels, in order. An intact circle was cut
// by none of them under the repaint rule (only perhaps at its edge pixels); one
// that is no longer intact still shows outside the areas repainted over it.
struct PaintedCircle {
    std::uint64_t order = 0;  // painting number
    Circle circle;
    bool intact = true;
    std::vector<RectF> cuts;
};

// What a toolkit binding hears from the model; every call is after the fact.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    virtual void control_changed(Control&) {}
    virtual void repainted(const RectF&) {}  // retained drawing restored there, painting gone
    // A circle painted. Painted by a handler (a timer's tick, a click), it is
    // told when the handler ends, and only if the handler changed what its
    // box shows: a ball painted again where it rests, over itself, is not.
    virtual void circle_painted(const Circle&) {}
    // The circles a handler painted that are told when it ends, all at once.
    virtual void circles_painted(const std::vector<Circle>& told) {
        for (const Circle& c : told) circle_painted(c);
    }
    virtual void cleared() {}                // all painting gone
    virtual void focus_changed(Control*) {}
    virtual void timer_changed(Timer&) {}
    virtual void speech_changed() {}  // a spoken thing may say something new
};

// Something a screen reader finds in the window that is no control: a ball
// on the table. Its name says where it stands; `place` is where it shows,
// twips, or empty where it is off the screen.
struct SpokenThing {
    std::function<std::string()> name;
    std::function<RectF()> place;
};

// A scroll bar's value in the player's terms (degrees, percent): the value
// a screen reader reads and sets, and the scroll bar's position for one.
struct SpokenValue {
    std::function<double(int position)> value;  // rounded as the player reads it
    std::function<int(double value)> position;
    double min = 0, max = 0;
    std::function<double()> step;  // what one arrow key moves it, in the player's terms
    std::string unit;  // after the number: "degrees", "%"
    int decimals = 0;  // the figures after the point the value is told with
    std::function<std::string()> note;  // said after the value, where given ("aimed at the 8-ball")
};

class Window {
public:
    explicit Window(double twips_per_pixel = kTwipsPerPixel) : twips_per_pixel_(twips_per_pixel) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    double twips_per_pixel() const { return twips_per_pixel_; }
    // Twips of a whole number of pixels at this window's resolution.
    double pixels(double px) const { return px * twips_per_pixel_; }

    // The area the controls are laid out in, twips: the whole screen.
    double width() const { return width_; }
    double height() const { return height_; }
    void set_size(double width, double height) { width_ = width, height_ = height; }

    std::string title;

    // Controls, in the order they were created (widgets stack in that order).
    const std::vector<Control*>& controls() const { return controls_; }
    const std::vector<Timer*>& timers() const { return timers_; }
    // Fixes the back-to-front order of the graphic elements.
    void set_stacking(std::initializer_list<Control*> back_to_front);
    const std::vector<Control*>& graphics() const { return graphics_; }
    Control* find(const std::string& name) const;

    // The order Tab walks the controls in; Shift+Tab walks it backwards.
    void set_tab_order(std::vector<Control*> order) { tab_order_ = std::move(order); }
    const std::vector<Control*>& tab_order() const { return tab_order_; }
    // Where Tab (`forward`) or Shift+Tab goes from `from`: the next shown and
    // enabled control in the tab order, round from the end to the start. From
    // a control outside the order, the first (last) such control. Null when none is.
    Control* tab_stop(const Control* from, bool forward) const;

    // What a screen reader says for a control: its own name where the caption
    // is not enough (a scroll bar has none; several buttons share one), and a
    // description that tells it apart.
    void set_spoken(const Control& c, std::string name, std::string description);
    // The same with a name that changes as the control moves ("Cue ball: 25% across ...").
    void set_spoken_live(const Control& c, std::function<std::string()> name, std::string description);
    // The control's spoken name: the one given, else its caption without the spaces around it.
    std::string spoken_name(const Control& c) const;
    std::string spoken_description(const Control& c) const;
    void set_spoken_value(const ScrollBar& s, SpokenValue v);
    // The scroll bar's value in the player's terms, or null where none is given.
    const SpokenValue* spoken_value(const Control& c) const;
    // What the value says: "90.0 degrees", "50%", then its note.
    std::string spoken_value_text(const ScrollBar& s) const;

    // The things a screen reader finds besides the controls, in order.
    void add_spoken_thing(SpokenThing t) { things_.push_back(std::move(t)); }
    const std::vector<SpokenThing>& spoken_things() const { return things_; }
    // Tells the binding that the spoken things may have moved.
    void speech_changed() { if (observer) observer->speech_changed(); }

    // Painting on the surface. It is not retained: a repaint removes it.
    void set_fill(Rgb fill) { fill_ = fill; }
    void circle(double x, double y, double radius, Rgb outline);
    void repaint(const RectF& area);
    void clear_painting();
    // Circles painted since the last clear that no repaint has touched since,
    // nor a later circle covered, in the order they were painted.
    const std::vector<Circle>& intact_circles() const;
    std::uint64_t circles_painted() const { return circles_painted_; }
    std::uint64_t repaints() const { return repaints_; }
    // The painted circles filed by the grid cell of their centre.
    using Cells = std::unordered_map<std::int64_t, std::vector<PaintedCircle>>;
    // Every painted circle that may still show some pixel within `area`
    // (twips): intact ones and the remains of cut ones, in painting order.
    // A repaint counts as reaching `kRepaintReach` pixels beyond its area.
    // `before`, if given, holds cells as they were, to be read instead of theirs now.
    void painted_in(const RectF& area, std::vector<const PaintedCircle*>& out, const Cells* before = nullptr) const;
    static constexpr double kRepaintReach = 4;
    // A circle covers an earlier one lying this many pixels inside its edge:
    // more than the one-pixel pen and the rounding reach at any density.
    static constexpr double kCoverMargin = 2;
    // Whether painting is kept at all. A window nobody looks at (the simulator)
    // keeps none: circles and repaints are only counted and heard.
    void set_keep_painting(bool keep) { keep_painting_ = keep; }

    // Keyboard focus, only on a shown and enabled widget or a picture the keys move.
    Control* focus() const { return focus_; }
    void set_focus(Control& c);
    // The player moved the focus: a click, or a key (`by_key`: Tab, an arrow).
    // An option button hears of a click's focus; one that the keys reach is
    // only focused, chosen by Space or Enter.
    void user_focus(Control& c, bool by_key = false);
    // An arrow key on a control: on an option button it moves the focus to
    // the other button of its group. False when the key does nothing here.
    bool user_arrow(Control& c);
    // The player pressed a key anywhere in the window; true when the game used it up.
    bool user_key();
    std::function<bool()> on_key;
    // An arrow key on a picture that has the keyboard (see Image::on_step).
    void user_step(Image& picture, int dx, int dy, bool large);

    // The player used a control: clicked it, changed a slider, stepped or dropped a picture.
    std::function<void(Control&)> on_use;
    void used(Control& c) {
        if (on_use) on_use(c);
    }

    // A dragged control released at (x, y): the window's drop handler runs
    // unless a control with a surface of its own lies under the point.
    void user_drop(Control& dragged, double x, double y);
    Control* surface_control_at(double x, double y) const;
    std::function<void(Control& dragged, double x, double y)> on_drag_drop;

    // The mouse moved over the window's own surface.
    void user_mouse_move(double x, double y);
    std::function<void(double x, double y)> on_mouse_move;

    // A key no control took (`key` its lower-case letter, or 0 for any
    // other key), or a click on the window's own surface (0).
    void user_key_or_click(char key = 0);
    std::function<void(char key)> on_key_or_click;

    // Timers tick one at a time: a tick waits while any handler runs.
    bool busy() const { return depth_ > 0; }
    struct Dispatch {
        explicit Dispatch(Window& w) : w(w) { ++w.depth_; }
        ~Dispatch() {
            if (--w.depth_ == 0) w.settle();
        }
        Window& w;
    };

    // Virtual time in milliseconds, for stepping timers without an event loop.
    std::int64_t now() const { return now_; }
    // Runs the next due tick of the enabled timers that are not held; false when none is.
    bool step_timers();

    WindowObserver* observer = nullptr;
    // Tells the binding that a control's properties changed.
    void notify(Control& c) { if (observer) observer->control_changed(c); }
    // Records where the focus went without raising anything.
    void note_focus(Control* c) { focus_ = c; }

private:
    friend class Control;
    friend class Timer;
    void add(Control* c) { controls_.push_back(c); }
    void add(Timer* t) { timers_.push_back(t); }

    struct Spoken {
        const Control* control;
        std::string name;  // empty: the caption
        std::function<std::string()> live;  // asked each time, where set
        std::string description;
    };
    const Spoken* spoken(const Control& c) const;
    // Tells the observer of the circles painted since the handler began (or
    // the last repaint) whose boxes show something else than they did then.
    void settle();
    // Keeps a cell as it was when the handler began, before its first change.
    void keep_before(std::int64_t key);

    double twips_per_pixel_;
    double width_ = 0, height_ = 0;
    std::vector<Control*> tab_order_;
    std::vector<Spoken> spoken_;
    std::vector<std::pair<const Control*, SpokenValue>> values_;
    std::vector<SpokenThing> things_;
    std::vector<Control*> controls_;
    std::vector<Control*> graphics_;
    std::vector<Timer*> timers_;
    // The painted circles that still show, filed by the grid cell of their
    // centre, so that a repaint or a paint looks only at the cells near it
    // however many trail rings lie elsewhere.
    Cells cells_;
    // Within a handler: the circles painted and not yet told, and the cells
    // they changed as those were before.
    std::vector<Circle> untold_;
    Cells before_;
    double widest_ = 0;  // the largest radius filed since the last clear
    bool keep_painting_ = true;
    mutable std::vector<Circle> intact_;  // the ordered list, made when asked for
    mutable bool intact_stale_ = false;
    Rgb fill_;
    Control* focus_ = nullptr;
    int depth_ = 0;
    std::int64_t now_ = 0;
    std::uint64_t circles_painted_ = 0, repaints_ = 0;
};

}  // namespace qm
