// The window for a player without a mouse or without sight: every control
// has an accessible name, the pictures describe their words, Tab walks the
// shown controls in order, Space and Enter press buttons, arrow and page keys
// move the scroll bars. Offscreen, with the game's timers stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "aiming/drawing.h"
#include "flow/startup.h"
#include "state/headless_platform.h"
#include "state/pool.h"
#include "qt/pool_view.h"
#include "keyboard_focus.h"
#include "shown_game.h"
#include "../core/stepping.h"

namespace qm {
namespace {

// What a screen reader hears needs no keyboard focus; the rest does.
struct Speech : ShownGame {
    QWidget* w(const Control& c) { return view.widget_for(c); }
    static QString spoken(QWidget* widget, QAccessible::Text t) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        return a ? a->text(t) : QString();
    }
};

struct Keyboard : ShownGame {
    void SetUp() override {
        ShownGame::SetUp();
        SKIP_UNLESS_KEYBOARD_FOCUS(view);
    }
    // "CLICK HERE TO PLAY" and the first shot of an interactive game set up.
    void play() {
        ASSERT_TRUE(take_over(p));
    }
    QWidget* w(const Control& c) { return view.widget_for(c); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(k), m);
    }
    static QString spoken(QWidget* widget, QAccessible::Text t) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        return a ? a->text(t) : QString();
    }
};

TEST_F(Speech, EveryButtonScrollBarAndOptionHasAnAccessibleName) {
    int named = 0;
    for (Control* c : p.window.controls()) {
        QWidget* widget = w(*c);
        if (!widget) continue;
        SCOPED_TRACE(c->name());
        const QString name = spoken(widget, QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty());
        if (c->kind() == Kind::Button) {
            EXPECT_EQ(name, QString::fromStdString(static_cast<Button*>(c)->caption).trimmed());
        } else if (c->kind() == Kind::Option) {
            EXPECT_EQ(name, QString::fromStdString(static_cast<OptionButton*>(c)->caption));
        }
        ++named;
    }
    EXPECT_EQ(named, 29);
    EXPECT_EQ(spoken(w(p.qline), QAccessible::Name), "Shot direction");
    EXPECT_EQ(spoken(w(p.strength), QAccessible::Name), "Shot strength");
    EXPECT_EQ(spoken(w(p.pocket_maker), QAccessible::Name), "Pocket size");
    EXPECT_EQ(spoken(w(p.ball_maker), QAccessible::Name), "Ball size");
    // Buttons that share a caption are told apart by their description.
    EXPECT_NE(spoken(w(p.ball_default), QAccessible::Description),
              spoken(w(p.pocket_default), QAccessible::Description));
    EXPECT_NE(spoken(w(p.about_ok), QAccessible::Description), spoken(w(p.OK), QAccessible::Description));
}

TEST_F(Speech, ThePicturesDescribeTheirWords) {
    const QString about = spoken(w(p.about_text), QAccessible::Description);
    EXPECT_TRUE(about.contains("Quillmere")) << about.toStdString();
    const QString help = spoken(w(p.poolhelp), QAccessible::Description);
    for (const char* words : {"How to prepare each shot.",
                              "Click on the blue dot and drag it to a new location to put some topspin, bottomspin or "
                              "sidespin on the qball.",
                              "Adjust the direction of the qball with this slider. Click on either side of the slider "
                              "for large adjustments and click on the end arrows for small adjustments.",
                              "Click on either side of this slider to adjust shot strength."})
        EXPECT_TRUE(help.contains(words)) << words;
    const QString hint = spoken(w(p.qball_hint), QAccessible::Description);
    EXPECT_TRUE(hint.contains("Special Hint!"));
    EXPECT_TRUE(hint.contains("You can customize your shots by clicking and dragging the q-ball to a new position."));
    for (const PictureBox* b : {&p.about_text, &p.poolhelp, &p.qball_hint})
        EXPECT_FALSE(spoken(w(*b), QAccessible::Name).isEmpty()) << b->name();
}

// Tab from "Pockets" round to "Pockets" again, naming each control it stops at.
std::vector<std::string> tab_round(Keyboard& k, int presses = 40) {
    std::vector<std::string> names;
    k.p.window.set_focus(k.p.pocket_size);
    for (int i = 0; i < presses; ++i) {
        names.push_back(k.focused_name());
        k.key(Qt::Key_Tab);
        if (k.focused() == k.w(k.p.pocket_size)) break;
    }
    return names;
}

TEST_F(Keyboard, TabWalksTheTopBarThenTheShotBarLeftToRight) {
    play();
    // At the break, "Rack 'em Up Again", " RETRY Last Shot" and "Aim at other red ball" are not offered.
    const std::vector<std::string> want = {"pocket_size", "ball_size", "trail",   "about", "selfplaymode", "quit",
                                           "help",        "qball",     "bluedot", "qline", "strength",     "shoot"};
    EXPECT_EQ(tab_round(*this), want);

    // After the break the whole shot bar is offered, left to right.
    p.trails = 0;
    p.shoot.click();
    ASSERT_TRUE(step_until([&] { return p.aimingque.enabled() || p.done + p.rf + p.sd > 0; }));
    ASSERT_TRUE(p.aimingque.enabled());
    ASSERT_TRUE(p.change_target.enabled()) << "both reds still on the table with this seed";
    const std::vector<std::string> later = {"pocket_size", "ball_size",     "trail", "about",    "selfplaymode",
                                            "quit",        "help",          "restart", "mulligan", "change_target",
                                            "qball",       "bluedot",       "qline",   "strength", "shoot"};
    EXPECT_EQ(tab_round(*this), later);
    // And back with Shift+Tab.
    p.window.set_focus(p.shoot);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused_name(), "strength");
}

TEST_F(Keyboard, TabPassesOverHiddenAndDisabledControlsAndStopsInAnOpenPanel) {
    play();
    p.help.click();  // the shot help: SHOOT is disabled, its OK takes the focus
    ASSERT_FALSE(p.shoot.enabled());
    EXPECT_EQ(focused_name(), "OK");
    const std::vector<std::string> want = {"pocket_size", "ball_size", "trail", "about", "selfplaymode", "quit",
                                           "help",        "OK",        "qball", "bluedot", "qline",      "strength"};
    EXPECT_EQ(tab_round(*this), want);

    p.OK.click();
    p.pocket_size.click();  // the pocket size panel opens after "Pockets"
    EXPECT_EQ(focused_name(), "pocket_maker");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "pocket_default");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "pocket_maker_ok");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "ball_size");
}

struct PressKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};
void PrintTo(const PressKey& c, std::ostream* os) { *os << c.name; }

class PressingAButton : public Keyboard, public ::testing::WithParamInterface<PressKey> {};

TEST_P(PressingAButton, OpensAndClosesAPanelLikeAClick) {
    p.window.set_focus(p.about);
    ASSERT_EQ(focused(), w(p.about));
    key(GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(p.about_text.visible());
    EXPECT_EQ(focused_name(), "about_ok");
    key(GetParam().key, GetParam().modifiers);  // its "OK"
    EXPECT_FALSE(p.about_text.visible());
    EXPECT_EQ(focused_name(), "about");
}

INSTANTIATE_TEST_SUITE_P(Keys, PressingAButton,
                         ::testing::Values(PressKey{"space", Qt::Key_Space, Qt::NoModifier},
                                           PressKey{"return", Qt::Key_Return, Qt::NoModifier},
                                           PressKey{"keypad_enter", Qt::Key_Enter, Qt::KeypadModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, EnterOnSHOOTPlaysTheShot) {
    play();
    p.window.set_focus(p.shoot);
    key(Qt::Key_Return);
    EXPECT_EQ(p.shots, 1);
    EXPECT_TRUE(p.ballrolling.enabled());
}

TEST_F(Keyboard, EnterOnADisabledOrHiddenButtonDoesNothing) {
    play();
    p.help.click();
    ASSERT_FALSE(p.shoot.enabled());
    QTest::keyClick(w(p.shoot), Qt::Key_Return);
    QTest::keyClick(w(p.replay), Qt::Key_Return);
    EXPECT_EQ(p.shots, 0);
    EXPECT_FALSE(p.ballrolling.enabled());
    EXPECT_EQ(p.Gamestart.enabled(), false);
}

TEST_F(Keyboard, ArrowsOnTheDirectionSliderAimTheCueBallInCommittedSmallSteps) {
    play();
    p.window.set_focus(p.qline);
    ASSERT_EQ(focused(), w(p.qline));
    const int v = p.qline.value();
    const double d = p.b1d;
    key(Qt::Key_Right);
    EXPECT_EQ(p.qline.value(), v + p.qline.small_step());
    EXPECT_NE(p.b1d, d) << "the change turned the cue ball at once";
    const double turned = p.b1d;
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(p.qline.value(), v - p.qline.small_step());
    EXPECT_NE(p.b1d, turned);
    key(Qt::Key_PageUp);
    EXPECT_EQ(p.qline.value(), v - p.qline.small_step() + p.qline.large_step());
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    EXPECT_EQ(p.qline.value(), v - p.qline.small_step() - p.qline.large_step());
    key(Qt::Key_Up);  // up and down work on a bar lying flat too
    EXPECT_EQ(p.qline.value(), v - p.qline.large_step());
    key(Qt::Key_Down);
    EXPECT_EQ(p.qline.value(), v - p.qline.small_step() - p.qline.large_step());
    EXPECT_FALSE(p.qline.dragging());
}

TEST_F(Keyboard, TabReachesTheEnglishDotWhoseArrowsMoveItAndWhoseNameSaysWhere) {
    play();
    p.window.set_focus(p.help);
    while (focused_name() != "bluedot") {
        key(Qt::Key_Tab);
        ASSERT_NE(focused_name(), "shoot") << "the dot is a Tab stop before the sliders";
    }
    QWidget* dot = focused();
    EXPECT_EQ(spoken(dot, QAccessible::Name), "English dot: 1 right of centre");
    const double left = p.bluedot.left(), top = p.bluedot.top();
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(p.bluedot.left(), left - 30);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(p.bluedot.top(), top - 75);
    EXPECT_EQ(spoken(dot, QAccessible::Name), "English dot: 1 left, 5 above centre");
    EXPECT_EQ(focused(), dot);
}

TEST_F(Keyboard, TheCueBallInHandMovesWithArrowsAndStopsShortOfAnotherBall) {
    play();
    p.window.set_focus(p.help);
    while (focused_name() != "qball") {
        key(Qt::Key_Tab);
        ASSERT_NE(focused_name(), "shoot") << "the cue ball is a Tab stop before the sliders";
    }
    QWidget* cue = focused();
    const double left = p.b1x - p.ballradius;
    key(Qt::Key_Down);
    key(Qt::Key_Right, Qt::ShiftModifier);
    const QString name = spoken(cue, QAccessible::Name);
    EXPECT_TRUE(name.startsWith("Cue ball: ")) << name.toStdString();
    step_until([&] { return p.aimingque.ticks() > 0; });
    EXPECT_DOUBLE_EQ(p.b1x - p.ballradius, left + p.balldiameter);
    // Walk it right along the 8-ball's row: it stops short of the ball.
    p.window.user_drop(current_qball(p), p.b4x - 1500, p.b4y);
    for (int i = 0; i < 150; ++i) key(Qt::Key_Right);
    step_until([&] { return p.aimingque.ticks() > 1; });
    EXPECT_LT(p.b1x, p.b4x);
    EXPECT_NEAR(p.b1y, p.b4y, 1e-9);
    const double gap = std::hypot(p.b4x - p.b1x, p.b4y - p.b1y);
    EXPECT_GE(gap, 1.05 * p.balldiameter);
    EXPECT_LT(gap, 1.05 * p.balldiameter + 15);
}

TEST_F(Keyboard, TheStrengthSliderTakesArrowsToo) {
    play();
    p.window.set_focus(p.strength);
    const int v = p.strength.value();
    const double speed = p.b1s;
    key(p.strength.value() < p.strength.max() ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_NE(p.strength.value(), v);
    EXPECT_NE(p.b1s, speed);
}

TEST_F(Keyboard, TheBallSizePanelCanBeWorkedFromTheKeyboard) {
    p.window.set_focus(p.ball_size);
    key(Qt::Key_Return);
    ASSERT_TRUE(p.ball_maker.visible());
    EXPECT_EQ(focused_name(), "ball_maker");
    const int v = p.ball_maker.value();
    const double diameter = p.balldiameter;
    key(Qt::Key_Right);
    EXPECT_EQ(p.ball_maker.value(), v + p.ball_maker.small_step());
    EXPECT_GT(p.balldiameter, diameter) << "the size applied at once";
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "ball_default");
    key(Qt::Key_Space);
    EXPECT_EQ(p.ball_maker.value(), 398);
    EXPECT_FALSE(p.ball_maker.visible());
    EXPECT_EQ(focused_name(), "ball_size");
}

TEST_F(Keyboard, TheTrailsPanelIsWorkedWithTabArrowsAndSpaceLikeTheOtherPanels) {
    ASSERT_EQ(int(p.trails), 1);
    p.window.set_focus(p.trail);
    key(Qt::Key_Space);
    ASSERT_TRUE(p.Option1.visible() && p.Option2.visible());
    EXPECT_EQ(focused_name(), "trail");
    key(Qt::Key_Tab);  // onto "ON": the panel stays open, nothing is chosen yet
    EXPECT_EQ(focused_name(), "Option1");
    key(Qt::Key_Down);
    EXPECT_EQ(focused_name(), "Option2");
    key(Qt::Key_Up);
    EXPECT_EQ(focused_name(), "Option1");
    key(Qt::Key_Right);
    EXPECT_EQ(focused_name(), "Option2");
    EXPECT_EQ(int(p.trails), 1);
    EXPECT_TRUE(p.Option1.visible() && p.Option2.visible());
    key(Qt::Key_Return);  // "OFF" is chosen, the panel closes, the keyboard goes back to "Trails"
    EXPECT_EQ(int(p.trails), 0);
    EXPECT_TRUE(p.Option2.selected());
    EXPECT_FALSE(p.Option1.visible() || p.Option2.visible());
    EXPECT_EQ(focused_name(), "trail");
    // And back on with Shift+Tab from "About" and Space.
    key(Qt::Key_Space);
    p.window.set_focus(p.about);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused_name(), "Option2");
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    EXPECT_EQ(int(p.trails), 1);
    EXPECT_EQ(focused_name(), "trail");
}

}  // namespace
}  // namespace qm
