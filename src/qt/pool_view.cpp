#include "qt/pool_view.h"

#include <cmath>
#include <iterator>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QButtonGroup>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QHeaderView>
#include <QTableWidget>
#include <QFrame>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <QTimer>

#include "qt/colour.h"
#include "qt/focus_mark.h"
#include "qt/picture_keys.h"
#include "qt/speech.h"
#include "state/colours.h"

namespace qm {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// What a graphic element looks like apart from its place: when it changes
// while the element is shown, its area is drawn again.
std::string look(const Control& c) {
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
        default: return {};
    }
}

void speak(QWidget* w, const Window& window, const Control& c) {
    const QString name = text(window.spoken_name(c)), description = text(window.spoken_description(c));
    if (w->accessibleName() != name) w->setAccessibleName(name);
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

// The smallest caption font, in points: still legible on any screen.
constexpr double kLegiblePoints = 6;

// An area of the surface cut into bands of at most 256 kB at device pixels,
// so a paint of the whole window never holds a window-sized image.
std::vector<QRect> pieces(const QRect& area, qreal dpr) {
    const int row_bytes = std::max(1, static_cast<int>(std::ceil(area.width() * dpr)) * 4);
    const int rows = std::max(1, static_cast<int>(256 * 1024 / row_bytes / dpr));
    std::vector<QRect> out;
    for (int y = area.top(); y <= area.bottom(); y += rows)
        out.push_back(QRect(area.left(), y, area.width(), std::min(rows, area.bottom() + 1 - y)));
    return out;
}

// The areas a paint draws: the region's rectangles, or its bounds where they are many.
std::vector<QRect> areas_to_draw(const QRegion& region) {
    if (region.rectCount() > 16) return {region.boundingRect()};
    return std::vector<QRect>(region.begin(), region.end());
}

// The grey, lightest first, that a caption reads in at a contrast of at
// least 4.5 : 1 on `back` (relative luminances, as the web's guidelines count them).
QColor readable_grey(const QColor& back) {
    const auto lum = [](const QColor& c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double b = lum(back);
    for (int g = 160; g > 0; g -= 4) {
        const QColor grey(g, g, g);
        if ((b + 0.05) / (lum(grey) + 0.05) >= 4.5) return grey;
    }
    return Qt::black;
}

bool enter_key(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Mirrors the model into a widget without its signals echoing back.
struct Applying {
    explicit Applying(int& depth) : depth(depth) { ++depth; }
    ~Applying() { --depth; }
    int& depth;
};

}  // namespace

PoolView::PoolView(Window& window, double dpi)
    : window_(window),
      surface_(window, artwork_,
               QSize(static_cast<int>(std::ceil(window.width() / window.twips_per_pixel() - 1e-9)),
                     static_cast<int>(std::ceil(window.height() / window.twips_per_pixel() - 1e-9))),
               dpi) {
    setObjectName(Speech::kViewName);
    Speech::install();
    setWindowTitle(text(window.title));
    setAccessibleName(text(window.title));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    for (Control* c : window.controls()) {
        if (c->graphic())
            looks_[c] = look(*c);
        else
            create_widget(*c);
    }
    // The pictures that the arrow keys move have stand-ins that take the focus.
    keys_ = new PictureKeys(*this, window, [this](const RectF& r) { return window_rect(r); });
    for (const Control* c : window.tab_order())
        if (QWidget* w = keys_->proxy_for(*c)) w->installEventFilter(this);  // Tab walks on from it
    // Qt's own focus chain follows the model's order too (the first Tab into the window).
    QWidget* before = nullptr;
    for (const Control* c : window.tab_order()) {
        QWidget* w = stop_widget(*c);
        if (!w) continue;
        if (before) setTabOrder(before, w);
        before = w;
    }
    speech_ = new Speech(*this, window, [this](const RectF& r) { return window_rect(r); });
    // The mark follows the keyboard onto this window's controls and their stand-ins.
    mark_ = new FocusMark(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        mark_->follow(now && control_for(now) ? now : nullptr);
    });
    setWindowIcon(draw_window_icon());
    for (Timer* t : window.timers()) {
        auto* q = new QTimer(this);
        q->setTimerType(Qt::PreciseTimer);
        q->setInterval(t->interval());
        connect(q, &QTimer::timeout, this, [t] { t->tick(); });
        timers_[t] = q;
        if (t->enabled() && !t->held()) q->start();
    }
    surface_.follow();
    frames_ = new QTimer(this);
    frames_->setTimerType(Qt::PreciseTimer);
    connect(frames_, &QTimer::timeout, this, [this] { glide_frame(); });
    window.observer = this;
}

PoolView::~PoolView() {
    // Closing the window moves the focus; the mark must not hear it from a
    // half-destroyed view.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (window_.observer == this) window_.observer = nullptr;
    if (dragged_) QGuiApplication::restoreOverrideCursor();
    // The widgets go before the style they use.
    for (auto& [control, widget] : widgets_) delete widget;
}

void PoolView::open(const QRect& screen_geometry) {
    setGeometry(screen_geometry);
    opening_ = true;
    showMaximized();  // the platform maps the window here; it paints from the event loop
    // Asks for the keyboard: on an X server with no window manager nobody
    // else gives it, and an inactive window shows no focus to play by.
    activateWindow();
    opening_ = false;
    fit_captions();
}

void PoolView::fit_captions() {
    measuring_ = true;
    for (Control* c : window_.controls())
        if (c->kind() == Kind::Button) sync_widget(*c);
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
    if (it != controls_.end()) return it->second;
    return keys_ ? keys_->picture_for(w) : nullptr;
}

QWidget* PoolView::stop_widget(const Control& c) const {
    if (QWidget* w = widget_for(c)) return w;
    return keys_ ? keys_->proxy_for(c) : nullptr;
}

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
            auto* q = new ModelScrollBar(this, window_, s, [this, &s](int v) {
                s.user_set(v);
                sync_widget(s);
            });
            q->setStyle(&style_);
            q->setFocusPolicy(Qt::StrongFocus);  // the size panels put the focus on their slider
            q->setInvertedControls(false);       // the right arrow key raises the value
            connect(q, &QAbstractSlider::actionTriggered, this, [this, &s, q](int action) {
                if (applying_) return;
                const int v = q->sliderPosition();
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
            // One of a group is chosen: a screen reader hears radio buttons.
            // The model keeps the group (the ring of partners); each ring is
            // a button group of its own, so choosing a sound leaves the
            // trails' choice as it is.
            QButtonGroup* group = nullptr;
            for (const OptionButton* m = o.partner; m && m != &o && !group; m = m->partner)
                if (auto it = widgets_.find(m); it != widgets_.end())
                    group = static_cast<QRadioButton*>(it->second)->group();
            if (!group) group = new QButtonGroup(this);
            q->setAutoExclusive(true);  // what makes it a radio button to a screen reader; the group decides
            group->addButton(q);
            q->setAutoFillBackground(true);
            connect(q, &QRadioButton::clicked, this, [this, &o] {
                if (applying_) return;
                o.click();
                sync_widget(o);
            });
            w = q;
            break;
        }
        case Kind::Check: {
            auto& b = static_cast<CheckBox&>(c);
            auto* q = new QCheckBox(this);
            q->setAutoFillBackground(true);
            connect(q, &QCheckBox::clicked, this, [this, &b] {
                if (applying_) return;
                b.click();
                sync_widget(b);  // the model may not have turned over (a hidden box)
            });
            w = q;
            break;
        }
        case Kind::Grid: {
            // A panel of its own: the title, the table, and the note beneath,
            // all in front of the table's painting.
            auto& g = static_cast<Grid&>(c);
            auto* box = new QFrame(this);
            box->setFrameShape(QFrame::Box);
            box->setAutoFillBackground(true);
            auto* lines = new QVBoxLayout(box);
            auto* title = new QLabel(box);
            title->setObjectName("title");
            auto* q = new QTableWidget(box);
            auto* note = new QLabel(box);
            note->setObjectName("note");
            note->setWordWrap(true);
            lines->addWidget(title);
            lines->addWidget(q, 1);
            lines->addWidget(note);
            box->setFocusProxy(q);
            q->setSelectionBehavior(QAbstractItemView::SelectRows);
            q->setSelectionMode(QAbstractItemView::SingleSelection);
            q->setEditTriggers(QAbstractItemView::NoEditTriggers);
            q->setTabKeyNavigation(false);  // Tab leaves the table for the next control
            q->setWordWrap(false);
            q->verticalHeader()->hide();
            q->horizontalHeader()->setStretchLastSection(true);
            q->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
            connect(q, &QTableWidget::currentCellChanged, this, [this, &g](int row, int, int, int) {
                if (!applying_) g.set_current(row);
            });
            // Enter, or one click: a row of the best ten replays at once.
            connect(q, &QTableWidget::cellActivated, this, [this, &g](int row, int) {
                if (!applying_) g.pick(row);
            });
            connect(q, &QTableWidget::cellClicked, this, [this, &g](int row, int) {
                if (!applying_) g.pick(row);
            });
            // The keys reach the table: it stands for the control too.
            q->installEventFilter(this);
            controls_[q] = &c;
            w = box;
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
    Applying a(applying_);
    const bool was_shown = !w->isHidden();
    const QRect was = w->geometry();
    const QSignalBlocker block(w);
    const QRect r = window_rect(c.rect());
    if (w->geometry() != r) w->setGeometry(r);
    switch (c.kind()) {
        case Kind::Button: {
            auto& b = static_cast<Button&>(c);
            auto* q = static_cast<QPushButton*>(w);
            q->setText(text(b.caption));
            speak(q, window_, b);
            // Measuring loads the fonts: it waits until the window shows.
            const QFont font = interface_font(fit_.font_points(b.points), b.bold);
            if (measuring_)
                fit_caption(q, font, text(b.caption));
            else if (q->font() != font)
                q->setFont(font);
            QPalette pal = QApplication::palette(q);
            if (b.has_back) {
                pal.setColor(QPalette::Button, qcolour(b.back));
                // A disabled caption stays readable on its own colour: at least 4.5 : 1.
                pal.setColor(QPalette::Disabled, QPalette::ButtonText, readable_grey(qcolour(b.back)));
            }
            q->setPalette(pal);
            break;
        }
        case Kind::ScrollBar: {
            auto& s = static_cast<ScrollBar&>(c);
            auto* q = static_cast<QScrollBar*>(w);
            speak(q, window_, s);
            q->setRange(s.min(), s.max());
            q->setSingleStep(s.small_step());
            q->setPageStep(s.large_step());
            if (q->value() != s.value() || q->sliderPosition() != s.value()) q->setValue(s.value());
            break;
        }
        case Kind::Option: {
            auto& o = static_cast<OptionButton&>(c);
            auto* q = static_cast<QRadioButton*>(w);
            q->setText(text(o.caption));
            speak(q, window_, o);
            q->setFont(interface_font(fit_.font_points(8.25), true));
            q->setChecked(o.selected());
            break;
        }
        case Kind::Check: {
            auto& b = static_cast<CheckBox&>(c);
            auto* q = static_cast<QCheckBox*>(w);
            q->setText(text(b.caption));
            speak(q, window_, b);
            q->setFont(interface_font(fit_.font_points(8.25), true));
            q->setChecked(b.checked());
            break;
        }
        case Kind::Grid: {
            auto& g = static_cast<Grid&>(c);
            auto* q = w->findChild<QTableWidget*>();
            auto* title = w->findChild<QLabel*>("title");
            auto* note = w->findChild<QLabel*>("note");
            speak(w, window_, g);
            speak(q, window_, g);
            const QFont font = interface_font(fit_.font_points(8.25), false);
            if (q->font() != font) q->setFont(font);
            title->setFont(interface_font(fit_.font_points(9.75), true));
            note->setFont(interface_font(fit_.font_points(8.25), true));
            title->setText(text(g.caption));
            note->setText(text(g.note()));
            note->setVisible(!g.note().empty());
            const auto& columns = g.columns();
            const auto& rows = g.rows();
            q->setColumnCount(static_cast<int>(columns.size()));
            QStringList headers;
            for (const std::string& h : columns) headers << text(h);
            q->setHorizontalHeaderLabels(headers);
            q->setRowCount(static_cast<int>(rows.size()));
            for (int r = 0; r < static_cast<int>(rows.size()); ++r)
                for (int k = 0; k < static_cast<int>(rows[r].size()) && k < q->columnCount(); ++k) {
                    const QString cell = text(rows[r][k]);
                    QTableWidgetItem* item = q->item(r, k);
                    if (!item) q->setItem(r, k, new QTableWidgetItem(cell));
                    else if (item->text() != cell) item->setText(cell);
                }
            if (g.current() >= 0 && q->currentRow() != g.current()) q->setCurrentCell(g.current(), 0);
            break;
        }
        case Kind::Picture: {
            // Drawn the first time it is shown, and again when the fit or the density changes.
            auto* q = static_cast<QLabel*>(w);
            if (!c.visible()) break;
            const QImage& img = artwork_.picture(static_cast<PictureBox&>(c).picture());
            const qreal dpr = devicePixelRatioF();
            const QSize want = (QSizeF(img.size()) * fit_.scale * dpr).toSize();
            if (q->pixmap().isNull() || q->pixmap().size() != want) {
                // Pixel for pixel at one device pixel per picture pixel; whole
                // pixels repeated when enlarged; smoothly averaged when made smaller.
                const bool smaller = want.width() < img.width();
                QPixmap pm = QPixmap::fromImage(
                    want == img.size() ? img
                                       : img.scaled(want, Qt::IgnoreAspectRatio,
                                                    smaller ? Qt::SmoothTransformation : Qt::FastTransformation));
                pm.setDevicePixelRatio(dpr);
                q->setPixmap(pm);
            }
            break;
        }
        default: break;
    }
    w->setEnabled(c.enabled());
    w->setVisible(c.visible());
    // A widget that goes away or moves uncovers the surface beneath it.
    if (was_shown && (w->isHidden() || w->geometry() != was)) update(was);
}

void PoolView::fit_caption(QWidget* w, QFont font, const QString& caption) {
    // A caption wider than its button at this size gets a smaller font, down
    // to a legible minimum; then its whole text is the button's tooltip.
    const QStyle* st = w->style();
    const int room = w->width() - 2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                                       st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w));
    bool shrunk = false;
    const QString shown = caption.trimmed();
    while (font.pointSizeF() - 0.25 >= kLegiblePoints &&
           QFontMetricsF(font, w).horizontalAdvance(shown) > room) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        shrunk = true;
    }
    if (w->font() != font) w->setFont(font);
    const QString tip = shrunk ? shown : QString();
    if (w->toolTip() != tip) w->setToolTip(tip);
}

void PoolView::update_surface(const QRect& layout_px) {
    if (!layout_px.isEmpty()) update(fit_.covering(layout_px));
}

void PoolView::refit() {
    const Fit now = Fit::of(surface_.rect().size(), size());
    const bool density = surface_.scale() != devicePixelRatioF();
    if (now == fit_ && !density) return;
    fit_ = now;
    surface_.set_scale(devicePixelRatioF());
    for (Control* c : window_.controls())
        if (!c->graphic()) sync_widget(*c);
    if (keys_) keys_->sync();
    if (speech_) speech_->refit();
    update();
}

void PoolView::look_changed(Control& c) {
    std::string now = look(c);
    std::string& before = looks_[&c];
    if (now == before) return;
    before = std::move(now);
    if (c.visible()) update_surface(surface_.extent_pixels(c).adjusted(-1, -1, 1, 1));
}

void PoolView::control_changed(Control& c) {
    if (keys_) keys_->sync();
    // The cue ball in hand is told where its picture stands.
    if (c.kind() == Kind::Image && speech_) speech_->things_changed();
    if (c.kind() == Kind::Label && speech_) speech_->label_changed(static_cast<Label&>(c));
    if (c.graphic())
        look_changed(c);
    else
        sync_widget(c);
}

void PoolView::speech_changed() {
    if (speech_) speech_->things_changed();
}

void PoolView::repainted(const RectF& area) {
    surface_.repainted(area);
    update_surface(surface_.repaint_pixels(area));
}

void PoolView::circle_painted(const Circle& c) { circles_painted({c}); }

void PoolView::circles_painted(const std::vector<Circle>& told) {
    // Marked with one call: each call posts the platform a request of its own.
    QRegion marks;
    for (const Circle& c : told) {
        surface_.painted(c);
        marks += fit_.covering(surface_.circle_box(c));
    }
    if (!marks.isEmpty()) update(marks);
}

bool PoolView::glide(const Glide& g) {
    if (surface_.gliding()) {
        // The next tick came before the frame that ends this one: it ends now.
        glide_frame_end();
    }
    glide_ = g;
    clicked_ = 0;
    glide_started_.start();
    surface_.begin_glide(g.path);
    // Frames at the screen's own refresh rate.
    const QScreen* s = screen();
    const double hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60;
    frames_->setInterval(std::max(1, static_cast<int>(std::floor(1000 / hz))));
    frames_->start();
    return true;
}

void PoolView::reach(std::size_t i) {
    // A moment the drawn motion has reached: its click, and its sound.
    const PathPoint& point = glide_.path.points[i];
    if (point.contact && glide_.click) glide_.click();
    if (point.hit != Hit::none && glide_.reached) glide_.reached(i);
}

void PoolView::glide_frame_end() {
    frames_->stop();
    const QRect area = surface_.glide_area();
    while (clicked_ < glide_.path.points.size()) reach(clicked_++);
    surface_.end_glide();
    update_surface(area);
}

void PoolView::glide_frame() {
    if (!surface_.gliding()) return frames_->stop();
    const int interval = glide_.clock ? glide_.clock->interval() : 0;
    const double f = interval > 0 ? glide_started_.nsecsElapsed() / 1e6 / interval : 1;
    const auto& points = glide_.path.points;
    while (clicked_ < points.size() && points[clicked_].t <= f) reach(clicked_++);
    if (f >= 1) return glide_frame_end();
    QRegion moved;
    for (const QRect& r : surface_.moved_between(surface_.fraction(), f)) moved += fit_.covering(r);
    surface_.set_fraction(f);
    if (!moved.isEmpty()) update(moved);
}

void PoolView::cleared() {
    surface_.cleared();
    update();
}

void PoolView::focus_changed(Control* c) {
    if (!c) return;
    if (keys_) keys_->sync();  // a picture given the keyboard may have become draggable unseen
    if (QWidget* w = stop_widget(*c)) {
        Applying a(applying_);
        w->setFocus(Qt::OtherFocusReason);
    }
}

void PoolView::timer_changed(Timer& t) {
    QTimer* q = timer_for(t);
    if (!q) return;
    if (q->interval() != t.interval()) q->setInterval(t.interval());
    if (t.enabled() && !t.held())
        q->start();
    else
        q->stop();
}

void PoolView::paintEvent(QPaintEvent* e) {
    // Every pixel asked for is drawn from the surface, whatever the platform
    // cleared or kept; the margins round the game are the window's background
    // colour. Everything painted here is opaque.
    QPainter g(this);
    const QRect target = fit_.to_window(surface_.rect());
    for (const QRect& r : e->region() - QRegion(target)) g.fillRect(r, qcolour(kFormGrey));
    const qreal dpr = surface_.scale();
    const QRegion asked = e->region() & target;
    // Scaled, each piece is drawn with a margin and placed by one transform
    // for the whole surface, so its blended pixels are those of a copy of the
    // whole at once, whatever the pieces.
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize whole = (QSizeF(surface_.rect().size()) * dpr).toSize();
    const QTransform place = QTransform::fromTranslate(target.left(), target.top())
                                 .scale(target.width() / double(whole.width()), target.height() / double(whole.height()));
    const int margin = fit_.scale == 1 ? 0 : 2;
    for (const QRect& r : areas_to_draw(asked)) {
        const QRect layout = QRectF(fit_.to_layout(r.topLeft()), fit_.to_layout(r.bottomRight() + QPoint(1, 1)))
                                 .toAlignedRect() & surface_.rect();
        for (const QRect& piece : pieces(layout, dpr)) {
            QPoint from;
            QImage img = surface_.render(piece.adjusted(-margin, -margin, margin, margin), &from);
            g.setClipRegion(asked & r & fit_.covering(piece));
            if (fit_.scale == 1) {
                g.drawImage(QPointF(fit_.offset) + QPointF(from) / dpr, img);
                continue;
            }
            img.setDevicePixelRatio(1);
            g.setTransform(place);
            g.drawImage(from, img);
            g.resetTransform();
        }
    }
}

void PoolView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    refit();
}

bool PoolView::event(QEvent* e) {
    const bool done = QWidget::event(e);
    // Moved to another screen: its density may differ.
    if (e->type() == QEvent::ScreenChangeInternal) refit();
    return done;
}

void PoolView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    refit();  // the screen, and with it the density, is known now
    if (!measuring_ && !opening_) fit_captions();
}

bool PoolView::eventFilter(QObject* watched, QEvent* e) {
    // A key the game uses up (the one that ends the mouse wait) does nothing else.
    if (e->type() == QEvent::KeyPress && window_.user_key()) return true;
    if (e->type() == QEvent::KeyPress) {
        // The arrow keys move between the options of a group.
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
        auto it = controls_.find(static_cast<QWidget*>(watched));
        if (arrow && it != controls_.end() && it->second->kind() == Kind::Option) {
            window_.user_arrow(*it->second);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        // Shift with Page Up or Page Down moves a slider ten large steps.
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool page = k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown;
        auto it = controls_.find(static_cast<QWidget*>(watched));
        if (page && (k->modifiers() & Qt::ShiftModifier) && it != controls_.end() && it->second->kind() == Kind::ScrollBar) {
            auto& s = static_cast<ScrollBar&>(*it->second);
            s.user_set(s.value() + (k->key() == Qt::Key_PageUp ? 10 : -10) * s.large_step());  // as Page Up adds
            sync_widget(s);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab walk the model's tab order.
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool back = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && k->modifiers() & Qt::ShiftModifier);
        const Control* from = control_for(static_cast<QWidget*>(watched));
        if ((k->key() == Qt::Key_Tab || back) && from &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (Control* next = window_.tab_stop(from, !back)) {
                if (keys_) keys_->sync();  // a picture may have become draggable unseen
                if (QWidget* w = stop_widget(*next))
                    w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                else
                    window_.user_focus(*next);
            }
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && enter_key(static_cast<QKeyEvent*>(e))) {
        // Enter presses the focused button as Space does; the widgets heed only Space.
        auto* b = qobject_cast<QAbstractButton*>(watched);
        if (b && controls_.count(b)) {
            if (!static_cast<QKeyEvent*>(e)->isAutoRepeat()) b->click();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        auto it = controls_.find(static_cast<QWidget*>(watched));
        if (it != controls_.end()) {
            Control& c = *it->second;
            if (applying_ || window_.busy()) {
                // The focus moved because the game showed, hid or focused something.
                if (c.visible() && c.enabled()) window_.note_focus(&c);
            } else {
                window_.user_focus(c, static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason);
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

QPointF PoolView::layout_point(const QPointF& window) const {
    const QPointF p = fit_.to_layout(window);
    return QPointF(std::floor(p.x()), std::floor(p.y()));
}

Image* PoolView::draggable_image_at(double x, double y) const {
    const auto& g = window_.graphics();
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
    const QPointF p = layout_point(e->position());
    Image* img = draggable_image_at(p.x(), p.y());
    if (!img) {
        window_.user_key_or_click();
        return;
    }
    dragged_ = img;
    QGuiApplication::setOverrideCursor(artwork_.drag_cursor(img->picture()));
}


void PoolView::mouseMoveEvent(QMouseEvent* e) {
    if (dragged_) return;  // a drag shows only its cursor until the drop
    const QPointF p = layout_point(e->position());
    window_.user_mouse_move(twips(p.x()), twips(p.y()));
}

// Keys no control took come up to the window: the game hears them (the end
// of the mouse wait, a played-back game's next shot).
void PoolView::keyPressEvent(QKeyEvent* e) {
    if (window_.user_key()) return;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(e);
    const int key = e->key();
    window_.user_key_or_click(key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<char>('a' + (key - Qt::Key_A)) : 0);
}

void PoolView::end_drag() {
    if (!dragged_) return;
    dragged_ = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

void PoolView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragged_) return;
    Image* img = dragged_;
    end_drag();
    // Released outside the window, or in the margin round the game: no drop at all.
    if (!rect().contains(e->position().toPoint())) return;
    const QPointF p = layout_point(e->position());
    if (!surface_.rect().contains(p.toPoint())) return;
    window_.user_drop(*img, twips(p.x()), twips(p.y()));
}

}  // namespace qm
