// The keyboard order and the spoken names live in the window model: Tab walks
// the shown and enabled controls in the game's order, and a screen reader
// hears a name for every control. No toolkit is needed to check either.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "ui/window.h"
#include "stepping.h"

namespace qm {
namespace {

// Three buttons in a small window, in tab order a, b, c.
struct ThreeButtons : ::testing::Test {
    // Declared before the buttons, which are built on it: members are constructed in the order
    // they are declared and destroyed in reverse.
    Window w;
    // All four buttons belong to the window, but SetUp() leaves outside out of the tab order, so
    // it stands for focus resting on a control that Tab never reaches.
    Button a{w, "a", "A"}, b{w, "b", "B"}, c{w, "c", "C"}, outside{w, "outside", "Outside"};
    void SetUp() override { w.set_tab_order({&a, &b, &c}); }
    // Gives the name of the stop after from, or before it when forward is false. A null result
    // becomes "(none)", so a failed check prints names rather than addresses.
    std::string next(const Control* from, bool forward = true) {
        Control* to = w.tab_stop(from, forward);
        return to ? to->name() : "(none)";
    }
};

TEST_F(ThreeButtons, TabGoesToTheNextControlAndRoundFromTheLastToTheFirst) {
    EXPECT_EQ(next(&a), "b");
    EXPECT_EQ(next(&c), "a");
    EXPECT_EQ(next(&a, false), "c");
    EXPECT_EQ(next(&b, false), "a");
}

TEST_F(ThreeButtons, TabPassesOverHiddenAndDisabledControls) {
    b.hide();
    EXPECT_EQ(next(&a), "c");
    // Shown again first, so that only the disabling can make Tab pass over b.
    b.show();
    b.disable();
    EXPECT_EQ(next(&a), "c");
    EXPECT_EQ(next(&c, false), "a");
}

TEST_F(ThreeButtons, FromOutsideTheOrderTabStartsAtTheFirstAndShiftTabAtTheLast) {
    EXPECT_EQ(next(&outside), "a");
    EXPECT_EQ(next(nullptr), "a");
    EXPECT_EQ(next(nullptr, false), "c");
    // With a hidden, the start from nowhere is the first control that can be stopped at, not
    // simply the first in the order.
    a.hide();
    EXPECT_EQ(next(nullptr), "b");
}

TEST_F(ThreeButtons, WithNothingToStopAtTabGoesNowhere) {
    // The outside button is still shown and enabled, yet is no stop, because only controls in the
    // order are considered.
    for (Button* x : {&a, &b, &c}) x->hide();
    EXPECT_EQ(next(&a), "(none)");
}

TEST_F(ThreeButtons, TheSpokenNameIsTheCaptionUnlessTheGameGivesOne) {
    // The blanks at both ends are to be trimmed from the spoken name.
    b.caption = "  Padded caption ";
    w.set_spoken(c, "Called C", "What C does");
    EXPECT_EQ(w.spoken_name(a), "A");
    EXPECT_EQ(w.spoken_description(a), "");
    EXPECT_EQ(w.spoken_name(b), "Padded caption");
    EXPECT_EQ(w.spoken_name(c), "Called C");
    EXPECT_EQ(w.spoken_description(c), "What C does");
    // An empty name falls back to the caption, so c is heard as "C" again while its description
    // stays the given one.
    w.set_spoken(c, {}, "Only a description");  // given again: replaces the first
    EXPECT_EQ(w.spoken_name(c), "C");
    EXPECT_EQ(w.spoken_description(c), "Only a description");
}

// The game's own window.
struct GameTabs : ::testing::Test, StartedGame {
    // Lists the stops of one full round, beginning with start. The walk ends on coming back to
    // start or on a null stop, so start must itself be shown, enabled and in the order.
    std::vector<std::string> round_from(Control& start) {
        std::vector<std::string> names{start.name()};
        for (Control* c = p.ui.window.tab_stop(&start, true); c && c != &start; c = p.ui.window.tab_stop(c, true))
            names.push_back(c->name());
        return names;
    }
    bool step_until(const std::function<bool()>& done, int max_steps = 100000) {
        // The qualified name is needed because this member hides the free function inside the
        // class.
        return qm::step_until(p, done, max_steps);
    }
    // Returns void because ASSERT_TRUE requires it; a failure leaves only this function, not the
    // test that called it.
    void play() {
        ASSERT_TRUE(take_over(p));
    }
};

TEST_F(GameTabs, TabWalksTheTopBarThenTheShotBarLeftToRight) {
    play();
    // At the break, "Rack 'em Up Again", " RETRY Last Shot" and "Aim at other red ball" are not offered.
    // The cue ball in hand (the picture that shows it now) and the english dot stand before the sliders.
    const std::vector<std::string> want = {"best_games", "practice", "pocket_size", "ball_size", "trail", "sound",    "about",
                                           "selfplaymode", "quit",      "help",      "qball3",   "bluedot",
                                           "qline",        "strength",  "shoot"};
    EXPECT_EQ(round_from(p.ui.best_games), want);

    p.settings.trails = 0;
    p.ui.shoot.click();
    // A raised score flag ends the wait too, so a game that is over fails at the next line instead
    // of being stepped to the limit.
    ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() || p.score.done + p.score.rf + p.score.sd > 0; }));
    ASSERT_TRUE(p.timers.aimingque.enabled());
    ASSERT_TRUE(p.ui.change_target.enabled()) << "both reds still on the table with this seed";
    const std::vector<std::string> later = {"best_games", "practice", "pocket_size", "ball_size", "trail", "sound",    "about",
                                            "selfplaymode", "quit",      "help",      "restart",  "mulligan",
                                            "change_target", "qball3",   "bluedot",   "qline",    "strength",
                                            "shoot"};
    // The 15 stops of the break plus restart, mulligan and change_target, which come between help
    // and qball3, make 18.
    EXPECT_EQ(round_from(p.ui.best_games), later);
    EXPECT_EQ(p.ui.window.tab_stop(&p.ui.shoot, false)->name(), std::string("strength"));
}

TEST_F(GameTabs, AnOpenPanelsControlsFollowTheButtonThatOpensIt) {
    play();
    p.ui.help.click();  // the shot help: SHOOT is disabled, its OK is offered
    ASSERT_FALSE(p.ui.shoot.enabled());
    const std::vector<std::string> want = {"best_games", "practice", "pocket_size", "ball_size", "trail", "sound",  "about",
                                           "selfplaymode", "quit",      "help",      "OK",     "qball3",
                                           "bluedot",      "qline",     "strength"};
    EXPECT_EQ(round_from(p.ui.best_games), want);
    p.ui.OK.click();
    p.ui.pocket_size.click();
    // The round starts inside the panel, so it wraps from shoot to best_games and ends at
    // pocket_size, the button just before the panel.
    EXPECT_EQ(round_from(p.ui.pocket_maker),
              (std::vector<std::string>{"pocket_maker", "pocket_default", "pocket_maker_ok", "ball_size", "trail",
                                        "sound", "about", "selfplaymode", "quit", "help", "qball3", "bluedot", "qline",
                                        "strength", "shoot", "best_games", "practice", "pocket_size"}));
    // Closed before the next panel opens, since the list below has none of its three controls.
    p.ui.pocket_maker_ok.click();
    p.ui.best_games.click();
    EXPECT_EQ(round_from(p.ui.best_games),
              (std::vector<std::string>{"best_games", "best_tables", "best_ten", "best_ok", "practice", "pocket_size", "ball_size",
                                        "trail", "sound", "about", "selfplaymode", "quit", "help", "qball3", "bluedot", "qline",
                                        "strength", "shoot"}));
}

TEST_F(GameTabs, EveryWidgetHasASpokenNameAndSharedCaptionsAreToldApart) {
    for (Control* c : p.ui.window.controls()) {
        if (c->graphic() || c->kind() == Kind::Picture) continue;
        EXPECT_FALSE(p.ui.window.spoken_name(*c).empty()) << c->name();
    }
    EXPECT_EQ(p.ui.window.spoken_name(p.ui.qline), "Shot direction");
    EXPECT_EQ(p.ui.window.spoken_name(p.ui.strength), "Shot strength");
    EXPECT_EQ(p.ui.window.spoken_name(p.ui.pocket_maker), "Pocket size");
    EXPECT_EQ(p.ui.window.spoken_name(p.ui.ball_maker), "Ball size");
    // Both are heard under one name, so only their descriptions can tell them apart.
    EXPECT_EQ(p.ui.window.spoken_name(p.ui.ball_default), p.ui.window.spoken_name(p.ui.pocket_default));
    EXPECT_NE(p.ui.window.spoken_description(p.ui.ball_default), p.ui.window.spoken_description(p.ui.pocket_default));
    EXPECT_NE(p.ui.window.spoken_description(p.ui.about_ok), p.ui.window.spoken_description(p.ui.OK));
}

TEST_F(GameTabs, EveryWidgetIsATabStop) {
    // This is the whole order, not the stops on offer now, so hidden and disabled widgets must be
    // in it as well.
    const auto& order = p.ui.window.tab_order();
    for (Control* c : p.ui.window.controls()) {
        if (c->graphic() || c->kind() == Kind::Picture) continue;
        EXPECT_NE(std::find(order.begin(), order.end(), c), order.end()) << c->name();
    }
}

}  // namespace
}  // namespace qm
