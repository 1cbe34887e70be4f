/*
 * Gives a screen reader objects for what the view merely paints, and keeps their names, places and
 * visibility in step with the model. The constructor makes a hidden widget for each announced
 * label and one status line; things_changed adds a widget for each spoken thing as the model names
 * it. Later changes come in through label_changed, things_changed and refit, which copy the
 * model's state into those widgets. The factory turns widgets into interfaces, and for sliders
 * control also runs the other way, from the reader through user_set to the game.
 */
#include "qt/speech.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/window.h"

namespace qm {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// An invisible object for a screen reader: it draws nothing and lets the mouse through.
class SpokenPart : public QWidget {
public:
    SpokenPart(QWidget* parent, QAccessible::Role role, const char* name) : QWidget(parent), role(role) {
        setObjectName(QString::fromUtf8(name));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    // Public because Speech::accessible reads it when Qt asks for this widget's interface.
    const QAccessible::Role role;
};

// Where a thing off the screen stands: a point just outside the window, so that it stays in the tree.
const QRect kNowhere(-4, -4, 1, 1);

}  // namespace

void Speech::install() { QAccessible::installFactory(&Speech::accessible); }

namespace {

// The sliders in the player's terms: the value in degrees or percent, and a
// value or an action set through it is the player's change, as a key's is.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(ModelScrollBar* bar) : QAccessibleWidget(bar, QAccessible::Slider), bar_(bar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters: the value interface is the second base, so its address differs from
        // the object's own, and Qt turns the returned void pointer straight back into that type.
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return text_of(bar_->window.spoken_value_text(bar_->model));
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override {
        const SpokenValue* v = spoken();
        return v ? v->value(bar_->model.value()) : double(bar_->model.value());
    }
    void setCurrentValue(const QVariant& value) override {
        const SpokenValue* v = spoken();
        const double wanted = value.toDouble();
        // Without a spoken value the number is taken as the model's own and cut towards zero, so
        // 7.9 sets 7.
        bar_->user_set(v ? v->position(wanted) : static_cast<int>(wanted));
    }
    QVariant maximumValue() const override { return spoken() ? spoken()->max : double(bar_->model.max()); }
    QVariant minimumValue() const override { return spoken() ? spoken()->min : double(bar_->model.min()); }
    // The step is a function that may be unset, so it is tested before the call; 1 serves when
    // there is no spoken value or no step.
    QVariant minimumStepSize() const override { return spoken() && spoken()->step ? spoken()->step() : 1.0; }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override {
        const ScrollBar& s = bar_->model;
        if (name == increaseAction())
            bar_->user_set(s.value() + s.small_step());
        else if (name == decreaseAction())
            bar_->user_set(s.value() - s.small_step());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    static QString text_of(const std::string& s) { return QString::fromStdString(s); }
    const SpokenValue* spoken() const { return bar_->window.spoken_value(bar_->model); }
    ModelScrollBar* bar_;
};

}  // namespace

Speech::Speech(QWidget& view, Window& window, ToView to_view)
    : QObject(&view), view_(view), to_view_(std::move(to_view)), window_(window) {
    for (Control* c : window.controls()) {
        if (c->kind() != Kind::Label || !static_cast<Label*>(c)->announced) continue;
        auto* w = new SpokenPart(&view, QAccessible::StaticText, c->name());
        w->lower();
        // Hidden counts as not yet said, so the label_changed calls at the end of the constructor
        // announce a message that is already showing.
        w->hide();
        messages_[c] = w;
    }
    // Must exist before the updates below: things_changed stacks its widgets under it and
    // label_changed speaks through it.
    status_ = new SpokenPart(&view, QAccessible::StatusBar, "status");
    status_->setGeometry(kNowhere);
    status_->lower();
    things_changed();
    for (const auto& [c, w] : messages_) label_changed(*static_cast<const Label*>(c));
}

QWidget* Speech::stand_in(const Control& c) const {
    const auto it = messages_.find(&c);
    return it != messages_.end() ? it->second : nullptr;
}

void Speech::things_changed() {
    const auto& things = window_.spoken_things();
    // The game names its things once its handlers are wired, which may be after the window is built.
    while (things_.size() < things.size()) {
        auto* w = new SpokenPart(&view_, QAccessible::Graphic, "ball");
        w->stackUnder(status_);
        w->show();
        things_.push_back(w);
    }
    for (std::size_t i = 0; i < things.size(); ++i) {
        QWidget* w = things_[i];
        const QString name = text(things[i].name());
        if (w->accessibleName() != name) w->setAccessibleName(name);
        const RectF at = things[i].place();
        const QRect r = at.width > 0 ? to_view_(at) : kNowhere;
        if (w->geometry() != r) w->setGeometry(r);
    }
}

void Speech::label_changed(const Label& l) {
    QWidget* w = stand_in(l);
    if (!w) return;
    const QString name = text(window_.spoken_name(l));
    // Worked out before the widget is touched, since it compares the label with what the widget
    // last held. isHidden is true only for a widget that was itself hidden, so a view not yet on
    // the screen does not make each update count as an appearance.
    const bool appears = l.visible() && !name.isEmpty() && (w->isHidden() || w->accessibleName() != name);
    const QRect r = to_view_(l.rect());
    if (w->geometry() != r) w->setGeometry(r);
    const QString description = text(window_.spoken_description(l));
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
    if (w->accessibleName() != name) w->setAccessibleName(name);
    w->setVisible(l.visible());
    if (appears && !l.read_quietly) say(status_, name);
}

void Speech::refit() {
    // When only the fit changed, names and visibility match what the widgets hold, so the
    // rectangles move and no message is said a second time.
    for (const auto& [c, w] : messages_) label_changed(*static_cast<const Label*>(c));
    things_changed();
}

void Speech::say(QWidget* w, const QString& name) {
    // The same words again are news too: the name changes twice, and the second change is what is heard.
    if (w->accessibleName() == name) w->setAccessibleName(QString());
    w->setAccessibleName(name);
}

QAccessibleInterface* Speech::accessible(const QString&, QObject* object) {
    if (auto* part = dynamic_cast<SpokenPart*>(object)) return new QAccessibleWidget(part, part->role);
    if (auto* bar = dynamic_cast<ModelScrollBar*>(object)) return new SliderAccessible(bar);
    if (object->isWidgetType() && object->objectName() == QLatin1String(kViewName))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Null leaves the object to Qt's other factories and its built-in interfaces.
    return nullptr;
}

}  // namespace qm
