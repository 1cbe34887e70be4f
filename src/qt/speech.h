// What a screen reader finds beyond the buttons: the balls, each an invisible
// object named by the model with where it stands; the messages, each shown
// while its label shows and said again through a status line when it appears;
// the window as a frame; the sliders' values in the player's terms, set as
// the keys set them. It mirrors the model and decides nothing.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QObject>
#include <QScrollBar>

class QAccessibleInterface;
class QRect;
class QWidget;

namespace qm {

class Control;
class Label;
struct RectF;
class ScrollBar;
class Window;

// A scroll bar that knows its model, so that what a screen reader sets reaches the game as a key would.
class ModelScrollBar : public QScrollBar {
public:
    ModelScrollBar(QWidget* parent, Window& window, ScrollBar& model, std::function<void(int)> user_set)
        : QScrollBar(Qt::Horizontal, parent), window(window), model(model), user_set(std::move(user_set)) {}
    Window& window;
    ScrollBar& model;
    std::function<void(int)> user_set;  // the player's change, then the widget follows the model
};

class Speech : public QObject {
public:
    // The window's rectangle, in the view's pixels, of a rectangle in twips.
    using ToView = std::function<QRect(const RectF&)>;
    // The object name by which the accessibility factory knows the game's
    // window; the window takes it before anything may ask for its interface.
    static constexpr const char* kViewName = "quillmere-table";
    // Speaks for `view`, the game's window, and the model it shows.
    Speech(QWidget& view, Window& window, ToView to_view);
    // The balls' names and places, after the model said they may have changed.
    void things_changed();
    // A message label shown, hidden, moved or given a new caption.
    void label_changed(const Label& l);
    // Places every stand-in again after the window's fit changed.
    void refit();

    QWidget* stand_in(const Control& c) const;
    const std::vector<QWidget*>& things() const { return things_; }
    // The line that says each message as it appears.
    QWidget* status() const { return status_; }

    // Qt's hook for the interfaces above, asked for every object; installed
    // before the first widget is made, since Qt keeps an interface once made.
    static QAccessibleInterface* accessible(const QString& class_name, QObject* object);
    static void install();

private:
    void say(QWidget* w, const QString& name);

    QWidget& view_;
    ToView to_view_;
    Window& window_;
    std::vector<QWidget*> things_;
    std::map<const Control*, QWidget*> messages_;
    QWidget* status_ = nullptr;
};

}  // namespace qm
