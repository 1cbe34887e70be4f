/*
 * Shows the window model with Qt and carries the player's input back to it. Graphic elements are
 * drawn on one shared surface, while the other controls get a child widget each, found through a
 * pair of maps. Model changes arrive as observer calls, which copy state into a widget or redraw
 * part of the surface and queue an update for paintEvent. Widget signals, focus and mouse events
 * go the other way into the model. The applying_ depth is shared by both directions, so a change
 * made by the model is not taken for the player's input.
 */
#include "ui/qt/pool_view.h"

#include <cmath>
#include <iterator>

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include "ui/qt/picture_keys.h"

namespace qm {
namespace {

const QColor kFormBack(240, 240, 240);

QColor colour(Rgb c) { return QColor(c.r, c.g, c.b); }

QString text(const std::string& s) { return QString::fromStdString(s); }

// What a graphic element looks like apart from its place: when it changes
// while the element is shown, its area is drawn again.
std::string look(const Control& c) {
    // The separators keep 1,23 and 12,3 apart, so two different colours cannot give the same text.
    auto rgb = [](Rgb v) { return std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b) + ";"; };
    switch (c.kind()) {
        case Kind::Shape: {
            const auto& s = static_cast<const Shape&>(c);
            return std::to_string(int(s.shape)) + (s.filled ? "f" : "-") + rgb(s.fill_colour) + (s.bordered ? "b" : "-") +
                   rgb(s.border_colour) + std::to_string(s.border_width);
        }
        case Kind::Line: {
            const auto& l = static_cast<const Line&>(c);
            return rgb(l.colour) + std::to_string(l.pen_width) + (l.xor_mode ? "x" : "-");
        }
        case Kind::Label: {
            const auto& l = static_cast<const Label&>(c);
            return l.caption + "|" + l.font + "|" + std::to_string(l.points) + (l.bold ? "b" : "-") +
                   (l.align == Align::Centre ? "c" : "l") + rgb(l.fore) + rgb(l.back) + (l.transparent ? "t" : "-") +
                   (l.bordered ? "f" : "-");
        }
        // An image's picture is fixed at construction, so its look has nothing that could change.
        default: return {};
    }
}

// What a screen reader hears for the controls whose caption is not enough:
// the scroll bars have none, and several buttons share one.
struct Spoken {
    const char* control;
    const char* name;  // null: the caption
    const char* description;
};
constexpr Spoken kSpoken[] = {
    {"qline", "Shot direction", "The direction of the cue ball's shot"},
    {"strength", "Shot strength", "How hard the cue ball is struck"},
    {"pocket_maker", "Pocket size", "The width of the pockets' mouths"},
    {"ball_maker", "Ball size", "The size of the balls"},
    {"pocket_default", nullptr, "Restore the default pocket size"},
    {"pocket_maker_ok", nullptr, "Close the pocket size panel"},
    {"ball_default", nullptr, "Restore the default ball size"},
    {"ball_maker_ok", nullptr, "Close the ball size panel"},
    {"Option1", nullptr, "Ball trails on"},
    {"Option2", nullptr, "Ball trails off"},
    {"about_ok", nullptr, "Close the About panel"},
    {"OK", nullptr, "Close the shot help"},
};

// The trimmed caption is the name unless the table gives one. Both texts are set only when they
// differ, so an unrelated sync does not announce them again.
void speak(QWidget* w, const Control& c, const std::string& caption) {
    QString name = text(caption).trimmed(), description;
    for (const Spoken& s : kSpoken)
        if (std::string(s.control) == c.name()) {
            if (s.name) name = s.name;
            description = s.description;
        }
    if (w->accessibleName() != name) w->setAccessibleName(name);
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

bool enter_key(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Mirrors the model into a widget without its signals echoing back.
struct Applying {
    // A depth instead of a flag, so that an inner scope ending does not clear the mark of an outer
    // one.
    explicit Applying(int& depth) : depth(depth) { ++depth; }
    ~Applying() { --depth; }
    int& depth;
};

}  // namespace

// Taking off 1e-9 before rounding up absorbs division noise: 800.0000000001 pixels gives 800,
// while a true part pixel such as 800.4 still gives 801.
PoolView::PoolView(Pool& pool, double dpi)
    : pool_(pool),
      surface_(pool.window, artwork_,
               QSize(static_cast<int>(std::ceil(pool.screen_width / pool.window.twips_per_pixel() - 1e-9)),
                     static_cast<int>(std::ceil(pool.screen_height / pool.window.twips_per_pixel() - 1e-9))),
               dpi) {
    setWindowTitle(text(pool.window.title));
    // Keeps Qt from erasing the background before a paint, which paintEvent relies on when it only
    // adds the queued drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    for (Control* c : pool.window.controls()) {
        if (c->graphic())
            looks_[c] = look(*c);
        else
            create_widget(*c);
    }
    // Tab runs along the top bar, each panel right after the button that opens
    // it, then the buttons that start a game, then the shot bar left to right.
    // Hidden and disabled controls are passed over.
    const Control* tab_order[] = {
        &pool.pocket_size, &pool.pocket_maker, &pool.pocket_default, &pool.pocket_maker_ok,
        &pool.ball_size,   &pool.ball_maker,   &pool.ball_default,   &pool.ball_maker_ok,
        &pool.trail,       &pool.Option1,      &pool.Option2,        &pool.about,
        &pool.about_ok,    &pool.selfplaymode, &pool.quit,           &pool.play,
        &pool.replay,      &pool.selfplay,     &pool.help,           &pool.OK,
        &pool.restart,     &pool.mulligan,     &pool.change_target,  &pool.qline,
        &pool.strength,    &pool.shoot};
    for (std::size_t i = 1; i < std::size(tab_order); ++i)
        setTabOrder(widget_for(*tab_order[i - 1]), widget_for(*tab_order[i]));
    // Must follow the loop, whose link from change_target to qline would otherwise push the two
    // proxies out from between them.
    keys_ = new PictureKeys(*this, pool, widget_for(pool.change_target), widget_for(pool.qline));
    setWindowIcon(draw_window_icon());
    for (Timer* t : pool.window.timers()) {
        auto* q = new QTimer(this);
        q->setTimerType(Qt::PreciseTimer);
        q->setInterval(t->interval());
        connect(q, &QTimer::timeout, this, [t] { t->tick(); });
        timers_[t] = q;
        if (t->enabled()) q->start();
    }
    // Attached last, so notices from the model find the widgets and timers already in place.
    pool.window.observer = this;
}

PoolView::~PoolView() {
    if (pool_.window.observer == this) pool_.window.observer = nullptr;
    // The override cursor belongs to the whole application and would outlast a view destroyed in
    // mid-drag.
    if (dragged_) QGuiApplication::restoreOverrideCursor();
    // The widgets go before the style they use.
    for (auto& [control, widget] : widgets_) delete widget;
}

void PoolView::open(const QRect& screen_geometry) {
    setGeometry(screen_geometry);
    showMaximized();
}

QWidget* PoolView::widget_for(const Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

QTimer* PoolView::timer_for(const Timer& t) const {
    auto it = timers_.find(&t);
    return it == timers_.end() ? nullptr : it->second;
}

const Control* PoolView::control_for(const QWidget* w) const {
    auto it = controls_.find(w);
    return it == controls_.end() ? nullptr : it->second;
}

// The handlers hold references to the model's controls, so those must outlive the widgets. A kind
// without a case, such as Grid, gets no widget, and widget_for then returns null for it.
void PoolView::create_widget(Control& c) {
    QWidget* w = nullptr;
    switch (c.kind()) {
        case Kind::Button: {
            auto& b = static_cast<Button&>(c);
            auto* q = new QPushButton(this);
            q->setAutoDefault(false);
            connect(q, &QPushButton::clicked, this, [this, &b] {
                if (applying_) return;
                b.click();
            });
            w = q;
            break;
        }
        case Kind::ScrollBar: {
            auto& s = static_cast<ScrollBar&>(c);
            auto* q = new QScrollBar(Qt::Horizontal, this);
            q->setStyle(&style_);
            q->setFocusPolicy(Qt::StrongFocus);  // the size panels put the focus on their slider
            q->setInvertedControls(false);       // the right arrow key raises the value
            connect(q, &QAbstractSlider::actionTriggered, this, [this, &s, q](int action) {
                if (applying_) return;
                // At this signal Qt has moved the slider position but not yet the value, so
                // value() would still give the old one.
                const int v = q->sliderPosition();
                // A mouse wheel also comes as SliderMove but with the slider up, so it commits at
                // once, while a thumb drag waits for the release.
                if (action == QAbstractSlider::SliderMove && q->isSliderDown())
                    s.user_drag(v);
                else
                    s.user_set(v);
                // The model may hold another value (a hidden or disabled bar ignores input).
                sync_widget(s);
            });
            connect(q, &QAbstractSlider::sliderReleased, this, [this, &s] {
                if (applying_) return;
                s.user_release();
                sync_widget(s);
            });
            w = q;
            break;
        }
        case Kind::Option: {
            auto& o = static_cast<OptionButton&>(c);
            auto* q = new QRadioButton(this);
            q->setAutoExclusive(false);  // the model keeps the group
            q->setAutoFillBackground(true);
            connect(q, &QRadioButton::clicked, this, [this, &o] {
                if (applying_) return;
                o.click();
                // Clicking a selected radio button makes Qt uncheck it, as it is not exclusive,
                // while the model keeps it selected and sends no notice; this puts the mark back.
                sync_widget(o);
            });
            w = q;
            break;
        }
        case Kind::Picture: {
            auto* q = new QLabel(this);
            q->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            const Picture picture = static_cast<PictureBox&>(c).picture();
            q->setAccessibleName(picture_name(picture));
            q->setAccessibleDescription(picture_text(picture));
            q->setAttribute(Qt::WA_NoMousePropagation);  // a press on it reaches nothing behind
            w = q;
            break;
        }
        default: return;
    }
    // Children stack in the order they are created: a later widget stands in front.
    w->installEventFilter(this);
    widgets_[&c] = w;
    controls_[w] = &c;
    sync_widget(c);
}

void PoolView::sync_widget(Control& c) {
    QWidget* w = widget_for(c);
    if (!w) return;
    // Hiding or disabling a focused widget makes Qt move the focus at once; the raised depth lets
    // eventFilter tell that from the player's own move.
    Applying a(applying_);
    // isHidden() tells the widget's own setting, whereas isVisible() is false as long as the view
    // itself is not shown.
    const bool was_shown = !w->isHidden();
    const QRect was = w->geometry();
    const QSignalBlocker block(w);
    const QRect r = surface_.pixels(c.rect());
    if (w->geometry() != r) w->setGeometry(r);
    switch (c.kind()) {
        case Kind::Button: {
            auto& b = static_cast<Button&>(c);
            auto* q = static_cast<QPushButton*>(w);
            q->setText(text(b.caption));
            speak(q, b, b.caption);
            q->setFont(interface_font(b.points, b.bold));
            // Starting from the application's palette drops an earlier colour when has_back has
            // been turned off.
            QPalette pal = QApplication::palette(q);
            if (b.has_back) pal.setColor(QPalette::Button, colour(b.back));
            q->setPalette(pal);
            break;
        }
        case Kind::ScrollBar: {
            auto& s = static_cast<ScrollBar&>(c);
            auto* q = static_cast<QScrollBar*>(w);
            speak(q, s, {});
            // The range goes first because Qt clamps the value to it: with an old range of 0 to
            // 10, a value of 30 would end as 10.
            q->setRange(s.min(), s.max());
            q->setSingleStep(s.small_step());
            q->setPageStep(s.large_step());
            // After input the model refused, the slider position has moved while the value has
            // not, so both are compared and setValue brings them back together.
            if (q->value() != s.value() || q->sliderPosition() != s.value()) q->setValue(s.value());
            break;
        }
        case Kind::Option: {
            auto& o = static_cast<OptionButton&>(c);
            auto* q = static_cast<QRadioButton*>(w);
            q->setText(text(o.caption));
            speak(q, o, o.caption);
            q->setFont(interface_font(8.25, true));
            q->setChecked(o.selected());
            break;
        }
        case Kind::Picture: {
            // Drawn the first time it is shown.
            auto* q = static_cast<QLabel*>(w);
            if (c.visible() && q->pixmap().isNull())
                q->setPixmap(QPixmap::fromImage(artwork_.picture(static_cast<PictureBox&>(c).picture())));
            break;
        }
        default: break;
    }
    w->setEnabled(c.enabled());
    w->setVisible(c.visible());
    // A widget that goes away or moves uncovers the surface beneath it.
    if (was_shown && (w->isHidden() || w->geometry() != was)) {
        surface_.restore(was);
        update(was);
    }
}

void PoolView::look_changed(Control& c) {
    std::string now = look(c);
    std::string& before = looks_[&c];
    if (now == before) return;
    // Stored even for a hidden element, whose area is repainted in any case when it is shown.
    before = std::move(now);
    if (!c.visible()) return;
    const QRect r = surface_.extent_pixels(c).adjusted(-1, -1, 1, 1);
    surface_.redraw(r);
    update(r);
}

void PoolView::control_changed(Control& c) {
    // The changed control may be the cue ball or the dot, whose keyboard stop has to follow its
    // place and visibility.
    if (keys_) keys_->sync();
    if (c.graphic())
        look_changed(c);
    else
        sync_widget(c);
}

void PoolView::repainted(const RectF& area) {
    const QRect r = surface_.repaint_pixels(area);
    surface_.redraw(r);
    update(r);
}

void PoolView::circle_painted(const Circle& c) {
    const QRect r = surface_.circle(c);
    if (!r.isEmpty()) update(r);
}

void PoolView::cleared() {
    surface_.redraw(surface_.rect());
    update();
}

void PoolView::focus_changed(Control* c) {
    if (!c) return;
    if (QWidget* w = widget_for(*c)) {
        // setFocus can reach eventFilter before it returns, and the raised depth makes that count
        // as the game's move.
        Applying a(applying_);
        w->setFocus(Qt::OtherFocusReason);
    }
}

void PoolView::timer_changed(Timer& t) {
    QTimer* q = timer_for(t);
    if (!q) return;
    q->setInterval(t.interval());
    // start() on a running timer begins its wait afresh, so a notice for an enabled timer puts off
    // the next tick by a full interval.
    if (t.enabled())
        q->start();
    else
        q->stop();
}

void PoolView::paintEvent(QPaintEvent* e) {
    QPainter g(this);
    QBackingStore* store = backingStore();
    if (store && g.paintEngine()->paintDevice() == store->paintDevice()) {
        // The backing store keeps what it shows: only the queued drawing goes on.
        surface_.play(g);
        played_ = true;
    } else {
        // Another device (a screenshot) starts blank: draw all of it.
        surface_.render(g, e->region());
    }
    // The surface is as large as the screen size given at the start; a view that reaches beyond it
    // gets the plain background there.
    for (const QRect& r : e->region() - QRegion(surface_.rect())) g.fillRect(r, kFormBack);
}

void PoolView::resizeEvent(QResizeEvent* e) {
    // A new backing store holds nothing yet.
    if (played_) surface_.rebuild(surface_.rect());
    QWidget::resizeEvent(e);
}

bool PoolView::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && enter_key(static_cast<QKeyEvent*>(e))) {
        // Enter presses the focused button as Space does; the widgets heed only Space.
        auto* b = qobject_cast<QAbstractButton*>(watched);
        // Limits this to the model's buttons, radio buttons included. Holding Enter down clicks
        // once, since repeats are swallowed without a click.
        if (b && controls_.count(b)) {
            if (!static_cast<QKeyEvent*>(e)->isAutoRepeat()) b->click();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        auto it = controls_.find(static_cast<QWidget*>(watched));
        if (it != controls_.end()) {
            Control& c = *it->second;
            if (applying_ || pool_.window.busy()) {
                // The focus moved because the game showed, hid or focused something.
                if (c.visible() && c.enabled()) pool_.window.note_focus(&c);
            } else {
                pool_.window.user_focus(c);
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Searches from front to back and stops at the first visible image or label under the point, so a
// label or a fixed image in front blocks a drag of the ball behind it. Shapes and lines let the
// point through.
Image* PoolView::draggable_image_at(double x, double y) const {
    const auto& g = pool_.window.graphics();
    for (auto it = g.rbegin(); it != g.rend(); ++it) {
        Control* c = *it;
        if (!c->visible() || !c->has_surface()) continue;
        if (!surface_.extent_pixels(*c).contains(static_cast<int>(x), static_cast<int>(y))) continue;
        if (c->kind() != Kind::Image) return nullptr;
        auto* img = static_cast<Image*>(c);
        return img->draggable ? img : nullptr;
    }
    return nullptr;
}

void PoolView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || dragged_) return;
    const QPointF p = e->position();
    // Rounding down gives the pixel under the pointer on both sides of zero: -0.5 becomes -1,
    // where a plain cast would give 0, a pixel inside.
    Image* img = draggable_image_at(std::floor(p.x()), std::floor(p.y()));
    if (!img) return;
    dragged_ = img;
    // Qt stacks override cursors, so this call is matched by one restore, in end_drag or the
    // destructor.
    QGuiApplication::setOverrideCursor(artwork_.drag_cursor(img->picture()));
}

void PoolView::mouseMoveEvent(QMouseEvent* e) {
    if (dragged_) return;  // a drag shows only its cursor until the drop
    const QPointF p = e->position();
    pool_.window.user_mouse_move(twips(std::floor(p.x())), twips(std::floor(p.y())));
}

void PoolView::end_drag() {
    if (!dragged_) return;
    dragged_ = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

void PoolView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragged_) return;
    // Kept because end_drag clears dragged_. The drag ends before the bounds test and the drop, so
    // a release outside also restores the cursor.
    Image* img = dragged_;
    end_drag();
    const QPointF p = e->position();
    // Released outside the window: no drop at all.
    if (!rect().contains(p.toPoint())) return;
    pool_.window.user_drop(*img, twips(std::floor(p.x())), twips(std::floor(p.y())));
}

}  // namespace qm
