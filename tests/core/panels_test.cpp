// The top bar's panels and the shot help: which panels each event opens and
// closes, where the focus goes, SHOOT while the help is open, the defaults
// of "Restore Default", the trails options and the "Smooth motion" box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "aiming/drawing.h"
#include "flow_fixture.h"

namespace qm {
namespace {

// Panels by letter: P pocket size, B ball size, T trails, A about, H shot help.
std::vector<std::vector<Control*>> panels(Pool& p) {
    return {{&p.ui.pocket_maker, &p.ui.pocket_default, &p.ui.pocket_maker_ok},
            {&p.ui.ball_maker, &p.ui.ball_default, &p.ui.ball_maker_ok},
            {&p.ui.Option1, &p.ui.Option2, &p.ui.smooth},
            {&p.ui.about_text, &p.ui.about_ok},
            {&p.ui.poolhelp, &p.ui.qball_hint, &p.ui.OK}};
}
constexpr char kLetters[] = "PBTAH";

// The open panels in PBTAH order; a panel only partly shown reads as '?'.
std::string open_panels(Pool& p) {
    std::string s;
    const auto all = panels(p);
    for (std::size_t i = 0; i < all.size(); ++i) {
        int shown = 0;
        for (const Control* c : all[i]) shown += c->visible();
        if (shown == static_cast<int>(all[i].size())) s += kLetters[i];
        else if (shown > 0) s += '?';
    }
    return s;
}

void open_only(Pool& p, const std::string& letters) {
    const auto all = panels(p);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (Control* c : all[i]) c->set_visible(letters.find(kLetters[i]) != std::string::npos);
}

// An interactive game with its first shot being aimed: the shot controls,
// "How to adjust shots" among them, are shown.
struct Panels : ::testing::Test {
    Panels() {
        g.interactive_rack();
        EXPECT_TRUE(p.ui.help.visible());
    }
    FlowGame g;
    Pool& p = g.p;
};

struct EventRow {
    const char* before;
    const char* event;
    const char* after;
    const char* focus;  // name of the control that holds the focus afterwards
};

// Before each event the focus is on "How to adjust shots", as the shot set-up leaves it.
const EventRow kEvents[] = {
    {"", "Pockets", "P", "pocket_maker"},
    {"P", "Pockets", "", "help"},
    {"BT", "Pockets", "PBT", "pocket_maker"},  // leaves the ball and trails panels open
    {"AH", "Pockets", "P", "pocket_maker"},
    {"", "Balls", "B", "ball_maker"},
    {"B", "Balls", "", "help"},
    {"P", "Balls", "PB", "ball_maker"},  // leaves the pocket panel open
    {"TAH", "Balls", "B", "ball_maker"},
    {"", "Trails", "T", "help"},
    {"T", "Trails", "", "help"},
    {"P", "Trails", "PT", "help"},  // leaves the pocket panel open
    {"BAH", "Trails", "T", "help"},
    {"", "About", "A", "about_ok"},
    {"PBTH", "About", "A", "about_ok"},  // closes every other panel
    {"A", "About", "", "help"},
    {"PA", "About", "P", "help"},  // closing the about panel touches nothing else
    {"", "How to adjust shots", "H", "OK"},
    {"A", "How to adjust shots", "H", "OK"},
    {"PBT", "How to adjust shots", "PBTH", "OK"},
    {"H", "How to adjust shots", "", "help"},
    {"PH", "How to adjust shots", "P", "help"},
    {"H", "OK of the help", "", "help"},
    {"A", "OK of About", "", "about"},
    {"PA", "OK of About", "P", "about"},
    {"B", "OK of Balls", "", "ball_size"},
    {"PB", "OK of Balls", "P", "ball_size"},
    {"P", "OK of Pockets", "", "pocket_size"},
    {"PB", "OK of Pockets", "B", "pocket_size"},
    {"B", "Restore Default ", "", "ball_size"},
    {"P", "Restore Default", "", "pocket_size"},
    {"T", "ON clicked", "", "help"},
    {"T", "OFF clicked", "", "help"},
    {"PT", "Smooth motion clicked", "PT", "help"},  // a box turned over: the panel stays
    // A click's focus chooses the option and closes the panel; the keyboard goes back to "Trails".
    {"PT", "ON gets the focus", "P", "trail"},
    {"T", "OFF gets the focus", "", "trail"},
};

void raise(Pool& p, const std::string& event) {
    const std::vector<std::pair<std::string, std::function<void()>>> events = {
        {"Pockets", [&] { p.ui.pocket_size.click(); }},
        {"Balls", [&] { p.ui.ball_size.click(); }},
        {"Trails", [&] { p.ui.trail.click(); }},
        {"About", [&] { p.ui.about.click(); }},
        {"How to adjust shots", [&] { p.ui.help.click(); }},
        {"OK of the help", [&] { p.ui.OK.click(); }},
        {"OK of About", [&] { p.ui.about_ok.click(); }},
        {"OK of Balls", [&] { p.ui.ball_maker_ok.click(); }},
        {"OK of Pockets", [&] { p.ui.pocket_maker_ok.click(); }},
        {"Restore Default ", [&] { p.ui.ball_default.click(); }},
        {"Restore Default", [&] { p.ui.pocket_default.click(); }},
        {"ON clicked", [&] { p.ui.Option1.click(); }},
        {"OFF clicked", [&] { p.ui.Option2.click(); }},
        {"Smooth motion clicked", [&] { p.ui.smooth.click(); }},
        {"ON gets the focus", [&] { p.ui.window.user_focus(p.ui.Option1); }},
        {"OFF gets the focus", [&] { p.ui.window.user_focus(p.ui.Option2); }},
    };
    for (const auto& [name, f] : events)
        if (name == event) return f();
    FAIL() << "no event " << event;
}

TEST_F(Panels, EachEventOpensAndClosesExactlyItsPanelsAndMovesTheFocus) {
    for (const EventRow& r : kEvents) {
        SCOPED_TRACE(std::string("open \"") + r.before + "\", " + r.event);
        open_only(p, r.before);
        p.ui.window.set_focus(p.ui.help);
        ASSERT_EQ(open_panels(p), r.before);
        raise(p, r.event);
        EXPECT_EQ(open_panels(p), r.after);
        const Control* focus = p.ui.window.focus();
        EXPECT_EQ(focus ? std::string(focus->name()) : std::string(), r.focus);
    }
}

TEST_F(Panels, BallsPressedTwiceClosesTheBallPanelAgain) {
    p.ui.ball_size.click();
    p.ui.ball_size.click();
    EXPECT_EQ(open_panels(p), "");
}

TEST_F(Panels, AboutOverBothSizePanelsClosesThemAndAboutAgainClosesOnlyItself) {
    p.ui.ball_size.click();
    p.ui.pocket_size.click();
    ASSERT_EQ(open_panels(p), "PB");
    p.ui.about.click();
    EXPECT_EQ(open_panels(p), "A");
    p.ui.about.click();
    EXPECT_EQ(open_panels(p), "");
}

TEST_F(Panels, TheShotHelpDisablesShootUntilItIsClosed) {
    struct Row {
        const char* name;
        std::function<void()> close;
    };
    const Row rows[] = {
        {"closed with How to adjust shots", [&] { p.ui.help.click(); }},
        {"closed with its OK", [&] { p.ui.OK.click(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        p.ui.help.click();
        EXPECT_FALSE(p.ui.shoot.enabled());
        r.close();
        EXPECT_TRUE(p.ui.shoot.enabled());
    }
}

TEST_F(Panels, ClosingTheShotHelpWhileAShotRollsLeavesShootDisabled) {
    p.ui.shoot.click();
    ASSERT_TRUE(p.timers.ballrolling.enabled());
    for (auto close : {+[](Pool& q) { q.ui.help.click(); }, +[](Pool& q) { q.ui.OK.click(); }}) {
        p.ui.help.click();
        ASSERT_EQ(open_panels(p), "H");
        close(p);
        EXPECT_EQ(open_panels(p), "");
        EXPECT_FALSE(p.ui.shoot.enabled());
    }
}

TEST_F(Panels, RestoreDefaultSetsTheMiddleOfEachRangeHalvesToEven) {
    // The first-start sizes are 397 and 1192: the middles rounded down.
    ASSERT_EQ(p.ui.ball_maker.value(), 397);
    open_only(p, "B");
    p.ui.ball_default.click();
    EXPECT_EQ(p.ui.ball_maker.value(), 398);  // 397.5 goes to the even number
    EXPECT_EQ(p.table.balldiameter, 390);

    open_only(p, "P");
    p.ui.pocket_maker.user_set(1000);
    ASSERT_EQ(int(p.table.cornerpocketdiameter), 1000);
    p.ui.pocket_default.click();
    EXPECT_EQ(p.ui.pocket_maker.value(), 1192);  // 1192.5 goes to the even number
    EXPECT_EQ(int(p.table.cornerpocketdiameter), 1192);
    EXPECT_EQ(p.ui.topleftpocket.width(), 1192);
}

TEST_F(Panels, RestoreDefaultWithTheBallSliderAlreadyThereChangesNothing) {
    p.ui.ball_maker.set_value(398);
    // Let the re-rack that the change asked for run, then aim again.
    const auto racks = p.timers.Gamestart.ticks();
    ASSERT_TRUE(g.step_until([&] { return p.timers.Gamestart.ticks() > racks; }));
    ASSERT_TRUE(p.timers.aimingque.enabled());
    const double b2x = p.table.b2x, p1 = p.table.p1;
    int changes = 0;
    auto change = p.ui.ball_maker.on_change;
    p.ui.ball_maker.on_change = [&] {
        ++changes;
        change();
    };
    open_only(p, "B");
    p.ui.ball_default.click();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(open_panels(p), "");
    EXPECT_TRUE(p.timers.aimingque.enabled());
    EXPECT_FALSE(p.timers.Gamestart.enabled());
    EXPECT_EQ(p.table.b2x, b2x);
    EXPECT_EQ(p.table.p1, p1);
}

TEST_F(Panels, TheSizeSlidersActAtOnceAndExitSavesWhatTheyShow) {
    p.ui.pocket_size.click();
    p.ui.pocket_maker.user_set(p.ui.pocket_maker.value() + p.ui.pocket_maker.large_step());
    EXPECT_EQ(int(p.table.cornerpocketdiameter), 1392);
    EXPECT_DOUBLE_EQ(p.table.p1, p.ui.Table.left() + 696 - p.table.ballradius / 4);
    p.ui.ball_size.click();
    p.ui.ball_maker.user_set(p.ui.ball_maker.value() + p.ui.ball_maker.large_step());
    EXPECT_EQ(p.table.balldiameter, 435);
    // On the break the change racks again, and the rack lays the pockets out anew.
    const auto racks = p.timers.Gamestart.ticks();
    ASSERT_TRUE(g.step_until([&] { return p.timers.Gamestart.ticks() > racks; }));
    EXPECT_DOUBLE_EQ(p.table.p1, p.ui.Table.left() + 696 - 217.5 / 4);
    p.ui.Option2.show();
    p.ui.Option2.click();

    p.ui.quit.click();
    ASSERT_TRUE(g.platform.stored.has_value());
    EXPECT_EQ(g.platform.stored->pocket, 1392);
    EXPECT_EQ(g.platform.stored->ball, 446);
    EXPECT_EQ(g.platform.stored->trails, 0);
}

TEST_F(Panels, TrailsPressedTwiceShowsAndHidesTheOptionsWithoutChangingTrails) {
    ASSERT_EQ(int(p.settings.trails), 1);
    p.ui.trail.click();
    EXPECT_TRUE(p.ui.Option1.visible());
    EXPECT_TRUE(p.ui.Option2.visible());
    p.ui.trail.click();
    EXPECT_EQ(open_panels(p), "");
    EXPECT_EQ(int(p.settings.trails), 1);
    EXPECT_TRUE(p.ui.Option1.selected());
}

TEST_F(Panels, ChoosingATrailsOptionSetsTrailsAndSelectsIt) {
    struct Row {
        const char* name;
        std::function<void()> choose;
        int trails;
        bool on_selected;
    };
    const Row rows[] = {
        {"OFF clicked", [&] { p.ui.Option2.click(); }, 0, false},
        {"ON clicked", [&] { p.ui.Option1.click(); }, 1, true},
        {"OFF gets the focus", [&] { p.ui.window.user_focus(p.ui.Option2); }, 0, false},
        {"ON gets the focus", [&] { p.ui.window.user_focus(p.ui.Option1); }, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        p.ui.trail.click();
        ASSERT_EQ(open_panels(p), "T");
        r.choose();
        EXPECT_EQ(int(p.settings.trails), r.trails);
        EXPECT_EQ(p.ui.Option1.selected(), r.on_selected);
        EXPECT_EQ(p.ui.Option2.selected(), !r.on_selected);
        EXPECT_EQ(open_panels(p), "");
    }
}

TEST_F(Panels, TheSmoothMotionBoxTurnsSmoothMotionOffAndOnAndExitKeepsIt) {
    ASSERT_EQ(p.settings.smooth, 1);
    ASSERT_TRUE(p.ui.smooth.checked());
    p.ui.smooth.click();  // hidden: nothing happens
    EXPECT_EQ(p.settings.smooth, 1);
    p.ui.trail.click();
    p.ui.smooth.click();
    EXPECT_EQ(p.settings.smooth, 0);
    EXPECT_FALSE(p.ui.smooth.checked());
    EXPECT_EQ(int(p.settings.trails), 1) << "the trails are another choice";
    p.ui.smooth.click();
    EXPECT_EQ(p.settings.smooth, 1);
    EXPECT_TRUE(p.ui.smooth.checked());
    p.ui.smooth.click();
    p.ui.quit.click();
    ASSERT_TRUE(g.platform.stored.has_value());
    EXPECT_EQ(g.platform.stored->smooth, 0);
}

TEST_F(Panels, TheTrailsSettingTakesEffectWithTheNextErasedBall) {
    p.ui.trail.click();
    p.ui.Option2.click();
    p.ui.window.clear_painting();
    erase_ball(p.ui, p.sizes, p.settings, 5000, 4000);
    EXPECT_EQ(p.ui.window.intact_circles().back().outline, (Rgb{0, 192, 0}));
    p.ui.trail.click();
    p.ui.Option1.click();
    erase_ball(p.ui, p.sizes, p.settings, 6000, 4000);
    EXPECT_EQ(p.ui.window.intact_circles().back().outline, (Rgb{0, 144, 0}));
}

TEST_F(Panels, PanelsStandWhereTheLayoutPutsThem) {
    // The about and help pictures are centred under the button row, the
    // hint under the help, each "OK" inside its picture's lower right.
    EXPECT_DOUBLE_EQ(p.ui.about_text.top(), p.ui.about.top() + p.ui.about.height());
    EXPECT_DOUBLE_EQ(p.ui.about_text.left() + p.ui.about_text.width() / 2, p.sizes.scx / 2);
    EXPECT_DOUBLE_EQ(p.ui.poolhelp.left() + p.ui.poolhelp.width() / 2, p.sizes.scx / 2);
    EXPECT_DOUBLE_EQ(p.ui.qball_hint.top(), p.ui.poolhelp.top() + p.ui.poolhelp.height());
    EXPECT_TRUE(p.ui.about_text.rect().covers(p.ui.about_ok.rect()));
    EXPECT_TRUE(p.ui.poolhelp.rect().covers(p.ui.OK.rect()));
    // The sliders hang under their buttons.
    EXPECT_DOUBLE_EQ(p.ui.ball_maker.left(), p.ui.ball_size.left());
    EXPECT_DOUBLE_EQ(p.ui.pocket_maker.left() + p.ui.pocket_maker.width(), p.ui.pocket_size.left() + p.ui.pocket_size.width());
}

}  // namespace
}  // namespace qm
