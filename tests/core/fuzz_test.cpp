// A deterministic fuzz of every input the player has: long random sequences of
// clicks (hidden and disabled buttons included), slider changes and thumb
// drags to any value, drops of the english dot and the cue-ball pictures
// anywhere, mouse moves, the trails options, focus moves, size changes in the
// middle of a shot and timer ticks, in any order. After every event the game
// must still hold together: no two shot timers at once, flags 0 or 1, no NaN,
// sliders in range, one cue-ball picture of the right size, no handler
// re-entered. "Exit" ends the program and is tried on its own below.
//
// QM_FUZZ_EVENTS (events per seed, 30,000), QM_FUZZ_SEEDS (how many seeds, 6)
// and QM_FUZZ_FIRST_SEED (1) raise or move the run for longer soaks outside
// CI. A failure prints its seed, its event index and the events before it, and
// the command line that replays it; QM_FUZZ_TRACE_FROM=i then prints every
// event from the i-th on with the timers and flags it met.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "aiming/drawing.h"
#include "aiming/shot_controls.h"
#include "fixture.h"
#include "flow_fixture.h"
#include "flow/rack.h"
#include "flow/shot_cycle.h"
#include "state/seeded_random.h"
#include "flow/ballrolling.h"

namespace qm {
namespace {

// ---- Every number of the table state record -------------------------------

#define QM_POOL_NUMBERS(X)                                                                                     \
    X(table.b1x) X(table.b2x) X(table.b3x) X(table.b4x) X(table.b1y) X(table.b2y) X(table.b3y) X(table.b4y) X(table.b1s) X(table.b2s) X(table.b3s) X(table.b4s) X(table.b1d) X(table.b2d) X(table.b3d)    \
    X(table.b4d) X(table.b1spinx) X(table.b2spinx) X(table.b3spinx) X(table.b4spinx) X(table.b1spiny) X(table.b2spiny) X(table.b3spiny) X(table.b4spiny) X(table.b1spinz)  \
    X(table.b2spinz) X(table.b3spinz) X(table.b4spinz) X(table.ball1) X(table.ball2) X(table.ball3) X(table.ball4) X(table.xo1) X(table.xo2) X(table.xo3) X(table.xo4) X(table.yo1)   \
    X(table.yo2) X(table.yo3) X(table.yo4) X(table.Pi) X(table.slide_drag) X(table.rad_gyr) X(table.rolldrag) X(table.cd) X(table.K)                                 \
    X(shot.topspin) X(shot.sidespin) X(shot.engmax) X(sizes.scx) X(sizes.scy) X(table.cornerpocketdiameter) X(table.sidepocketdiameter) X(table.p1) X(table.p2)   \
    X(table.p3) X(table.p4) X(table.p5) X(table.p6) X(table.balldiameter) X(table.ballradius) X(sizes.ballskin) X(sizes.highlight) X(mode.wannaplay) X(mode.interactive) \
    X(score.shots) X(score.break_) X(score.aim) X(score.done) X(score.rf) X(score.sd) X(timers.n) X(timers.countdown) X(timers.gameover_wait) X(timers.ready) X(settings.trails) X(settings.pocket_cookie)          \
    X(settings.ball_cookie) X(retry.mqline) X(retry.mstrength) X(retry.mbluedotx) X(retry.mbluedoty) X(retry.mb1x) X(retry.mb1y) X(retry.mb2x) X(retry.mb2y) X(retry.mb3x)   \
    X(retry.mb3y) X(retry.mb4x) X(retry.mb4y) X(retry.mshots) X(retry.mball1) X(retry.mball2) X(retry.mball3) X(retry.mball4) X(retry.mrb1) X(retry.mrb2) X(retry.mrb3) X(retry.mrb4) \
    X(retry.mrb5) X(retry.mrb6) X(retry.mrb11) X(retry.mrb21) X(retry.mrb31) X(retry.mrb41) X(retry.mrb51) X(retry.mrb61) X(sizes.screen_width) X(sizes.screen_height)

#define QM_POOL_FLAGS(X)                                                                                      \
    X(table.ball1) X(table.ball2) X(table.ball3) X(table.ball4) X(score.done) X(score.rf) X(score.sd) X(timers.ready) X(settings.trails) X(mode.interactive) X(mode.wannaplay)    \
    X(retry.mball1) X(retry.mball2) X(retry.mball3) X(retry.mball4) X(retry.mrb1) X(retry.mrb2) X(retry.mrb3) X(retry.mrb4) X(retry.mrb5) X(retry.mrb6) X(retry.mrb11) X(retry.mrb21) \
    X(retry.mrb31) X(retry.mrb41) X(retry.mrb51) X(retry.mrb61)

// ---- Random numbers that are the same on every build ----------------------

struct Rng {
    explicit Rng(std::uint64_t seed) : g(seed) {}
    SplitMix64 g;
    std::uint64_t next() { return g.next(); }
    double unit() { return g.unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(double p) { return unit() < p; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    template <class T>
    T pick(std::initializer_list<T> xs) {
        return xs.begin()[below(static_cast<int>(xs.size()))];
    }
};

// ---- What the game must keep true after every event -----------------------

std::vector<ScrollBar*> sliders(Pool& p) { return {&p.ui.qline, &p.ui.strength, &p.ui.ball_maker, &p.ui.pocket_maker}; }

bool whole(double v) { return std::floor(v) == v; }

// Every broken rule, one per line; empty when all hold.
std::string broken_invariants(Pool& p) {
    std::ostringstream out;
    if (p.timers.aimingque.enabled() && p.timers.ballrolling.enabled()) out << "aimingque and ballrolling both enabled\n";

#define QM_FLAG(f)                                                     \
    if (double(p.f) != 0 && double(p.f) != 1) out << #f " = " << double(p.f) << ", not 0 or 1\n";
    QM_POOL_FLAGS(QM_FLAG)
#undef QM_FLAG
#define QM_FINITE(f) \
    if (!std::isfinite(double(p.f))) out << #f " = " << double(p.f) << ", not finite\n";
    QM_POOL_NUMBERS(QM_FINITE)
#undef QM_FINITE

    if (p.score.shots < 0) out << "shots = " << p.score.shots << " < 0\n";
    if (p.score.break_ < 0) out << "break = " << p.score.break_ << " < 0\n";
    if (p.timers.n < 0) out << "n = " << p.timers.n << " < 0\n";
    if (p.timers.countdown < 0) out << "countdown = " << p.timers.countdown << " < 0\n";
    if (!(p.score.aim == 0 || p.score.aim == 1 || p.score.aim == 2 || p.score.aim == 3 || p.score.aim == 4)) out << "aim = " << p.score.aim << "\n";

    for (ScrollBar* s : sliders(p))
        if (s->value() < s->min() || s->value() > s->max())
            out << s->name() << " = " << s->value() << " outside " << s->min() << " .. " << s->max() << "\n";

    if (!whole(p.sizes.ballskin)) out << "ballskin = " << p.sizes.ballskin << ", not whole\n";
    if (!whole(p.sizes.highlight)) out << "highlight = " << p.sizes.highlight << ", not whole\n";
    if (p.table.ballradius != p.table.balldiameter / 2) out << "ballradius " << p.table.ballradius << " is not half " << p.table.balldiameter << "\n";

    // A size change during the break asks for a new rack and stops there: until
    // that rack the old table, the old picture with it, stays on the screen.
    const bool rack_pending = p.timers.Gamestart.enabled();
    int shown = 0, matching = 0;
    for (Image* q : cue_pictures(p.ui)) {
        if (q->width() == p.table.balldiameter) ++matching;
        if (!q->visible()) continue;
        ++shown;
        if (q->width() != p.table.balldiameter && !rack_pending)
            out << q->name() << " shown, width " << q->width() << " != balldiameter " << p.table.balldiameter << "\n";
    }
    if (matching != 1) out << matching << " cue-ball pictures have the width balldiameter " << p.table.balldiameter << "\n";
    if (shown > 1) out << shown << " cue-ball pictures shown at once\n";

    // The shot cycle: the cue ball rolls as a painted ball, is aimed as a picture.
    if (p.timers.ballrolling.enabled()) {
        for (Image* q : cue_pictures(p.ui))
            if (q->visible() || q->draggable) out << q->name() << " shown or draggable while the balls roll\n";
        if (p.ui.bluedot.draggable) out << "bluedot draggable while the balls roll\n";
    }
    // While a shot is aimed the cue ball's speed and direction are the sliders'.
    if (p.timers.aimingque.enabled() && (p.table.b1s != p.ui.strength.value() || p.table.b1d != direction_of(p.table, p.ui.qline.value())))
        out << "aiming with b1s " << p.table.b1s << ", b1d " << p.table.b1d << " but the sliders at " << p.ui.strength.value()
            << ", " << p.ui.qline.value() << "\n";
    if (p.timers.aimingque.enabled() && shown != 1) out << shown << " cue-ball pictures shown while aiming\n";
    if (p.timers.aimingque.enabled() && game_over(p.score)) out << "aiming after the game is over\n";
    // The shot controls belong to interactive play, and stand while its shot is aimed.
    if (p.mode.interactive == 0 && (p.ui.shoot.visible() || p.ui.qline.visible() || p.ui.strength.visible() || p.ui.bluedot.visible()))
        out << "shot controls shown in self-play\n";
    if (p.mode.interactive == 1 && p.timers.aimingque.enabled() && !(p.ui.shoot.visible() && p.ui.qline.visible() && p.ui.strength.visible()))
        out << "shot controls hidden while an interactive shot is aimed\n";

    // Messages and markers tell the truth.
    for (Label* l : {&p.ui.score2, &p.ui.score3, &p.ui.score4, &p.ui.score5, &p.ui.score6, &p.ui.score7, &p.ui.score8, &p.ui.score9,
                     &p.ui.score10, &p.ui.bigscore})
        if (l->visible() && p.score.done != 1) out << l->name() << " shown but done = " << p.score.done << "\n";
    if (p.ui.redfirst.visible() && p.score.rf != 1) out << "redfirst shown but rf = " << p.score.rf << "\n";
    if (p.ui.suddendeath.visible() && p.score.sd != 1) out << "suddendeath shown but sd = " << p.score.sd << "\n";
    if (p.ui.qballdown.visible() && p.table.ball1 != 0) out << "qballdown shown but ball1 = " << p.table.ball1 << "\n";
    if (p.ui.ball8.visible() && p.table.ball4 != 0) out << "ball8 shown but ball4 = " << p.table.ball4 << "\n";
    if (p.ui.Option1.selected() != (p.settings.trails == 1) || p.ui.Option2.selected() != (p.settings.trails == 0))
        out << "trails = " << int(p.settings.trails) << " but ON " << p.ui.Option1.selected() << ", OFF " << p.ui.Option2.selected() << "\n";

    if ((p.timers.ready == 1) != p.ui.movemouse.visible())
        out << "ready = " << int(p.timers.ready) << " but movemouse " << (p.ui.movemouse.visible() ? "shown" : "hidden") << "\n";

    // A widget holds the keyboard while shown and enabled, a picture while the keys can move it.
    if (Control* f = p.ui.window.focus())
        if (f->kind() == Kind::Image ? !static_cast<Image*>(f)->takes_keys() : !f->focusable() || !f->visible() || !f->enabled())
            out << "focus on " << f->name() << ", which cannot hold it\n";

    for (Control* c : p.ui.window.controls()) {
        const RectF r = c->rect();
        if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.width) || !std::isfinite(r.height))
            out << c->name() << " placed at a value that is not finite\n";
    }
    return out.str();
}

// ---- Everything an input could change, to see that one changed nothing ----

std::vector<std::uint64_t> fingerprint(StartedGame& g) {
    Pool& p = g.p;
    std::vector<std::uint64_t> v;
    auto put = [&v](double x) { v.push_back(std::bit_cast<std::uint64_t>(x)); };
#define QM_PUT(f) put(double(p.f));
    QM_POOL_NUMBERS(QM_PUT)
#undef QM_PUT
    for (Control* c : p.ui.window.controls()) {
        put(c->left()), put(c->top()), put(c->width()), put(c->height());
        put(c->visible()), put(c->enabled());
        if (auto* i = dynamic_cast<Image*>(c)) put(i->draggable);
        if (auto* l = dynamic_cast<Line*>(c)) put(l->x1()), put(l->y1()), put(l->x2()), put(l->y2());
        if (auto* s = dynamic_cast<ScrollBar*>(c)) put(s->min()), put(s->max()), put(s->value()), put(s->dragging());
        if (auto* o = dynamic_cast<OptionButton*>(c)) put(o->selected());
    }
    for (Timer* t : p.ui.window.timers()) put(t->enabled()), put(double(t->due())), put(double(t->ticks()));
    const auto& controls = p.ui.window.controls();
    put(static_cast<double>(std::find(controls.begin(), controls.end(), p.ui.window.focus()) - controls.begin()));
    put(double(p.ui.window.now())), put(double(p.ui.window.circles_painted())), put(double(p.ui.window.repaints()));
    put(double(p.ui.window.intact_circles().size()));
    put(double(g.platform.beeps)), put(g.platform.quitted), put(g.platform.stored.has_value());
    return v;
}

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::strtoull(v, nullptr, 10);
}

// ---- The fuzzer ---------------------------------------------------------------

struct Figures {
    std::uint64_t events = 0, ignored_inputs = 0, shots = 0, racks = 0, game_overs = 0, interactive_racks = 0;
    std::uint64_t size_changes_while_rolling = 0, size_changes_while_aiming = 0, injected_ticks = 0;
    std::uint64_t mouse_waits = 0, shots_in_mouse_wait = 0, retries = 0;
};

class Fuzzer {
public:
    Fuzzer(std::uint64_t seed, Screen screen) : seed_(seed), rng_{seed * 0x100000001B3ull + 7}, g_(screen, seed) {
        instrument();
        choose_weights();
    }

    // Runs `count` events; false, with the report in `failure`, at the first broken rule.
    bool run(std::uint64_t count) {
        for (index_ = 0; index_ < count; ++index_) {
            const auto before = p().timers.ballrolling.ticks();
            const bool waiting_for_mouse = p().timers.ready == 1, rolling = p().timers.ballrolling.enabled();
            event();
            if (!waiting_for_mouse && p().timers.ready == 1) ++figures.mouse_waits;
            if (waiting_for_mouse && !rolling && p().timers.ballrolling.enabled()) ++figures.shots_in_mouse_wait;
            ++figures.events;
            if (p().timers.ballrolling.ticks() == before + 1 && end_seen()) ++figures.game_overs;
            if (!failure.empty()) return false;
            const std::string broken = broken_invariants(p());
            if (!broken.empty()) return fail(broken);
        }
        return true;
    }

    std::string failure;
    Figures figures;

private:
    Pool& p() { return g_.p; }
    PassWatch watch_{.limit = 100000};

    // ---- Instrumentation: every handler must run inside an event, a timer
    // tick never inside another handler, and a tick raised while one runs is
    // skipped by the window.
    void instrument() {
        for (Control* c : p().ui.window.controls()) {
            if (auto* b = dynamic_cast<Button*>(c)) wrap(b->on_click, b->name(), false);
            if (auto* s = dynamic_cast<ScrollBar*>(c)) {
                wrap(s->on_change, s->name(), false);
                wrap(s->on_scroll, s->name(), false);
            }
            if (auto* o = dynamic_cast<OptionButton*>(c)) {
                wrap(o->on_click, o->name(), false);
                wrap(o->on_got_focus, o->name(), false);
            }
        }
        // The simulation runs under the pass watch: an event loop that would
        // never end is cut and fails the run instead of hanging it.
        p().timers.ballrolling.on_tick = [this] {
            ballrolling_tick(p(), &watch_);
            if (watch_.cut) note("a tick's event loop needed over " + std::to_string(watch_.limit) + " passes");
        };
        for (Timer* t : p().ui.window.timers()) wrap(t->on_tick, t->name(), true);
        auto drop = std::move(p().ui.window.on_drag_drop);
        p().ui.window.on_drag_drop = [this, drop](Control& c, double x, double y) {
            std::function<void()> f = [&] { drop(c, x, y); };
            guarded("drag_drop", false, f);
        };
        auto move = std::move(p().ui.window.on_mouse_move);
        p().ui.window.on_mouse_move = [this, move](double x, double y) {
            std::function<void()> f = [&] { move(x, y); };
            guarded("mouse_move", false, f);
        };
    }

    void wrap(std::function<void()>& handler, const char* name, bool timer) {
        if (!handler) return;
        auto inner = std::move(handler);
        handler = [this, inner, name, timer] { guarded(name, timer, inner); };
    }

    void guarded(const char* name, bool timer, const std::function<void()>& inner) {
        if (!p().ui.window.busy()) note(std::string(name) + " ran outside any event");
        if (timer && depth_ > 0) note(std::string("tick of ") + name + " entered while " + running_ + " ran");
        const std::string outer = running_;
        if (depth_ == 0) running_ = name;
        ++depth_;
        // As if the toolkit delivered a due tick in the middle of this handler.
        if (inject_.chance(0.1)) {
            Timer* t = p().ui.window.timers()[inject_.below(3)];
            const auto ticks = t->ticks();
            t->tick();
            ++figures.injected_ticks;
            if (t->ticks() != ticks) note(std::string("tick of ") + t->name() + " ran inside " + name);
        }
        inner();
        --depth_;
        if (depth_ == 0) running_ = outer;
    }

    void note(const std::string& what) {
        if (failure.empty()) fail(what + "\n");
    }

    bool end_seen() { return game_over(p().score) && p().timers.gameover_wait == 1; }

    bool fail(const std::string& what) {
        std::ostringstream out;
        out << "seed " << seed_ << ", event " << index_ << " (replay: QM_FUZZ_FIRST_SEED=" << seed_
            << " QM_FUZZ_SEEDS=1 QM_FUZZ_EVENTS=" << index_ + 1 << ")\n"
            << what << "last events, oldest first:\n";
        for (const Entry& e : history_) {
            out << "  #" << e.first << " " << e.what;
            if (e.times > 1) out << "  (x" << e.times << ")";
            out << "\n";
        }
        failure = out.str();
        return false;
    }

    void log(const std::string& what) {
        if (index_ >= trace_from_) {
            Pool& q = p();
            std::cout << "#" << index_ << " " << what << "  | G" << q.timers.Gamestart.enabled() << " A"
                      << q.timers.aimingque.enabled() << " R" << q.timers.ballrolling.enabled() << " ready " << int(q.timers.ready)
                      << " break " << q.score.break_ << " shots " << q.score.shots << " interactive " << q.mode.interactive
                      << " shoot " << (q.ui.shoot.visible() ? "shown" : "hidden")
                      << (q.ui.shoot.enabled() ? " enabled" : " disabled") << "\n";
        }
        if (!history_.empty() && history_.back().what == what) {
            ++history_.back().times;
            return;
        }
        history_.push_back({index_, what, 1});
        if (history_.size() > 20) history_.pop_front();
    }

    // ---- The events -----------------------------------------------------------

    void event() {
        if (burst_ > 0 && settle_ && !p().timers.ballrolling.enabled() && !p().timers.Gamestart.enabled()) burst_ = 0;
        if (burst_ > 0) {
            --burst_;
            log("window.step_timers()");
            count_rack_and_shot([&] { p().ui.window.step_timers(); });
            return;
        }
        // A mouse wait ends at the first movement: moves grow rare while it lasts,
        // so that the other inputs get a chance to meet it.
        double w[kKinds], total = 0;
        for (int kind = 0; kind < kKinds; ++kind) {
            w[kind] = weight_[kind] * (kind == kMouseMove && p().timers.ready == 1 && !p().timers.ballrolling.enabled() ? 0.1 : 1.0);
            total += w[kind];
        }
        double r = rng_.unit() * total;
        for (int kind = 0; kind < kKinds; ++kind) {
            r -= w[kind];
            if (r < 0 || kind == kKinds - 1) return raise(kind);
        }
    }

    // The kinds of event and their usual shares; each seed stretches the shares
    // at random, so that some runs dwell in states others pass through quickly
    // (a mouse wait with few mouse moves, a shot with many clicks).
    static constexpr int kKinds = 10;
    static constexpr int kMouseMove = 5;
    static constexpr double kShares[kKinds] = {120, 60, 240, 170, 130, 60, 60, 40, 120, 40};

    void raise(int kind) {
        switch (kind) {
            case 0: return step_timers();
            case 1: return tick_one_timer();
            case 2: return click_button();
            case 3: return slider_input();
            case 4: return drop();
            case 5: return mouse_move();
            case 6: return trails_option();
            case 7: return focus_move();
            case 8: return change_size();
            default: return play_on();
        }
    }

    void choose_weights() {
        for (int kind = 0; kind < kKinds; ++kind)
            weight_[kind] = kShares[kind] * (seed_ % 4 == 1 ? 1.0 : rng_.between(0.1, 3.0));
    }

    // The player watches: the timers run until the shot in progress (or the
    // rack asked for) is over, so that shots end, mouse waits and game-over
    // waits come, and retries become possible.
    void play_on() {
        settle_ = true;
        burst_ = 3000;
        event();
    }

    void step_timers() {
        settle_ = false;
        // Mostly a few ticks; now and then long enough for a game-over wait.
        const int k = rng_.chance(0.7) ? 1 + rng_.below(20) : rng_.chance(0.85) ? 20 + rng_.below(180) : 200 + rng_.below(500);
        burst_ = k - 1;
        log("window.step_timers()");
        count_rack_and_shot([&] { p().ui.window.step_timers(); });
    }

    void tick_one_timer() {
        Timer* t = p().ui.window.timers()[rng_.below(3)];
        log(std::string(t->name()) + ".tick()");
        count_rack_and_shot([&] { t->tick(); });
    }

    void click_button() {
        std::vector<Button*> all, live;
        for (Control* c : p().ui.window.controls())
            if (auto* b = dynamic_cast<Button*>(c); b && b != &p().ui.quit) {
                all.push_back(b);
                // A button that starts a new game is pressed less often, so games get far.
                const bool racks = b == &p().ui.play || b == &p().ui.selfplaymode || b == &p().ui.restart ||
                                   b == &p().ui.replay || b == &p().ui.selfplay;
                if (b->visible() && b->enabled() && (!racks || rng_.chance(0.3))) live.push_back(b);
            }
        Button* b = (live.empty() || rng_.chance(0.4)) ? all[rng_.below(int(all.size()))] : live[rng_.below(int(live.size()))];
        log(std::string(b->name()) + ".click()" + state_of(*b));
        if (b == &p().ui.mulligan && b->visible() && b->enabled()) ++figures.retries;
        unchanged_unless_live(*b, [&] { count_rack_and_shot([&] { b->click(); }); });
    }

    int slider_value(const ScrollBar& s) {
        const int lo = s.min(), hi = s.max(), span = hi - lo;
        switch (rng_.below(10)) {
            case 0: case 1: case 2: case 3: return lo + rng_.below(span + 1);
            case 4: return rng_.pick({lo, hi, lo - 1, hi + 1, lo + 1, hi - 1});
            case 5: case 6: return lo - span - 1 + rng_.below(3 * span + 3);
            case 7: return rng_.pick({INT_MIN, INT_MAX, -1, 0, 32767, -32768, INT_MIN + 1});
            default: {
                const int step = rng_.chance(0.5) ? s.small_step() : s.large_step();
                return s.value() + (rng_.chance(0.5) ? step : -step);
            }
        }
    }

    void slider_input() {
        ScrollBar* s = sliders(p())[rng_.below(4)];
        const int kind = rng_.below(10);
        if (kind < 5) {
            const int v = slider_value(*s);
            log(std::string(s->name()) + ".user_set(" + std::to_string(v) + ")" + state_of(*s));
            unchanged_unless_live(*s, [&] { s->user_set(v); });
        } else if (kind < 8) {
            const int v = slider_value(*s);
            log(std::string(s->name()) + ".user_drag(" + std::to_string(v) + ")" + state_of(*s));
            unchanged_unless_live(*s, [&] { s->user_drag(v); });
        } else {
            log(std::string(s->name()) + ".user_release()" + state_of(*s));
            s->user_release();
        }
    }

    double coordinate(double lo, double hi, double extent) {
        switch (rng_.below(8)) {
            case 0: case 1: case 2: return rng_.between(lo, hi);                 // the cloth or the panel
            case 3: case 4: return rng_.between(0, extent);                      // anywhere on the window
            case 5: return rng_.chance(0.5) ? rng_.between(-3000, 0) : rng_.between(extent, extent + 3000);
            case 6: return rng_.pick({-1e9, -32768.0, -1.0, 0.0, 32767.0, 65536.0, 1e7, 1e9, 2147483647.0});
            default: return rng_.between(-1e6, 1e6);
        }
    }

    void drop() {
        Control* item;
        const int r = rng_.below(20);
        if (r < 8) item = &p().ui.bluedot;
        else if (r < 16) item = &current_qball(p().ui, p().table);
        else if (r < 19) item = cue_pictures(p().ui)[rng_.below(5)];
        else item = p().ui.window.controls()[rng_.below(int(p().ui.window.controls().size()))];
        // Near the english panel for the dot, on the cloth for a ball, or anywhere at all.
        const bool panel = item == &p().ui.bluedot && rng_.chance(0.6);
        const double cx = p().ui.english.left() + p().ui.english.width() / 2, cy = p().ui.english.top() + p().ui.english.height() / 2;
        const double reach = 3 * p().shot.engmax;
        const double x = panel ? coordinate(cx - reach, cx + reach, p().sizes.screen_width)
                               : coordinate(p().ui.Table.left(), p().ui.Table.left() + p().ui.Table.width(), p().sizes.screen_width);
        const double y = panel ? coordinate(cy - reach, cy + reach, p().sizes.screen_height)
                               : coordinate(p().ui.Table.top(), p().ui.Table.top() + p().ui.Table.height(), p().sizes.screen_height);
        log(std::string("window.user_drop(") + item->name() + ", " + number(x) + ", " + number(y) + ")");
        p().ui.window.user_drop(*item, x, y);
    }

    void mouse_move() {
        const double x = coordinate(0, p().sizes.screen_width, p().sizes.screen_width);
        const double y = coordinate(0, p().sizes.screen_height, p().sizes.screen_height);
        log("window.user_mouse_move(" + number(x) + ", " + number(y) + ")");
        count_rack_and_shot([&] { p().ui.window.user_mouse_move(x, y); });
    }

    void trails_option() {
        OptionButton* o = rng_.chance(0.5) ? &p().ui.Option1 : &p().ui.Option2;
        if (rng_.chance(0.6)) {
            log(std::string(o->name()) + ".click()" + state_of(*o));
            unchanged_unless_live(*o, [&] { o->click(); });
        } else {
            log(std::string("window.user_focus(") + o->name() + ")" + state_of(*o));
            p().ui.window.user_focus(*o);
        }
    }

    void focus_move() {
        const auto& cs = p().ui.window.controls();
        Control* c = cs[rng_.below(int(cs.size()))];
        log(std::string("window.user_focus(") + c->name() + ")" + state_of(*c));
        p().ui.window.user_focus(*c);
    }

    // Opens a size panel if it is closed, then moves its slider: the player
    // changing the ball or pocket size whatever the game is doing.
    void change_size() {
        const bool balls = rng_.chance(0.6);
        Button& opener = balls ? p().ui.ball_size : p().ui.pocket_size;
        ScrollBar& s = balls ? p().ui.ball_maker : p().ui.pocket_maker;
        if (!s.visible()) {
            log(std::string(opener.name()) + ".click()");
            opener.click();
            return;
        }
        if (p().timers.ballrolling.enabled()) ++figures.size_changes_while_rolling;
        if (p().timers.aimingque.enabled()) ++figures.size_changes_while_aiming;
        const int v = slider_value(s);
        if (rng_.chance(0.7)) {
            log(std::string(s.name()) + ".user_set(" + std::to_string(v) + ")");
            s.user_set(v);
        } else {
            log(std::string(s.name()) + ".user_drag(" + std::to_string(v) + "), user_release()");
            s.user_drag(v);
            s.user_release();
        }
    }

    // ---- Helpers ----------------------------------------------------------------

    static std::string number(double v) {
        std::ostringstream o;
        o.precision(17);
        o << v;
        return o.str();
    }

    static std::string state_of(const Control& c) {
        if (!c.visible()) return " [hidden]";
        if (!c.enabled()) return " [disabled]";
        return "";
    }

    // An input on a hidden or disabled widget must change nothing at all.
    void unchanged_unless_live(const Control& c, const std::function<void()>& input) {
        if (c.visible() && c.enabled()) return input();
        ++figures.ignored_inputs;
        const auto before = fingerprint(g_);
        input();
        if (fingerprint(g_) != before) note(std::string("input on ") + c.name() + state_of(c) + " changed the game\n");
    }

    void count_rack_and_shot(const std::function<void()>& f) {
        const auto racks = p().timers.Gamestart.ticks();
        const bool rolling = p().timers.ballrolling.enabled();
        f();
        if (p().timers.Gamestart.ticks() > racks) {
            ++figures.racks;
            if (p().mode.interactive == 1) ++figures.interactive_racks;
        }
        if (!rolling && p().timers.ballrolling.enabled()) ++figures.shots;
    }

    struct Entry {
        std::uint64_t first;
        std::string what;
        int times;
    };

    std::uint64_t seed_;
    Rng rng_;
    Rng inject_{rng_.g.state() ^ 0x5DEECE66Dull};
    StartedGame g_;
    std::uint64_t index_ = 0;
    // QM_FUZZ_TRACE_FROM=i prints every event from the i-th on, with the state it met.
    std::uint64_t trace_from_ = env_number("QM_FUZZ_TRACE_FROM", UINT64_MAX);
    int burst_ = 0;
    bool settle_ = false;  // the burst ends once no shot rolls and no rack is pending
    double weight_[kKinds] = {};
    int depth_ = 0;
    std::string running_;
    std::deque<Entry> history_;
};

// The screens the seeds take in turn: the smallest, the usual and a large one,
// at 96 and at 192 dots per inch.
Screen screen_for(std::uint64_t seed) {
    const double twips_per_pixel = (seed / 3) % 2 == 0 ? 15 : 7.5;
    switch (seed % 3) {
        case 0: return Screen{640, 480, twips_per_pixel};
        case 1: return Screen{1024, 768, twips_per_pixel};
        default: return Screen{1920, 1080, twips_per_pixel};
    }
}

TEST(Fuzz, EveryInputInAnyOrderKeepsTheGameWhole) {
    const std::uint64_t events = env_number("QM_FUZZ_EVENTS", 30000);
    const std::uint64_t seeds = env_number("QM_FUZZ_SEEDS", 6);
    const std::uint64_t first = env_number("QM_FUZZ_FIRST_SEED", 1);
    Figures total;
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
        const Screen screen = screen_for(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", screen " + std::to_string(int(screen.width_px)) + " x " +
                     std::to_string(int(screen.height_px)) + " at " + std::to_string(int(1440 / screen.twips_per_pixel)) +
                     " dots per inch");
        Fuzzer f(seed, screen);
        EXPECT_TRUE(f.run(events)) << f.failure;
        const Figures& x = f.figures;
        total.events += x.events, total.ignored_inputs += x.ignored_inputs, total.shots += x.shots;
        total.racks += x.racks, total.interactive_racks += x.interactive_racks, total.game_overs += x.game_overs;
        total.size_changes_while_rolling += x.size_changes_while_rolling;
        total.size_changes_while_aiming += x.size_changes_while_aiming, total.injected_ticks += x.injected_ticks;
        total.mouse_waits += x.mouse_waits, total.shots_in_mouse_wait += x.shots_in_mouse_wait;
        total.retries += x.retries;
    }
    std::cout << "[ fuzz     ] " << total.events << " events over " << seeds << " seeds from " << first << ": "
              << total.shots << " shots, " << total.racks << " racks (" << total.interactive_racks
              << " interactive), " << total.game_overs << " games over, " << total.ignored_inputs
              << " inputs on hidden or disabled widgets, " << total.size_changes_while_aiming << " + "
              << total.size_changes_while_rolling << " size changes while aiming + rolling, " << total.injected_ticks
              << " ticks raised inside handlers, " << total.retries << " retries, " << total.mouse_waits
              << " mouse waits, " << total.shots_in_mouse_wait << " shots fired in one\n";
}

// ---- Faults the fuzz found, each replayed by hand ---------------------------

// A ball-size change while the break is aimed asks for a new rack and stops
// the aiming, but SHOOT stays enabled until that rack 100 ms later. A shot
// fired in between used to roll on beside the new rack's aiming.
TEST(FuzzRegression, ShootBetweenABreakSizeChangeAndItsRackIsAbandonedByTheRack) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    ASSERT_EQ(p.score.break_, 1);
    p.ui.ball_size.click();
    p.ui.ball_maker.user_set(p.ui.ball_maker.max());
    ASSERT_TRUE(p.timers.Gamestart.enabled());
    ASSERT_TRUE(p.ui.shoot.visible() && p.ui.shoot.enabled());
    p.ui.shoot.click();
    ASSERT_TRUE(p.timers.ballrolling.enabled());

    const auto racks = p.timers.Gamestart.ticks();
    ASSERT_TRUE(g.step_until([&] { return p.timers.Gamestart.ticks() > racks; }));
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_EQ(p.score.shots, 0);  // the abandoned shot is not judged or counted
    EXPECT_EQ(p.table.balldiameter, p.ui.qball5.width());
    EXPECT_TRUE(p.ui.qball5.visible());
}

// Closing the shot help during the mouse wait re-enables SHOOT (no shot is
// rolling then). A mouse movement while that shot rolled used to set up the
// next shot beside it: aiming and rolling at once.
TEST(FuzzRegression, TheHelpOpenedAndClosedDuringTheMouseWaitFiresNoShotAndAMoveSetsUpTheNext) {
    FlowGame g;
    g.interactive_rack();
    Pool& p = g.p;
    p.settings.trails = 1;
    g.gentle_shot();
    ASSERT_TRUE(g.until_shot_settles());
    ASSERT_EQ(int(p.timers.ready), 1);
    p.ui.help.click();
    p.ui.help.click();
    EXPECT_FALSE(p.ui.shoot.enabled());
    const double shots = p.score.shots;
    p.ui.shoot.click();
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_EQ(p.score.shots, shots);

    p.ui.window.user_mouse_move(100, 100);
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    EXPECT_EQ(p.score.break_, 2);
    p.ui.window.user_mouse_move(200, 200);  // one movement, one set-up
    EXPECT_EQ(p.score.break_, 2);
}

// ---- Exit, left out of the fuzz: it ends the program ---------------------------

struct ExitCase {
    const char* name;
    int trails;
    std::function<void(FlowGame&)> reach;  // brings the game to the state Exit is clicked in
    std::function<bool(Pool&)> in_state;
};

void sink_every_object_ball(FlowGame& g) {
    g.sink(g.p.table.b2x, g.p.table.ball2);
    g.sink(g.p.table.b3x, g.p.table.ball3);
    g.sink(g.p.table.b4x, g.p.table.ball4);
}

const ExitCase kExitCases[] = {
    {"aiming an interactive shot", 0, [](FlowGame& g) { g.interactive_rack(); },
     [](Pool& p) { return p.timers.aimingque.enabled() && p.ui.shoot.visible(); }},
    {"aiming in self-play", 0, [](FlowGame& g) { g.first_rack(); },
     [](Pool& p) { return p.timers.aimingque.enabled() && p.mode.interactive == 0; }},
    {"during a shot", 0,
     [](FlowGame& g) {
         g.interactive_rack();
         g.p.ui.shoot.click();
         for (int i = 0; i < 3; ++i) g.p.timers.ballrolling.tick();
     },
     [](Pool& p) { return p.timers.ballrolling.enabled() && p.table.b1s > 0; }},
    {"during the game-over wait", 0,
     [](FlowGame& g) {
         g.interactive_rack();
         sink_every_object_ball(g);
         g.gentle_shot();
         g.step_until([&] { return g.p.timers.gameover_wait > 3; });
     },
     [](Pool& p) { return p.score.done == 1 && p.timers.ballrolling.enabled() && p.ui.replay.visible(); }},
    {"during the mouse wait", 1,
     [](FlowGame& g) {
         g.interactive_rack();
         g.gentle_shot();
         g.until_shot_settles();
     },
     [](Pool& p) { return p.timers.ready == 1 && !p.timers.ballrolling.enabled() && !p.timers.aimingque.enabled(); }},
    {"with a rack asked for", 0,
     [](FlowGame& g) {
         g.interactive_rack();
         g.p.ui.selfplaymode.click();
     },
     [](Pool& p) { return p.timers.Gamestart.enabled(); }},
};

TEST(FuzzExit, SavesTheSlidersAndTrailsAndStopsEverythingWhateverTheGameIsDoing) {
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.name);
        FlowGame g;
        Pool& p = g.p;
        // Sizes and trails the player chose through the panels before the first rack.
        p.ui.ball_size.click();
        p.ui.ball_maker.user_set(449);
        p.ui.ball_maker_ok.click();
        p.ui.pocket_size.click();
        p.ui.pocket_maker.user_set(1001);
        p.ui.pocket_maker_ok.click();
        p.ui.trail.click();
        (c.trails == 1 ? p.ui.Option1 : p.ui.Option2).click();
        c.reach(g);
        ASSERT_TRUE(c.in_state(p));
        ASSERT_EQ(p.ui.ball_maker.value(), 449);
        ASSERT_EQ(p.ui.pocket_maker.value(), 1001);
        ASSERT_FALSE(g.platform.quitted);

        p.ui.quit.click();
        ASSERT_TRUE(g.platform.stored.has_value());
        EXPECT_EQ(g.platform.stored->ball, 449);
        EXPECT_EQ(g.platform.stored->pocket, 1001);
        EXPECT_EQ(g.platform.stored->trails, c.trails);
        EXPECT_TRUE(g.platform.quitted);
        EXPECT_FALSE(p.ui.window.step_timers()) << "a timer still runs after Exit";
        EXPECT_EQ(broken_invariants(p), "");

        // A second Exit, as from a click queued behind the first, saves the same and harms nothing.
        const auto before = fingerprint(g);
        p.ui.quit.click();
        EXPECT_EQ(g.platform.stored->ball, 449);
        EXPECT_EQ(g.platform.stored->pocket, 1001);
        EXPECT_EQ(g.platform.stored->trails, c.trails);
        EXPECT_TRUE(g.platform.quitted);
        EXPECT_EQ(fingerprint(g), before);
    }
}

TEST(FuzzExit, EndsAtOnceWhenTheStoreCannotBeWrittenAndKeepsTheLastGoodPreferences) {
    FlowGame g;
    Pool& p = g.p;
    g.platform.stored = Prefs{1000, 435, 0};
    g.platform.writable = false;
    g.interactive_rack();
    p.ui.shoot.click();
    p.ui.quit.click();
    EXPECT_TRUE(g.platform.quitted);
    EXPECT_FALSE(p.ui.window.step_timers());
    ASSERT_TRUE(g.platform.stored.has_value());
    EXPECT_EQ(g.platform.stored->pocket, 1000);
    EXPECT_EQ(g.platform.stored->ball, 435);
    EXPECT_EQ(g.platform.stored->trails, 0);
}

}  // namespace
}  // namespace qm
