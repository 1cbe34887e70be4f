// Every player can play a whole game in the window: from the keyboard alone,
// with the focus always marked, and with a screen reader that finds the
// balls, hears the messages and sets the sliders in degrees and percent.
// Offscreen, with the game's timers stepped by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QImage>
#include <QTest>

#include "aiming/drawing.h"
#include "qt/focus_mark.h"
#include "qt/speech.h"
#include "keyboard_focus.h"
#include "shown_game.h"

namespace qm {
namespace {

// The base must be set up first, because the focus check needs the shown window. Skipping from
// SetUp keeps the test's body from running where the keyboard focus cannot be had.
struct KeysOnly : ShownGame {
    void SetUp() override {
        ShownGame::SetUp();
        SKIP_UNLESS_KEYBOARD_FOCUS(view);
    }
};

// Plays with key presses alone, reaching each control by tab_to. The loop runs once per shot, and
// the flags make each extra, such as the retry, the change of target and turning trails off,
// happen once, at the first turn that allows it.
TEST_F(KeysOnly, AWholeGameIsPlayedToItsEndWithTrailsOnAndThenOff) {
    ASSERT_TRUE(step_until([&] { return p.ui.play.visible() && p.timers.Gamestart.ticks() > 0; }));
    ASSERT_TRUE(tab_to("play"));
    key(Qt::Key_Space);
    ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() && p.mode.interactive == 1; }));
    // Trails must be on at the start, or no shot would end in the mouse wait that is counted
    // below.
    ASSERT_EQ(int(p.settings.trails), 1);

    int waits = 0, shots = 0;
    bool retried = false, swapped = false, turned = false;
    // The limit of 300 turns a game that never ends into a failure instead of a hang.
    while (!over() && shots < 300) {
        ASSERT_TRUE(p.timers.aimingque.enabled());
        if (shots == 0) {
            // Aim a little with the arrows, and put some english on.
            ASSERT_TRUE(tab_to("qline"));
            key(Qt::Key_Right);
            ASSERT_TRUE(tab_to("bluedot"));
            key(Qt::Key_Up);
        }
        // The retry is not offered on every turn, so it waits for its button to be enabled.
        if (!retried && p.ui.mulligan.enabled()) {
            ASSERT_TRUE(tab_to("mulligan"));
            key(Qt::Key_Space);
            retried = true;
            ASSERT_TRUE(p.timers.aimingque.enabled());
            // The button just pressed may no longer be on offer, and a player without a mouse
            // would be lost if the focus went with it.
            EXPECT_NE(focused(), nullptr);
            EXPECT_TRUE(focused()->isVisible());
        }
        if (!swapped && p.ui.change_target.enabled()) {
            ASSERT_TRUE(tab_to("change_target"));
            key(Qt::Key_Return);
            swapped = true;
        }
        // Tried on the fourth turn only, and only if the cue ball is in hand then; a game without
        // that moment passes too.
        if (p.table.ball1 == 1 && shots == 3) {
            ASSERT_TRUE(tab_to("qball"));  // the cue ball in hand
            key(Qt::Key_Left, Qt::ShiftModifier);
        }
        // Two waits have been seen by now, which is what the check after the loop asks for, so the
        // rest of the game can cover play without trails.
        if (waits == 2 && !turned) {
            // Trails off from the top bar's panel, with the keys alone.
            ASSERT_TRUE(tab_to("trail"));
            key(Qt::Key_Space);
            // Tab goes from the top bar's button into its panel, and Down moves on to the second
            // option. The focus is checked before Space is pressed, so that the key cannot land on
            // another control unnoticed.
            key(Qt::Key_Tab);
            key(Qt::Key_Down);
            ASSERT_EQ(focused_name(), "Option2");
            key(Qt::Key_Space);
            ASSERT_EQ(int(p.settings.trails), 0);
            turned = true;
        }
        ASSERT_TRUE(tab_to("shoot"));
        key(Qt::Key_Space);
        ++shots;
        // The shot is over when the balls have stopped; the end of the game is accepted as well,
        // so that the stepping does not run on past it.
        ASSERT_TRUE(step_until([&] { return !p.timers.ballrolling.enabled() || over(); }));
        if (p.timers.ready == 1) {
            // The mouse wait: any key ends it.
            ASSERT_TRUE(p.ui.movemouse.visible());
            ++waits;
            key(Qt::Key_Space);
            EXPECT_EQ(p.timers.ready, 0);
            EXPECT_FALSE(p.ui.movemouse.visible());
        }
    }
    ASSERT_TRUE(over()) << shots << " shots and no end";
    EXPECT_GE(waits, 2) << "shots ended in the mouse wait with trails on";
    EXPECT_TRUE(turned);
    EXPECT_TRUE(retried);
    // Nothing tabbed here: the game itself must put the focus on the button for the next game.
    EXPECT_EQ(focused_name(), "replay");
    key(Qt::Key_Space);  // PLAY AGAIN
    // Aiming alone could belong to the old game; the break, with the shot count back at 0, shows a
    // new one.
    EXPECT_TRUE(step_until([&] { return p.timers.aimingque.enabled() && p.mode.interactive == 1 && p.score.break_ == 1; }));
    EXPECT_EQ(p.score.shots, 0);
}

// ---- The focus mark ----

struct MarkCase {
    const char* name;
    // A function rather than a reference, because the cases are listed before any test has built
    // its Pool; it is called once the test's own game exists.
    Control& (*control)(Pool&);
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class TheFocusMark : public KeysOnly, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(TheFocusMark, RingsTheFocusedControlYellowOutsideAndBlackInsideTwoPixelsEach) {
    ASSERT_TRUE(take_over(p));
    // With trails off a shot does not stop in the mouse wait, so stepping leads straight on to the
    // next aiming.
    p.settings.trails = 0;
    p.ui.shoot.click();  // a second shot: every button of the bar is offered
    ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() || over(); }));
    // The stepping also ends when the game does; this line rules that out, as the bar would then
    // be a different one.
    ASSERT_TRUE(p.timers.aimingque.enabled());
    Control& c = GetParam().control(p);
    QWidget* target = view.stop_widget(c);
    ASSERT_NE(target, nullptr);
    target->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), target);
    // Pending events must be handled first, so that the mark has moved and been laid out before
    // the picture is taken.
    QApplication::processEvents();
    ASSERT_TRUE(view.focus_mark().isVisible());
    const QImage shot = view.grab().toImage();
    // The ring's inside: the stop's edge, round the control (a small one as wide as a small button).
    const QRect r = target->geometry();
    EXPECT_TRUE(r.contains(view.window_rect(c.rect())));
    EXPECT_GE(std::min(r.width(), r.height()), 24) << "as plain round the english dot as round a button";
    const QColor yellow(255, 255, 0);
    // QRect's right and bottom are the last pixels inside. With a left edge of 100 and a width of
    // 30 the right is 129: band 1 then reads yellow at 99 and 130, just outside, and black at 100,
    // the edge itself. Each further band steps one pixel away from the edge on both sides.
    for (int band = 1; band <= FocusMark::kBand; ++band) {
        SCOPED_TRACE(band);
        EXPECT_EQ(shot.pixelColor(r.left() - band, r.center().y()), yellow);
        EXPECT_EQ(shot.pixelColor(r.right() + band, r.center().y()), yellow);
        EXPECT_EQ(shot.pixelColor(r.center().x(), r.top() - band), yellow);
        EXPECT_EQ(shot.pixelColor(r.left() + band - 1, r.center().y()), QColor(Qt::black));
        EXPECT_EQ(shot.pixelColor(r.center().x(), r.bottom() - band + 1), QColor(Qt::black));
    }
    // The middle is the control's own.
    EXPECT_NE(shot.pixelColor(r.center()), yellow);
    // And the mark goes with the focus.
    p.ui.window.set_focus(p.ui.help);
    QApplication::processEvents();
    EXPECT_EQ(view.focus_mark().widget(), view.widget_for(p.ui.help));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, TheFocusMark,
    ::testing::Values(MarkCase{"cue_ball_in_hand", [](Pool& p) -> Control& { return current_qball(p.ui, p.table); }},
                      MarkCase{"english_dot", [](Pool& p) -> Control& { return p.ui.bluedot; }},
                      MarkCase{"button", [](Pool& p) -> Control& { return p.ui.help; }},
                      MarkCase{"yellow_button", [](Pool& p) -> Control& { return p.ui.restart; }},
                      MarkCase{"slider", [](Pool& p) -> Control& { return p.ui.strength; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The retry is pressed from the keyboard, so the focus sits on its button at the moment the table
// is put back. Afterwards it must be on a visible control, and the mark must be on that same one.
TEST_F(KeysOnly, AfterRetryTheFocusIsOnAShownMarkedControl) {
    ASSERT_TRUE(take_over(p));
    p.settings.trails = 0;
    p.ui.shoot.click();
    ASSERT_TRUE(step_until([&] { return p.timers.aimingque.enabled() || over(); }));
    ASSERT_TRUE(tab_to("mulligan"));
    key(Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(focused()->isVisible());
    EXPECT_EQ(view.focus_mark().widget(), focused());
    EXPECT_TRUE(view.focus_mark().isVisible());
}

// ---- A screen reader ----

QAccessibleInterface* accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

TEST_F(ShownGame, TheWindowIsAFrameWithTheGamesTitle) {
    QAccessibleInterface* a = accessible(&view);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Window);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), p.ui.window.title);
}

// The role lets a screen reader present the two as a choice of one.
TEST_F(ShownGame, TheTrailsOptionsAreRadioButtons) {
    for (const OptionButton* o : {&p.ui.Option1, &p.ui.Option2})
        EXPECT_EQ(accessible(view.widget_for(*o))->role(), QAccessible::RadioButton) << o->name();
}

TEST_F(ShownGame, EachBallIsInTheTreeSayingWhereItStands) {
    ASSERT_TRUE(take_over(p));
    QAccessibleInterface* a = accessible(&view);
    std::vector<std::string> balls;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* c = a->child(i);
        // The window's other children have other roles, so this filter leaves the balls, in the
        // order they are read out.
        if (c && c->role() == QAccessible::Graphic) balls.push_back(c->text(QAccessible::Name).toStdString());
    }
    ASSERT_EQ(balls.size(), 4u);
    // The cue ball's place is compared in full; for the others rfind at position 0 checks only how
    // the text begins, so their exact places are left open.
    EXPECT_EQ(balls[0], "Cue ball: on the table, 25.0% across, 50.0% down");
    EXPECT_EQ(balls[1].rfind("Upper red ball: on the table", 0), 0u) << balls[1];
    EXPECT_EQ(balls[2].rfind("Lower red ball: on the table", 0), 0u) << balls[2];
    // The cue ball in hand's picture says the same place as the ball.
    EXPECT_EQ(view.stop_widget(current_qball(p.ui, p.table))->accessibleName().toStdString(), balls[0]);
    EXPECT_EQ(balls[3].rfind("8-ball: on the table", 0), 0u) << balls[3];
}

TEST_F(ShownGame, TheMessagesAreSaidWhenTheyAppear) {
    ASSERT_TRUE(take_over(p));
    QWidget* status = view.speech().status();
    QWidget* count = view.speech().stand_in(p.ui.shotcount);
    ASSERT_TRUE(count && count->isVisible());
    EXPECT_EQ(count->accessibleName(), "Shot 1");
    EXPECT_EQ(status->accessibleName(), "Shot 1");
    p.ui.shoot.click();
    // The game may also end on this shot, so the stepping stops for that too and cannot run on;
    // the next line then insists that it was the wait.
    ASSERT_TRUE(step_until([&] { return p.timers.ready == 1 || p.score.done + p.score.rf + p.score.sd > 0; }));
    ASSERT_EQ(p.timers.ready, 1) << "trails are on";
    QWidget* wait = view.speech().stand_in(p.ui.movemouse);
    ASSERT_TRUE(wait && wait->isVisible());
    EXPECT_EQ(accessible(wait)->text(QAccessible::Name), "Move the mouse to erase trails and start the next shot.");
    EXPECT_EQ(accessible(wait)->text(QAccessible::Description), "Or press any key");
    EXPECT_EQ(status->accessibleName(), "Move the mouse to erase trails and start the next shot.");
    EXPECT_EQ(accessible(status)->role(), QAccessible::StatusBar);
    p.ui.window.user_key();
    EXPECT_FALSE(wait->isVisible());
    EXPECT_EQ(status->accessibleName(), "Shot 2") << "the count of the next shot is said";
}

// A screen reader works in degrees and percent, while the sliders hold whole numbers of their own.
// Each value set here is followed through to the slider and then to the table's aim, with no timer
// stepped in between.
TEST_F(ShownGame, TheSlidersReadAndTakeDegreesAndPercentAndTurnTheAimAtOnce) {
    ASSERT_TRUE(take_over(p));
    QAccessibleInterface* direction = accessible(view.widget_for(p.ui.qline));
    QAccessibleInterface* strength = accessible(view.widget_for(p.ui.strength));
    ASSERT_EQ(direction->role(), QAccessible::Slider);
    ASSERT_NE(direction->valueInterface(), nullptr);
    EXPECT_EQ(direction->valueInterface()->maximumValue().toDouble(), 180);
    EXPECT_EQ(strength->valueInterface()->maximumValue().toDouble(), 100);

    direction->valueInterface()->setCurrentValue(90.0);
    EXPECT_EQ(p.ui.qline.value(), 6571);
    // Whole slider positions meet 90 degrees only nearly, hence the tolerance of 0.001 radians,
    // about 0.06 degrees. The value read back is still exactly 90.0, because it is rounded to the
    // shown figure.
    EXPECT_NEAR(p.table.b1d, p.table.Pi / 2, 0.001) << "the aim turned without a key";
    EXPECT_EQ(direction->text(QAccessible::Value), "90.0 degrees, aimed at no ball");
    EXPECT_EQ(direction->valueInterface()->currentValue().toDouble(), 90.0) << "rounded as the figure under it reads";
    EXPECT_NEAR(direction->valueInterface()->minimumStepSize().toDouble(), 0.1146, 1e-4) << "an arrow key's step";
    // The visible scroll bar must have moved along with the game's slider.
    EXPECT_EQ(static_cast<QScrollBar*>(view.widget_for(p.ui.qline))->value(), 6571);

    const double before = p.table.b1d;
    // The increase action must go one small step, as an arrow key does, and turn the aim with it.
    direction->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(p.ui.qline.value(), 6571 + p.ui.qline.small_step());
    EXPECT_GT(p.table.b1d, before);

    strength->valueInterface()->setCurrentValue(100.0);
    EXPECT_EQ(p.ui.strength.value(), p.ui.strength.max());
    // The full 100 percent must reach the table as the slider's own maximum, not as the number
    // 100.
    EXPECT_EQ(p.table.b1s, p.ui.strength.max());
    EXPECT_EQ(strength->text(QAccessible::Value), "100%");
}

}  // namespace
}  // namespace qm
