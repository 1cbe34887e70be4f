// The window for a player without a mouse or without sight: every control
// has an accessible name, the pictures describe their words, Tab walks the
// shown controls in order, Space and Enter press buttons, arrow and page keys
// move the scroll bars. Offscreen, with the game's timers stepped by hand.
#include <gtest/gtest.h>

#include <algorithm>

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
    // Gives the widget drawn for a control, or null for one without a widget, so loops over all
    // controls must test the result first.
    QWidget* w(const Control& c) { return view.widget_for(c); }
    // Reads the text from Qt's accessibility interface. A widget without one gives an empty
    // string, so a check for words fails instead of dereferencing null.
    static QString spoken(QWidget* widget, QAccessible::Text t) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        return a ? a->text(t) : QString();
    }
};

// Fixture for tests that press keys. They need the window active, or the focus lookups and key
// presses below have no widget to work on.
struct Keyboard : ShownGame {
    void SetUp() override {
        ShownGame::SetUp();
        // This comes after the base SetUp because the window must be shown before it can become
        // active. A skip raised in SetUp also keeps the test body from running.
        SKIP_UNLESS_KEYBOARD_FOCUS(view);
    }
    // "CLICK HERE TO PLAY" and the first shot of an interactive game set up.
    void play() {
        // A failed ASSERT leaves play() alone, not the test that called it: the failure is
        // recorded and the caller's body runs on.
        ASSERT_TRUE(take_over(p));
    }
    QWidget* w(const Control& c) { return view.widget_for(c); }
    // Sends the key to whichever widget has the focus now. The lookup is made anew for each press,
    // so a press that moves the focus is followed by the next one.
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
    for (Control* c : p.ui.window.controls()) {
        QWidget* widget = w(*c);
        if (!widget) continue;
        SCOPED_TRACE(c->name());
        const QString name = spoken(widget, QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty());
        if (c->kind() == Kind::Button) {
            // The caption is trimmed because some are padded, as " RETRY Last Shot" is, while the
            // accessible name is expected without the padding.
            EXPECT_EQ(name, QString::fromStdString(static_cast<Button*>(c)->caption).trimmed());
        } else if (c->kind() == Kind::Option) {
            EXPECT_EQ(name, QString::fromStdString(static_cast<OptionButton*>(c)->caption));
        } else if (c->kind() == Kind::Check) {
            EXPECT_EQ(name, QString::fromStdString(static_cast<CheckBox*>(c)->caption));
        }
        ++named;
    }
    // The exact count keeps the loop from passing on an empty or shortened list. A control with a
    // widget that is added or removed changes this number.
    EXPECT_EQ(named, 49);
    EXPECT_EQ(spoken(w(p.ui.qline), QAccessible::Name), "Shot direction");
    EXPECT_EQ(spoken(w(p.ui.sound_volume), QAccessible::Name), "Volume");
    EXPECT_EQ(spoken(w(p.ui.strength), QAccessible::Name), "Shot strength");
    EXPECT_EQ(spoken(w(p.ui.pocket_maker), QAccessible::Name), "Pocket size");
    EXPECT_EQ(spoken(w(p.ui.ball_maker), QAccessible::Name), "Ball size");
    // Buttons that share a caption are told apart by their description.
    EXPECT_NE(spoken(w(p.ui.ball_default), QAccessible::Description),
              spoken(w(p.ui.pocket_default), QAccessible::Description));
    EXPECT_NE(spoken(w(p.ui.about_ok), QAccessible::Description), spoken(w(p.ui.OK), QAccessible::Description));
}

TEST_F(Speech, TheSmoothMotionBoxIsACheckBoxThatSaysWhetherItIsOn) {
    p.ui.trail.click();
    // The interface is fetched once and kept, so the second reading of checked, after the click,
    // shows that the state is read live and not fixed when the interface was made.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w(p.ui.smooth));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_TRUE(a->state().checked);
    p.ui.smooth.click();
    EXPECT_FALSE(a->state().checked);
    EXPECT_FALSE(spoken(w(p.ui.smooth), QAccessible::Description).isEmpty());
}

TEST_F(Speech, ThePicturesDescribeTheirWords) {
    const QString about = spoken(w(p.ui.about_text), QAccessible::Description);
    EXPECT_TRUE(about.contains("Quillmere")) << about.toStdString();
    const QString help = spoken(w(p.ui.poolhelp), QAccessible::Description);
    // The broken literals join into single strings, and contains() compares case and spaces
    // exactly. A description with a line break or a double space inside one of these sentences
    // would fail.
    for (const char* words : {"How to prepare each shot.",
                              "Click on the blue dot and drag it to a new location to put some topspin, bottomspin or "
                              "sidespin on the qball.",
                              "Adjust the direction of the qball with this slider. Click on either side of the slider "
                              "for large adjustments and click on the end arrows for small adjustments.",
                              "Click on either side of this slider to adjust shot strength."})
        EXPECT_TRUE(help.contains(words)) << words;
    const QString hint = spoken(w(p.ui.qball_hint), QAccessible::Description);
    EXPECT_TRUE(hint.contains("Special Hint!"));
    EXPECT_TRUE(hint.contains("You can customize your shots by clicking and dragging the q-ball to a new position."));
    for (const PictureBox* b : {&p.ui.about_text, &p.ui.poolhelp, &p.ui.qball_hint})
        EXPECT_FALSE(spoken(w(*b), QAccessible::Name).isEmpty()) << b->name();
}

// Tab from "Pockets" round to "Pockets" again, naming each control it stops at.
std::vector<std::string> tab_round(Keyboard& k, int presses = 40) {
    // The name is noted before Tab is pressed, so "pocket_size" is the first entry and is not
    // repeated when the round closes. If the focus never comes back, the loop stops after the
    // given number of presses and the overlong list fails the caller's comparison.
    std::vector<std::string> names;
    k.p.ui.window.set_focus(k.p.ui.pocket_size);
    for (int i = 0; i < presses; ++i) {
        names.push_back(k.focused_name());
        k.key(Qt::Key_Tab);
        if (k.focused() == k.w(k.p.ui.pocket_size)) break;
    }
    return names;
}

TEST_F(Keyboard, TabWalksTheTopBarThenTheShotBarLeftToRight) {
    play();
    // At the break, "Rack 'em Up Again", " RETRY Last Shot" and "Aim at other red ball" are not offered.
    // "Best games", at the rail's left, is last before "Pockets" again.
    const std::vector<std::string> want = {"pocket_size", "ball_size", "trail", "sound",   "about", "selfplaymode", "quit",
                                           "help",        "qball",     "bluedot", "qline", "strength",     "shoot",
                                           "best_games",  "practice"};
    EXPECT_EQ(tab_round(*this), want);

    // After the break the whole shot bar is offered, left to right.
    p.settings.trails = 0;
    p.ui.shoot.click();
    // The wait also ends when the shot finishes the game, since one of the three counts is then
    // above zero. The assertion after it rules that case out, as there would be no next shot bar
    // to walk.
    ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() || p.score.done + p.score.rf + p.score.sd > 0; }));
    ASSERT_TRUE(p.timers.aimingque.enabled());
    ASSERT_TRUE(p.ui.change_target.enabled()) << "both reds still on the table with this seed";
    const std::vector<std::string> later = {"pocket_size", "ball_size",     "trail", "sound", "about",    "selfplaymode",
                                            "quit",        "help",          "restart", "mulligan", "change_target",
                                            "qball",       "bluedot",       "qline",   "strength", "shoot",
                                            "best_games",  "practice"};
    // The 15 stops of the break become 18: "restart", "mulligan" and "change_target" come in
    // between "help" and "qball", and the rest keep their order.
    EXPECT_EQ(tab_round(*this), later);
    // And back with Shift+Tab.
    p.ui.window.set_focus(p.ui.shoot);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused_name(), "strength");
}

TEST_F(Keyboard, TabPassesOverHiddenAndDisabledControlsAndStopsInAnOpenPanel) {
    play();
    p.ui.help.click();  // the shot help: SHOOT is disabled, its OK takes the focus
    ASSERT_FALSE(p.ui.shoot.enabled());
    EXPECT_EQ(focused_name(), "OK");
    const std::vector<std::string> want = {"pocket_size", "ball_size", "trail", "sound", "about", "selfplaymode", "quit",
                                           "help",        "OK",        "qball", "bluedot", "qline",      "strength",
                                           "best_games",  "practice"};
    // Still 15 stops: the panel's "OK" comes in after "help" and the disabled "shoot" drops out.
    // The walk sets its own starting focus, so it doesn't matter that "OK" holds the focus here.
    EXPECT_EQ(tab_round(*this), want);

    p.ui.OK.click();
    p.ui.pocket_size.click();  // the pocket size panel opens after "Pockets"
    EXPECT_EQ(focused_name(), "pocket_maker");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "pocket_default");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "pocket_maker_ok");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "ball_size");
}

// One row of the button test. The modifiers are part of it because Qt tells the keypad's Enter
// from Return by both the key code and KeypadModifier.
struct PressKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};
// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const PressKey& c, std::ostream* os) { *os << c.name; }

class PressingAButton : public Keyboard, public ::testing::WithParamInterface<PressKey> {};

// The same key is pressed twice with no focus set in between. The first press must move the focus
// to the panel's OK for the second to close it, and closing must hand the focus back to "about".
TEST_P(PressingAButton, OpensAndClosesAPanelLikeAClick) {
    p.ui.window.set_focus(p.ui.about);
    ASSERT_EQ(focused(), w(p.ui.about));
    key(GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(p.ui.about_text.visible());
    EXPECT_EQ(focused_name(), "about_ok");
    key(GetParam().key, GetParam().modifiers);  // its "OK"
    EXPECT_FALSE(p.ui.about_text.visible());
    EXPECT_EQ(focused_name(), "about");
}

// The row names become part of the test names, so they may hold letters, digits and underscores
// but no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Keys, PressingAButton,
                         ::testing::Values(PressKey{"space", Qt::Key_Space, Qt::NoModifier},
                                           PressKey{"return", Qt::Key_Return, Qt::NoModifier},
                                           PressKey{"keypad_enter", Qt::Key_Enter, Qt::KeypadModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, EnterOnSHOOTPlaysTheShot) {
    play();
    p.ui.window.set_focus(p.ui.shoot);
    key(Qt::Key_Return);
    EXPECT_EQ(p.score.shots, 1);
    EXPECT_TRUE(p.timers.ballrolling.enabled());
}

TEST_F(Keyboard, EnterOnADisabledOrHiddenButtonDoesNothing) {
    play();
    p.ui.help.click();
    ASSERT_FALSE(p.ui.shoot.enabled());
    // The keys go straight to the two widgets, since key() would send them to the focused one, and
    // a disabled or hidden button isn't that.
    QTest::keyClick(w(p.ui.shoot), Qt::Key_Return);
    QTest::keyClick(w(p.ui.replay), Qt::Key_Return);
    EXPECT_EQ(p.score.shots, 0);
    EXPECT_FALSE(p.timers.ballrolling.enabled());
    // "PLAY AGAIN" racks through this timer, so it would be running if the hidden button had taken
    // the key.
    EXPECT_EQ(p.timers.Gamestart.enabled(), false);
}

TEST_F(Keyboard, ArrowsOnTheDirectionSliderAimTheCueBallInCommittedSmallSteps) {
    play();
    p.ui.window.set_focus(p.ui.qline);
    ASSERT_EQ(focused(), w(p.ui.qline));
    // The slider is followed as offsets from v. With small step s and large step l they run +s,
    // -s, -s+l, -s-l, -l and -s-l again. The sums hold as long as no step is cut short at an end
    // of the bar.
    const int v = p.ui.qline.value();
    const double d = p.table.b1d;
    key(Qt::Key_Right);
    EXPECT_EQ(p.ui.qline.value(), v + p.ui.qline.small_step());
    EXPECT_NE(p.table.b1d, d) << "the change turned the cue ball at once";
    const double turned = p.table.b1d;
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(p.ui.qline.value(), v - p.ui.qline.small_step());
    // Two steps left from v+s end at v-s, so the direction must differ from the one noted at v+s.
    // No timer is stepped in between: the key press itself has to turn the ball.
    EXPECT_NE(p.table.b1d, turned);
    key(Qt::Key_PageUp);
    EXPECT_EQ(p.ui.qline.value(), v - p.ui.qline.small_step() + p.ui.qline.large_step());
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    EXPECT_EQ(p.ui.qline.value(), v - p.ui.qline.small_step() - p.ui.qline.large_step());
    key(Qt::Key_Up);  // up and down work on a bar lying flat too
    EXPECT_EQ(p.ui.qline.value(), v - p.ui.qline.large_step());
    key(Qt::Key_Down);
    EXPECT_EQ(p.ui.qline.value(), v - p.ui.qline.small_step() - p.ui.qline.large_step());
    EXPECT_FALSE(p.ui.qline.dragging());
}

TEST_F(Keyboard, ShiftWithPageUpOrPageDownMovesASliderTenLargeStepsAndTheFigureFollows) {
    play();
    for (ScrollBar* s : {&p.ui.qline, &p.ui.strength}) {
        SCOPED_TRACE(s->name());
        // Starting in the middle leaves room to move both ways.
        s->set_value((s->min() + s->max()) / 2);
        p.ui.window.set_focus(*s);
        const int v = s->value();
        // A copy of the caption, so that the text before the key can be compared with the text
        // after it.
        const std::string figure = (s == &p.ui.qline ? p.ui.direction_figure : p.ui.strength_figure).caption;
        QTest::keyClick(focused(), Qt::Key_PageDown, Qt::ShiftModifier);
        EXPECT_EQ(s->value(), std::max(s->min(), v - 10 * s->large_step()));
        EXPECT_NE((s == &p.ui.qline ? p.ui.direction_figure : p.ui.strength_figure).caption, figure);
        QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ShiftModifier);
        // Both moves stop at the bar's ends, so up need not undo down. On a bar from 0 to 80 with
        // a large step of 10, 40 goes down to 0, not -60, and then up to 80, not 100 and not back
        // to 40.
        EXPECT_EQ(s->value(), std::min(s->max(), std::max(s->min(), v - 10 * s->large_step()) + 10 * s->large_step()));
    }
}

TEST_F(Keyboard, TheDisabledRackEmUpAgainReadsAtAContrastOfAtLeastFourAndAHalf) {
    play();
    QWidget* b = w(p.ui.restart);
    const QPalette pal = b->palette();
    // Relative luminance as the web accessibility guidelines define it: lin undoes the sRGB curve
    // of each channel, and the weights add up to 1, so black gives 0 and white 1.
    const auto lum = [](const QColor& c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double back = lum(pal.color(QPalette::Disabled, QPalette::Button));
    const double text = lum(pal.color(QPalette::Disabled, QPalette::ButtonText));
    // The lighter colour goes on top whichever of the two it is, so the ratio is at least 1. White
    // on black gives 1.05 / 0.05 = 21; 4.5 is the guidelines' minimum for ordinary text.
    EXPECT_GE((std::max(back, text) + 0.05) / (std::min(back, text) + 0.05), 4.5);
    EXPECT_NE(pal.color(QPalette::Disabled, QPalette::ButtonText), pal.color(QPalette::Active, QPalette::ButtonText))
        << "still looks disabled";
}

TEST_F(Keyboard, TabReachesTheEnglishDotWhoseArrowsMoveItAndWhoseNameSaysWhere) {
    play();
    p.ui.window.set_focus(p.ui.help);
    // Reaching "shoot" fails the test, which also keeps the loop from going round for ever if the
    // dot is no Tab stop.
    while (focused_name() != "bluedot") {
        key(Qt::Key_Tab);
        ASSERT_NE(focused_name(), "shoot") << "the dot is a Tab stop before the sliders";
    }
    QWidget* dot = focused();
    EXPECT_EQ(spoken(dot, QAccessible::Name), "English dot: 1 right of centre");
    const double left = p.ui.bluedot.left(), top = p.ui.bluedot.top();
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    // Two presses make 30, so an arrow moves the dot 15 units, and with Shift 75, five times as
    // far. The spoken name counts in those steps: from 1 right, two steps left give 1 left, and
    // the Shift press gives 5 above.
    EXPECT_EQ(p.ui.bluedot.left(), left - 30);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(p.ui.bluedot.top(), top - 75);
    EXPECT_EQ(spoken(dot, QAccessible::Name), "English dot: 1 left, 5 above centre");
    EXPECT_EQ(focused(), dot);
}

TEST_F(Keyboard, TheCueBallInHandMovesWithArrowsAndStopsShortOfAnotherBall) {
    play();
    p.ui.window.set_focus(p.ui.help);
    while (focused_name() != "qball") {
        key(Qt::Key_Tab);
        ASSERT_NE(focused_name(), "shoot") << "the cue ball is a Tab stop before the sliders";
    }
    QWidget* cue = focused();
    const double left = p.table.b1x - p.table.ballradius;
    key(Qt::Key_Down);
    key(Qt::Key_Right, Qt::ShiftModifier);
    const QString name = spoken(cue, QAccessible::Name);
    EXPECT_TRUE(name.startsWith("Cue ball: ")) << name.toStdString();
    // The table's cue ball is compared after the aiming timer has ticked, as in the dragging test.
    // The result of the wait is not checked, so a wait that runs out shows up in the comparison
    // below.
    step_until([&] { return p.timers.aimingque.ticks() > 0; });
    // Shift with an arrow moves the cue ball by its own diameter. The Down press before it must
    // leave the sideways place alone.
    EXPECT_DOUBLE_EQ(p.table.b1x - p.table.ballradius, left + p.table.balldiameter);
    // Walk it right along the 8-ball's row: it stops short of the ball.
    p.ui.window.user_drop(current_qball(p.ui, p.table), p.table.b4x - 1500, p.table.b4y);
    // The ball starts 1500 units left of ball 4, so at 10 units or more a press these 150 presses
    // would carry it to that ball's centre or beyond if nothing stopped it.
    for (int i = 0; i < 150; ++i) key(Qt::Key_Right);
    step_until([&] { return p.timers.aimingque.ticks() > 1; });
    EXPECT_LT(p.table.b1x, p.table.b4x);
    // Still in the same row: the cue ball was stopped, not pushed around the other ball.
    EXPECT_NEAR(p.table.b1y, p.table.b4y, 1e-9);
    const double gap = std::hypot(p.table.b4x - p.table.b1x, p.table.b4y - p.table.b1y);
    // The gap between centres must be at least 1.05 diameters and less than 15 units more, so the
    // ball stops neither too close nor too early. With a diameter of 300 that is from 315 up to,
    // but not including, 330.
    EXPECT_GE(gap, 1.05 * p.table.balldiameter);
    EXPECT_LT(gap, 1.05 * p.table.balldiameter + 15);
}

TEST_F(Keyboard, TheStrengthSliderTakesArrowsToo) {
    play();
    p.ui.window.set_focus(p.ui.strength);
    const int v = p.ui.strength.value();
    const double speed = p.table.b1s;
    // At the maximum, Right would change nothing, so the key is picked to have room to move.
    key(p.ui.strength.value() < p.ui.strength.max() ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_NE(p.ui.strength.value(), v);
    EXPECT_NE(p.table.b1s, speed);
}

TEST_F(Keyboard, TheBallSizePanelCanBeWorkedFromTheKeyboard) {
    // No play() here: the panel is opened without taking over the game first.
    p.ui.window.set_focus(p.ui.ball_size);
    key(Qt::Key_Return);
    ASSERT_TRUE(p.ui.ball_maker.visible());
    EXPECT_EQ(focused_name(), "ball_maker");
    const int v = p.ui.ball_maker.value();
    const double diameter = p.table.balldiameter;
    key(Qt::Key_Right);
    EXPECT_EQ(p.ui.ball_maker.value(), v + p.ui.ball_maker.small_step());
    EXPECT_GT(p.table.balldiameter, diameter) << "the size applied at once";
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "ball_default");
    key(Qt::Key_Space);
    // "ball_default" does two things on one press: it puts the slider at 398 and closes the panel,
    // which returns the focus to the button that opened it.
    EXPECT_EQ(p.ui.ball_maker.value(), 398);
    EXPECT_FALSE(p.ui.ball_maker.visible());
    EXPECT_EQ(focused_name(), "ball_size");
}

TEST_F(Keyboard, TheTrailsPanelIsWorkedWithTabArrowsAndSpaceLikeTheOtherPanels) {
    ASSERT_EQ(int(p.settings.trails), 1);
    p.ui.window.set_focus(p.ui.trail);
    key(Qt::Key_Space);
    ASSERT_TRUE(p.ui.Option1.visible() && p.ui.Option2.visible());
    // Unlike the two size panels, this one leaves the focus on its button when it opens, so a Tab
    // is needed to enter it.
    EXPECT_EQ(focused_name(), "trail");
    key(Qt::Key_Tab);  // onto "ON": the panel stays open, nothing is chosen yet
    EXPECT_EQ(focused_name(), "Option1");
    key(Qt::Key_Down);
    EXPECT_EQ(focused_name(), "Option2");
    key(Qt::Key_Up);
    EXPECT_EQ(focused_name(), "Option1");
    key(Qt::Key_Right);
    EXPECT_EQ(focused_name(), "Option2");
    // Four moves between the options have changed the focus but not the setting. Choosing takes
    // Space or Return, and that also closes the panel.
    EXPECT_EQ(int(p.settings.trails), 1);
    EXPECT_TRUE(p.ui.Option1.visible() && p.ui.Option2.visible());
    key(Qt::Key_Return);  // "OFF" is chosen, the panel closes, the keyboard goes back to "Trails"
    EXPECT_EQ(int(p.settings.trails), 0);
    EXPECT_TRUE(p.ui.Option2.selected());
    EXPECT_FALSE(p.ui.Option1.visible() || p.ui.Option2.visible());
    EXPECT_EQ(focused_name(), "trail");
    // "Smooth motion" turned off and on, the panel open; then trails back on
    // with Shift+Tab from "Sound" and Space.
    key(Qt::Key_Space);
    // The open panel sits between "Trails" and "Sound" in the Tab order, so going back from
    // "Sound" enters it at its last control.
    p.ui.window.set_focus(p.ui.sound);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused_name(), "smooth");
    key(Qt::Key_Space);
    EXPECT_EQ(p.settings.smooth, 0);
    key(Qt::Key_Return);
    EXPECT_EQ(p.settings.smooth, 1);
    // Turning the box off and on leaves the panel open and the focus in place, unlike choosing
    // "ON" or "OFF".
    EXPECT_TRUE(p.ui.smooth.visible() && p.ui.Option1.visible());
    EXPECT_EQ(focused_name(), "smooth");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused_name(), "Option2");
    // Left goes from "OFF" to "ON", and Space then chooses it, which closes the panel and returns
    // the focus to "trail".
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    EXPECT_EQ(int(p.settings.trails), 1);
    EXPECT_EQ(focused_name(), "trail");
}

}  // namespace
}  // namespace qm
