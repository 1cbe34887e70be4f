// The retained controls of the game window, as a toolkit-neutral model: every
// control has a place, a size, visibility and its own fixed properties. The
// toolkit binding renders this model and forwards the player's input to it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/geometry.h"
#include "ui/pictures.h"

namespace qm {

class Window;

enum class Kind {
    Shape, Line, Image, Label,        // graphic elements: drawn on the window, behind widgets
    Picture, Button, ScrollBar, Option, Check,  // widgets: always in front of graphic elements
    Grid
};

class Control {
public:
    Control(Window& window, const char* name, Kind kind);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const char* name() const { return name_; }
    Kind kind() const { return kind_; }
    Window& window() const { return window_; }
    // Shapes, lines, images and labels are painted on the window's surface in stacking order.
    bool graphic() const { return kind_ <= Kind::Label; }
    // A drop released over a control with a surface of its own is not the window's drop.
    bool has_surface() const { return kind_ != Kind::Shape && kind_ != Kind::Line; }
    bool focusable() const { return kind_ >= Kind::Button; }

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    virtual RectF rect() const { return {left_, top_, width_, height_}; }

    void set_left(double v) { move(v, top_, width_, height_); }
    void set_top(double v) { move(left_, v, width_, height_); }
    void set_width(double v) { move(left_, top_, v, height_); }
    void set_height(double v) { move(left_, top_, width_, v); }
    void move(double left, double top) { move(left, top, width_, height_); }
    void move(double left, double top, double width, double height);

    bool visible() const { return visible_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    bool enabled() const { return enabled_; }
    void set_enabled(bool v);
    void enable() { set_enabled(true); }
    void disable() { set_enabled(false); }

    // Back-to-front index among graphic elements; -1 for widgets.
    int stack() const { return stack_; }

protected:
    // Runs a change and applies the repaint rule: a graphic element that was
    // or is shown repaints the rectangles it covered and covers.
    template <class F>
    void change(F&& f) {
        const RectF old = extent();
        const bool was = visible_;
        f();
        changed(old, was);
    }
    // The area the element's pixels may cover (a thick line reaches past its end points).
    virtual RectF extent() const { return rect(); }

private:
    void changed(const RectF& old, bool was_visible);
    friend class Window;

    Window& window_;
    const char* name_;
    Kind kind_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    int stack_ = -1;
};

// Shows, or hides, each of several controls in the order given.
inline void show_all(std::initializer_list<Control*> cs) {
    for (Control* c : cs) c->show();
}
inline void hide_all(std::initializer_list<Control*> cs) {
    for (Control* c : cs) c->hide();
}

enum class ShapeKind { Rectangle, Oval, Circle };

class Shape : public Control {
public:
    Shape(Window& w, const char* name, ShapeKind shape) : Control(w, name, Kind::Shape), shape(shape) {}
    ShapeKind shape;
    bool filled = false;       // solid fill in fill_colour, else transparent inside
    Rgb fill_colour;
    bool bordered = true;      // a border of border_width pixels inside the rectangle
    Rgb border_colour;
    int border_width = 1;
};

class Line : public Control {
public:
    Line(Window& w, const char* name) : Control(w, name, Kind::Line) {}
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void set_points(double x1, double y1, double x2, double y2);
    RectF rect() const override { return span(x1_, y1_, x2_, y2_); }

    Rgb colour;
    int pen_width = 1;   // pixels
    bool xor_mode = false;  // each pixel becomes colour XOR what lies beneath

protected:
    RectF extent() const override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

class Image : public Control {
public:
    Image(Window& w, const char* name, Picture picture);
    Picture picture() const { return picture_; }
    bool draggable = false;
    // The arrow keys' step while the picture has the keyboard: (dx, dy) steps,
    // `large` with Shift or Ctrl. Set on the pictures a keyboard can move.
    std::function<void(int dx, int dy, bool large)> on_step;
    // A keyboard stop while it is shown and can be dragged.
    bool takes_keys() const { return on_step && draggable && visible(); }

private:
    Picture picture_;
};

enum class Align { Left, Centre };

class Label : public Control {
public:
    Label(Window& w, const char* name, std::string caption) : Control(w, name, Kind::Label), caption(std::move(caption)) {}
    std::string caption;
    std::string font = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    Align align = Align::Centre;
    Rgb fore{0, 0, 0};
    Rgb back{192, 192, 192};
    bool transparent = false;
    bool bordered = false;
    // A message: a screen reader says it when it shows, and again when its
    // caption changes while it shows.
    bool announced = false;
    // With `announced`: a screen reader finds it where it stands, but it is
    // not said as it changes (a figure that follows a slider the player hears).
    bool read_quietly = false;
    // A new caption, drawn again where it shows.
    void set_caption(std::string text);
};

// A framed picture that stands in front of the graphic elements.
class PictureBox : public Control {
public:
    PictureBox(Window& w, const char* name, Picture picture);
    Picture picture() const { return picture_; }

private:
    Picture picture_;
};

class Button : public Control {
public:
    Button(Window& w, const char* name, std::string caption) : Control(w, name, Kind::Button), caption(std::move(caption)) {}
    std::string caption;
    double points = 8.25;
    bool bold = true;
    bool has_back = false;  // a background colour of its own
    Rgb back;
    std::function<void()> on_click;

    // The player clicks: nothing happens on a hidden or disabled button.
    void click();
};

class ScrollBar : public Control {
public:
    ScrollBar(Window& w, const char* name) : Control(w, name, Kind::ScrollBar) {}

    int min() const { return min_; }
    int max() const { return max_; }
    int small_step() const { return small_; }
    int large_step() const { return large_; }
    int value() const { return value_; }
    bool dragging() const { return dragging_; }

    // Setting a range that excludes the value moves the value into it (a change).
    void set_range(int min, int max);
    void set_steps(int small, int large);
    // A committed change: raises on_change when the value differs; clamped to the range.
    void set_value(int v);

    // The player's input: a click on an arrow or the track, a thumb drag and its release.
    void user_set(int v);
    void user_drag(int v);
    void user_release();

    std::function<void()> on_change;  // every committed change of the value
    std::function<void()> on_scroll;  // every move of the thumb while it is dragged

private:
    int min_ = 0, max_ = 32767, small_ = 1, large_ = 1, value_ = 0;
    bool dragging_ = false;
    int value_at_grab_ = 0;
};

class OptionButton : public Control {
public:
    OptionButton(Window& w, const char* name, std::string caption) : Control(w, name, Kind::Option), caption(std::move(caption)) {}
    std::string caption;
    bool selected() const { return selected_; }
    // Selecting one clears the others of its group.
    void set_selected(bool v);
    // The next button of its group; the last one's partner is the first, so
    // a pair names each other and a longer group is a ring.
    OptionButton* partner = nullptr;

    std::function<void()> on_click;
    std::function<void()> on_got_focus;

    // The player clicks it, or moves the keyboard focus onto it.
    void click();
    void focus_in();

private:
    bool selected_ = false;
};

// A choice that is on or off by itself.
class CheckBox : public Control {
public:
    CheckBox(Window& w, const char* name, std::string caption) : Control(w, name, Kind::Check), caption(std::move(caption)) {}
    std::string caption;
    bool checked() const { return checked_; }
    void set_checked(bool v);
    std::function<void()> on_click;

    // The player clicks it, or presses Space on it: it turns over.
    void click();

private:
    bool checked_ = false;
};

// A table of text in rows and columns, one row current: the player moves
// through it with the arrows and picks a row with Enter or a click.
class Grid : public Control {
public:
    Grid(Window& w, const char* name, std::string caption) : Control(w, name, Kind::Grid), caption(std::move(caption)) {}
    std::string caption;  // the title above the table, and what a screen reader calls it
    const std::string& note() const { return note_; }
    // A line under the table: what the rows amount to, or why a pick failed.
    void set_note(std::string text);
    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    int current() const { return current_; }  // -1 when there are no rows
    // New contents; the current row stays where it is if it still exists, else the first.
    void set_rows(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows);
    // The player moves to a row (raises on_current when it differs) or picks one.
    void set_current(int row);
    void pick(int row);

    std::function<void(int row)> on_current;
    std::function<void(int row)> on_pick;

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    int current_ = -1;
    std::string note_;
};

}  // namespace qm
