// The table's sounds: what the tick reports of each event (which balls, how
// hard), the sound each event makes, how loud and where, which of them (or
// the bell) the player's choice plays and when, and the choice kept between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"
#include "flow/ballrolling.h"
#include "flow_fixture.h"
#include "flow/sounds.h"
#include "flow/startup.h"
#include "hand_window.h"
#include "physics/tick.h"
#include "table_fixture.h"

namespace qm {
namespace {

constexpr double Pi = HandTable::Pi;
// The rows treat this, 409.5 twips, as the distance between two ball centres when they meet. They
// lay the second ball this far off plus a gap the balls can close within one tick.
constexpr double touch = 1.05 * 390;

// ---- What the tick reports of each event ---------------------------------

struct EventRow {
    std::string name;
    // Puts the row's balls on a table the test has just made, so no row sees balls left by
    // another.
    std::function<void(HandTable&)> lay;
    Hit hit;
    // Balls are numbered from 1, and other is 0 where no second ball takes part, as with a cushion
    // or a pocket.
    int ball, other;
    double speed;  // twips per tick
};
// GoogleTest finds this through the argument's namespace and prints the row's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const EventRow& r, std::ostream* os) { *os << r.name; }

class TheTickReports : public testing::TestWithParam<EventRow> {};

TEST_P(TheTickReports, EachEventWithItsBallsAndHowHardTheyMet) {
    const EventRow& row = GetParam();
    HandTable t;
    row.lay(t);
    // Just one tick is run, so a row's layout has to bring about its event, and no second one,
    // within a single tick of motion.
    const TickEvents e = simulate_tick(t.p);
    std::vector<PathPoint> events;
    // A path also holds moments at which nothing was hit; these are dropped before counting.
    for (const PathPoint& m : e.path.points)
        if (m.hit != Hit::none) events.push_back(m);
    // An assertion that ends the test, since the lines below read the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].hit, row.hit);
    EXPECT_EQ(events[0].ball, row.ball);
    EXPECT_EQ(events[0].other, row.other);
    EXPECT_NEAR(events[0].speed, row.speed, 1e-6);
    EXPECT_EQ(events[0].contact, row.hit == Hit::balls);
}

// The speed expected is the part that closes the gap, not how fast the ball travels. The ball sent
// at Pi / 6 towards the bottom cushion runs at 400 but goes into it at 400 * sin(Pi / 6) = 200, so
// it covers its 100 twips in about half the tick. Angles grow downwards on the screen, which is
// why the drop at the top uses -Pi / 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, TheTickReports,
    testing::Values(
        EventRow{"AHeadOnContactClosingAtTheCueBallsSpeed",
                 [](HandTable& t) {
                     t.put(1, 3000, 3000, 400, 0);
                     t.put(2, 3000 + touch + 100, 3000);
                 },
                 Hit::balls, 1, 2, 400},
        EventRow{"TwoBallsMeetingHeadOnClosingAtBothSpeeds",
                 [](HandTable& t) {
                     // Ball 3 runs left at 100 while ball 2 runs right at 300, so the 200 twips
                     // between them close at 400, in about half a tick. Neither is ball 1, so the
                     // report can't depend on the cue ball taking part.
                     t.put(2, 3000, 3000, 300, 0);
                     t.put(3, 3000 + touch + 200, 3000, 100, Pi);
                 },
                 Hit::balls, 2, 3, 400},
        EventRow{"ACushionMetSquarelyAtTheBallsSpeed",
                 [](HandTable& t) { t.put(4, t.right_line() - 100, t.mid_y(), 300, 0); }, Hit::cushion, 4, 0, 300},
        EventRow{"ACushionMetAtAnAngleAtTheSpeedIntoIt",
                 [](HandTable& t) { t.put(4, t.mid_x() - 2000, t.bottom_line() - 100, 400, Pi / 6); },
                 Hit::cushion, 4, 0, 400 * std::sin(Pi / 6)},
        EventRow{"ADropAtTheDroppingBallsSpeed",
                 [](HandTable& t) { t.put(2, t.mid_x(), t.top_line() + 100, 400, -Pi / 2); }, Hit::pocket, 2, 0,
                 400}),
    [](const auto& info) { return info.param.name; });

TEST(TheTickReports, AGlancingContactClosingSlowerThanAHeadOnOne) {
    HandTable t;
    t.put(1, 3000, 3000, 400, 0);
    // The second ball sits 0.7 of the meeting distance to the side, so the line between the
    // centres leans from the path by an angle whose cosine is sqrt(1 - 0.49), about 0.71. The
    // closing speed is then near 286 of the 400, under the limit of 320 checked below.
    t.put(2, 3000 + touch + 100, 3000 + 0.7 * touch);
    const TickEvents e = simulate_tick(t.p);
    ASSERT_EQ(e.ball_contacts, 1);
    const auto m = std::find_if(e.path.points.begin(), e.path.points.end(), [](const PathPoint& p) { return p.contact; });
    ASSERT_NE(m, e.path.points.end());
    EXPECT_GT(m->speed, 0);
    EXPECT_LT(m->speed, 0.8 * 400);
}

TEST(TheTickReports, AsManyEventsAsItCountsThroughAWholeBreak) {
    HandTable t;
    // The slight angle and the balls set 60 twips either side of the line spread the break, so
    // that it brings both ball and cushion contacts.
    t.put(1, 3000, 3000, 900, 0.05);
    t.put(2, 3000 + touch + 300, 3000);
    t.put(3, 3000 + 2 * touch + 300, 3000 + 60);
    t.put(4, 3000 + 3 * touch + 300, 3000 - 60);
    int balls = 0, cushions = 0;
    // The limit of 400 ticks ends the loop even if the balls never come to rest.
    for (int k = 0; k < 400 && !all_at_rest(t.p); ++k) {
        const TickEvents e = simulate_tick(t.p);
        int tick_balls = 0, tick_cushions = 0, drops = 0;
        for (const PathPoint& m : e.path.points) {
            tick_balls += m.hit == Hit::balls;
            // A drop counts as a cushion contact too, because the tick's own cushion count
            // includes it; leaving pockets out here would break the comparison below.
            tick_cushions += m.hit == Hit::cushion || m.hit == Hit::pocket;
            drops += m.hit == Hit::pocket;
            if (m.hit != Hit::none) EXPECT_GT(m.speed, 0) << "tick " << k;
            // The tick has room for one dropped ball's number, with 0 for none, so a path may hold
            // at most one pocket event and it must name that same ball.
            if (m.hit == Hit::pocket) EXPECT_EQ(m.ball, e.dropped) << "tick " << k;
        }
        EXPECT_EQ(tick_balls, e.ball_contacts) << "tick " << k;
        EXPECT_EQ(tick_cushions, e.cushion_contacts) << "tick " << k;
        EXPECT_EQ(drops, e.dropped != 0 ? 1 : 0) << "tick " << k;
        balls += tick_balls;
        cushions += tick_cushions;
    }
    // The comparisons in the loop would also hold if nothing ever met, so these lower bounds make
    // sure the break really took place.
    EXPECT_GE(balls, 3);
    EXPECT_GE(cushions, 1);
}

// ---- The sound of an impact -----------------------------------------------

constexpr Cloth kCloth{HandTable::L, HandTable::T, HandTable::W, HandTable::H};
// The sound limits are fractions of the cloth's width per tick. Multiplying by the width gives the
// twips per tick that impact_sound takes.
constexpr double kFull = kSoundFull * HandTable::W;    // twips per tick at the loudest
constexpr double kFloor = kSoundFloor * HandTable::W;  // twips per tick below which nothing sounds

// With the defaults, full volume and stereo, neither setting changes the result, so a row shows
// the effect of speed and place alone.
Settings settings_with(int volume = 100, bool mono = false) {
    Settings s;
    s.sound = SoundChoice::table;
    s.volume = volume;
    s.mono = mono;
    return s;
}

struct ImpactRow {
    std::string name;
    double speed, x;  // twips per tick; across the screen, twips
    Settings settings;
    bool heard;
    // Loudness runs from 0 to 1, and pan from -1 at the left edge through 0 in the middle to 1 at
    // the right.
    double loudness, pan;
};
void PrintTo(const ImpactRow& r, std::ostream* os) { *os << r.name; }

class AnImpact : public testing::TestWithParam<ImpactRow> {};

TEST_P(AnImpact, SoundsAsLoudAsItsSpeedWhereItHappened) {
    const ImpactRow& row = GetParam();
    const std::optional<Sound> s = impact_sound(SoundKind::ball, row.speed, row.x, kCloth, row.settings);
    ASSERT_EQ(s.has_value(), row.heard);
    // A row that expects silence ends here, so the loudness and pan written in it are never
    // compared.
    if (!s) return;
    EXPECT_EQ(s->kind, SoundKind::ball);
    EXPECT_NEAR(s->loudness, row.loudness, 1e-12);
    EXPECT_NEAR(s->pan, row.pan, 1e-12);
}

const double kMiddle = HandTable::L + HandTable::W / 2;
const double kLeft = HandTable::L, kRight = HandTable::L + HandTable::W;

// Loudness is the speed over the full speed, held to 1 and then scaled by the volume: twice the
// floor gives 2 * kSoundFloor / kSoundFull, as the width cancels out, and three times the full
// speed still gives 1. A quarter of the way across, pan is 2 * 0.25 - 1 = -0.5. The floor itself
// is already silent, so a sound needs a speed above it.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnImpact,
    testing::Values(ImpactRow{"AKissIsSoft", 2 * kFloor, kMiddle, settings_with(), true, 2 * kSoundFloor / kSoundFull, 0},
                    ImpactRow{"HalfTheFullSpeedIsHalfAsLoud", kFull / 2, kMiddle, settings_with(), true, 0.5, 0},
                    ImpactRow{"ABreakIsAtTheLoudest", 3 * kFull, kMiddle, settings_with(), true, 1, 0},
                    ImpactRow{"AtTheFloorNothingSounds", kFloor, kMiddle, settings_with(), false, 0, 0},
                    ImpactRow{"AtTheClothsLeftEdgeAllLeft", kFull, kLeft, settings_with(), true, 1, -1},
                    ImpactRow{"AtTheClothsRightEdgeAllRight", kFull, kRight, settings_with(), true, 1, 1},
                    ImpactRow{"AQuarterAcrossHalfLeft", kFull, kLeft + HandTable::W / 4, settings_with(), true, 1, -0.5},
                    ImpactRow{"PastTheClothHeldToTheEdge", kFull, kRight + 1000, settings_with(), true, 1, 1},
                    ImpactRow{"InMonoAtTheLeftEdgeInTheMiddle", kFull, kLeft, settings_with(100, true), true, 1, 0},
                    ImpactRow{"AtHalfTheVolumeHalfAsLoud", kFull, kMiddle, settings_with(50), true, 0.5, 0},
                    ImpactRow{"AtNoVolumeNothingSounds", kFull, kMiddle, settings_with(0), false, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(TickSounds, GiveEachEventItsKindPlacedWhereItHappened) {
    TickPath path;
    BallPlaces at;
    // Ball n's place is at index n - 1, so ball 3 is the one 500 twips from the right edge and
    // ball 4 is in the middle.
    at.x = {kLeft + 1000, kLeft + 1400, kRight - 500, kMiddle};
    path.points = {{0, at},
                   {0.2, at, true, Hit::balls, 1, 2, kFull},
                   {0.4, at, false, Hit::cushion, 3, 0, kFull},
                   {0.5, at, false, Hit::cushion, 4, 0, kFloor / 2},  // too soft to hear
                   {0.7, at, false, Hit::pocket, 4, 0, kFull},
                   {1, at}};
    const std::vector<TickSound> sounds = tick_sounds(path, kCloth, settings_with());
    ASSERT_EQ(sounds.size(), 3u);
    const auto pan_at = [](double x) { return 2 * (x - kLeft) / HandTable::W - 1; };
    // The leading number is the event's index in the path, counting the start moment as 0. Two
    // balls sound from midway between their centres: 1000 and 1400 twips from the left edge give
    // 1200.
    EXPECT_EQ(sounds[0], (TickSound{1, Sound{SoundKind::ball, 1, pan_at(kLeft + 1200)}}));
    EXPECT_EQ(sounds[1], (TickSound{2, Sound{SoundKind::cushion, 1, pan_at(kRight - 500)}}));
    // The soft cushion at index 3 makes no sound but still keeps its place in the count, so the
    // pocket stays at 4. Numbering only the audible events would give 3 and tie the sound to the
    // wrong moment.
    EXPECT_EQ(sounds[2], (TickSound{4, Sound{SoundKind::pocket, 1, 0}}));
}

// ---- Which sounds the choice plays, and when -------------------------------

// The rolls of a seeded self-play break, tick by tick, as the game rolls them.
struct SeededBreak : FlowGame {
    explicit SeededBreak(SoundChoice choice) : FlowGame(7) {
        // The choice and volume are set before the rack because the shot is played inside this
        // constructor. Once it returns, the platform already holds whatever the shot sounded or
        // rang.
        p.settings.sound = choice;
        p.settings.volume = 100;
        first_rack();
        while (!p.timers.ballrolling.enabled()) p.timers.aimingque.tick();
    }
    // Rolls to rest; each tick's events, and the sounds and beeps asked for in it.
    struct Tick {
        TickEvents events;
        std::vector<Sound> sounds;
        std::uint64_t beeps;
    };
    std::vector<Tick> roll() {
        std::vector<Tick> ticks;
        for (int k = 0; k < 2000 && !all_at_rest(p.table); ++k) {
            // The platform only ever adds to its sounds and beeps, so what belongs to one tick is
            // found by remembering both counts before the roll and taking what came after.
            const std::size_t sounds = platform.sounds.size();
            const std::uint64_t beeps = platform.beeps;
            TickEvents e = roll_balls(p);
            ticks.push_back({std::move(e), {platform.sounds.begin() + static_cast<std::ptrdiff_t>(sounds), platform.sounds.end()},
                             platform.beeps - beeps});
        }
        return ticks;
    }
};

TEST(ASeededBreak, WithTableSoundsSoundsEveryEventLouderTheHarderAndWhereItHappened) {
    SeededBreak g(SoundChoice::table);
    // This is the shot itself, played while the game was being built; roll() leaves it out of the
    // first tick's sounds.
    ASSERT_EQ(g.platform.sounds.size(), 1u);
    EXPECT_EQ(g.platform.sounds[0].kind, SoundKind::cue);
    int heard = 0;
    std::vector<std::pair<double, double>> ball_hits;  // speed, loudness
    for (const SeededBreak::Tick& t : g.roll()) {
        EXPECT_EQ(t.beeps, 0u);
        std::size_t next = 0;
        for (const PathPoint& m : t.events.path.points) {
            // Follows the rule of impact_sound: an event at or below the floor has no sound, so it
            // must not use up one of the tick's sounds.
            if (m.hit == Hit::none || m.speed / g.p.table.cloth.width <= kSoundFloor) continue;
            ASSERT_LT(next, t.sounds.size());
            const Sound& s = t.sounds[next++];
            const SoundKind kind = m.hit == Hit::balls     ? SoundKind::ball
                                   : m.hit == Hit::cushion ? SoundKind::cushion
                                                           : SoundKind::pocket;
            EXPECT_EQ(s.kind, kind);
            // The other ball's number is a valid index only for a contact between balls, so only
            // then is the midpoint taken.
            double x = m.at.x[m.ball - 1];
            if (m.hit == Hit::balls) x = (x + m.at.x[m.other - 1]) / 2;
            const Cloth& c = g.p.table.cloth;
            EXPECT_EQ(s.pan < 0, x < c.left + c.width / 2);
            EXPECT_GT(s.loudness, 0);
            if (kind == SoundKind::ball) ball_hits.push_back({m.speed, s.loudness});
            ++heard;
        }
        // Together with the check inside the loop, this pairs sounds and events one to one and in
        // order, with no sound left over.
        EXPECT_EQ(next, t.sounds.size());
    }
    EXPECT_GE(heard, 4);
    // Pairs sort by speed first, so after this the loudness may never fall from one hit to the
    // next. Equal values are allowed because every hit at or above the full speed has the same
    // loudness. The strict comparison at the end rules out a loudness that ignores speed.
    std::sort(ball_hits.begin(), ball_hits.end());
    for (std::size_t i = 1; i < ball_hits.size(); ++i) EXPECT_LE(ball_hits[i - 1].second, ball_hits[i].second);
    ASSERT_GE(ball_hits.size(), 2u);
    EXPECT_LT(ball_hits.front().second, ball_hits.back().second);
}

TEST(ASeededBreak, WithBeepRingsOnceForTheShotAndForEveryBallContactAsBefore) {
    SeededBreak g(SoundChoice::beep);
    // The self-play shot rings the bell while the game is being built, before any tick has rolled.
    EXPECT_EQ(g.platform.beeps, 1u);
    int contacts = 0;
    for (const SeededBreak::Tick& t : g.roll()) {
        EXPECT_EQ(t.beeps, static_cast<std::uint64_t>(t.events.ball_contacts));
        contacts += t.events.ball_contacts;
    }
    EXPECT_GE(contacts, 2);
    EXPECT_TRUE(g.platform.sounds.empty());
}

TEST(ASeededBreak, WithSoundOffIsSilent) {
    SeededBreak g(SoundChoice::off);
    g.roll();
    EXPECT_EQ(g.platform.beeps, 0u);
    EXPECT_TRUE(g.platform.sounds.empty());
}

struct ShotRow {
    std::string name;
    SoundChoice choice;
    // Beeps added by the click alone. It is 0 even with the bell chosen: the player's own shot
    // doesn't ring, unlike the self-play shot above.
    std::uint64_t beeps;
    std::size_t cue_sounds;
};
void PrintTo(const ShotRow& r, std::ostream* os) { *os << r.name; }

class ThePlayersShot : public testing::TestWithParam<ShotRow> {};

TEST_P(ThePlayersShot, SoundsTheCueOnlyWithTableSounds) {
    const ShotRow& row = GetParam();
    FlowGame g;
    g.interactive_rack();
    g.p.settings.sound = row.choice;
    // Beeps are compared with this starting count, so any rung while the rack was set up don't
    // matter.
    const std::uint64_t beeps = g.platform.beeps;
    g.p.ui.shoot.click();
    EXPECT_EQ(g.platform.beeps - beeps, row.beeps);
    ASSERT_EQ(g.platform.sounds.size(), row.cue_sounds);
    if (row.cue_sounds == 0) return;
    EXPECT_EQ(g.platform.sounds[0].kind, SoundKind::cue);
    // No tick has run since the click, so b1s is still the speed of the shot. The comparison is
    // exact, so the sum is written in one fixed order: cap at 1 first, then multiply by the
    // volume, then divide by 100.
    EXPECT_EQ(g.platform.sounds[0].loudness,
              std::min(1.0, g.p.table.b1s / g.p.table.cloth.width / kSoundFull) * g.p.settings.volume / 100);
}

INSTANTIATE_TEST_SUITE_P(Rows, ThePlayersShot,
                         testing::Values(ShotRow{"WithBeepIsQuietAsBefore", SoundChoice::beep, 0, 0},
                                         ShotRow{"WithTableSoundsStrikes", SoundChoice::table, 0, 1},
                                         ShotRow{"WithSoundOffIsQuiet", SoundChoice::off, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// A binding that shows each tick's motion and keeps what it was handed.
struct GlidingView : WindowObserver {
    // Kept as copies, because the tests look at each glide and call its callback after roll_balls
    // has returned.
    std::vector<Glide> glides;
    bool glide(const Glide& g) override {
        glides.push_back(g);
        return true;
    }
};

TEST(AGlidingWindow, SoundsEachEventOnlyWhenItsDrawnMotionReachesIt) {
    HandWindow t;
    GlidingView view;
    t.p.ui.window.observer = &view;
    t.p.settings.sound = SoundChoice::table;
    t.p.settings.volume = 100;
    t.put(1, 3000, 3000, 600, 0);
    t.put(2, 3000 + touch + 100, 3000);
    // Both events come a sixth of the way through the tick: each moving ball has 100 twips to
    // cover at 600. Their order in the path is therefore not taken for granted further down.
    t.put(4, t.right_line() - 100, t.mid_y(), 600, 0);
    const TickEvents e = roll_balls(t.p);
    ASSERT_EQ(view.glides.size(), 1u);
    const Glide& g = view.glides[0];
    EXPECT_FALSE(g.click);
    // The callback may be empty, as it is with the bell, so it is checked before being called.
    ASSERT_TRUE(g.reached);
    EXPECT_TRUE(t.platform.sounds.empty());  // nothing before the drawn balls get there
    for (std::size_t i = 0; i < e.path.points.size(); ++i) {
        const std::size_t before = t.platform.sounds.size();
        // Plays the part of the window whose drawn balls have got to moment i. The index is the
        // one into the tick's path, and each call for an event must add exactly one sound.
        if (e.path.points[i].hit != Hit::none) g.reached(i);
        EXPECT_EQ(t.platform.sounds.size(), before + (e.path.points[i].hit != Hit::none)) << "moment " << i;
    }
    ASSERT_EQ(t.platform.sounds.size(), 2u);
    // Index 0 is the start of the tick, so index 1 is the first event. The expected kind is read
    // from it since the two events fall at the same time.
    EXPECT_EQ(t.platform.sounds[0].kind, e.path.points[1].hit == Hit::balls ? SoundKind::ball : SoundKind::cushion);
    EXPECT_EQ(t.platform.beeps, 0u);
    // The view is declared after the window and so is destroyed first; clearing the pointer keeps
    // the window from holding a dead observer while it is torn down.
    t.p.ui.window.observer = nullptr;
}

TEST(AGlidingWindow, WithBeepClicksEachBallContactAndPlaysNoTableSound) {
    HandWindow t;
    GlidingView view;
    t.p.ui.window.observer = &view;
    // No sound is chosen here, so the game plays with its default, the bell.
    t.put(1, 3000, 3000, 600, 0);
    t.put(2, 3000 + touch + 100, 3000);
    roll_balls(t.p);
    ASSERT_EQ(view.glides.size(), 1u);
    EXPECT_TRUE(view.glides[0].click);
    // With the bell there is no callback: the click flag alone hands the clicking over to the
    // view.
    EXPECT_FALSE(view.glides[0].reached);
    EXPECT_EQ(t.platform.beeps, 0u);  // the binding clicks as the balls meet
    t.p.ui.window.observer = nullptr;
}

// ---- The choice in its panel, kept between runs ----------------------------

TEST(TheSoundPanel, OpensOnTheChosenSoundAndChangesTheSettingsAtOnce) {
    FlowGame g;
    Controls& ui = g.p.ui;
    EXPECT_FALSE(ui.sound_table.visible());
    ui.sound.click();
    EXPECT_TRUE(ui.sound_table.visible());
    EXPECT_EQ(ui.window.focus(), &ui.sound_beep);  // the default
    ui.sound_table.click();
    EXPECT_EQ(g.p.settings.sound, SoundChoice::table);
    EXPECT_FALSE(ui.sound_beep.selected());
    EXPECT_FALSE(ui.sound_off.selected());
    ui.sound_mono.click();
    EXPECT_TRUE(g.p.settings.mono);
    EXPECT_FALSE(ui.sound_stereo.selected());
    ui.sound_volume.user_set(35);
    EXPECT_EQ(g.p.settings.volume, 35);
    EXPECT_EQ(ui.window.spoken_value_text(ui.sound_volume), "35%");
    EXPECT_TRUE(ui.sound_ok.visible());  // still open for the next change
    // Focus is moved to a control inside the panel first, so the last check shows that closing
    // brings it back to the button that opened the panel.
    ui.window.set_focus(ui.sound_volume);
    ui.sound_ok.click();
    EXPECT_FALSE(ui.sound_table.visible());
    EXPECT_EQ(ui.window.focus(), &ui.sound);
}

TEST(TheSoundPanel, KeysWalkItsThreeChoicesRoundAndTabReachesEveryPart) {
    FlowGame g;
    Controls& ui = g.p.ui;
    ui.sound.click();
    // The first choice is repeated at the end so that ring[i + 1] also covers the step from the
    // last choice back to the first.
    OptionButton* ring[] = {&ui.sound_beep, &ui.sound_table, &ui.sound_off, &ui.sound_beep};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.window.user_arrow(*ring[i]));
        EXPECT_EQ(ui.window.focus(), ring[i + 1]);
    }
    EXPECT_EQ(g.p.settings.sound, SoundChoice::beep);  // the keys only move the focus
    const Control* at = &ui.sound;
    std::vector<const Control*> walked;
    // Each step starts from the control the last one reached. Eight steps take in the panel's
    // seven controls and then the About button, which shows that the open panel sits between the
    // Sound and About buttons in tab order.
    for (int i = 0; i < 8; ++i) walked.push_back(at = ui.window.tab_stop(at, true));
    const std::vector<const Control*> panel = {&ui.sound_beep, &ui.sound_table, &ui.sound_off, &ui.sound_stereo,
                                               &ui.sound_mono, &ui.sound_volume, &ui.sound_ok, &ui.about};
    EXPECT_EQ(walked, panel);
}

TEST(TheSoundPanel, ClosesWhenAnotherPanelOpensAndClosesThem) {
    FlowGame g;
    Controls& ui = g.p.ui;
    // The trail panel is opened first so that there is something for the sound panel to close;
    // About then closes the sound panel in its turn.
    ui.trail.click();
    ui.sound.click();
    EXPECT_FALSE(ui.Option1.visible());
    ui.about.click();
    EXPECT_FALSE(ui.sound_ok.visible());
}

struct StoredRow {
    std::string name;
    // Holds nothing when there is no store, which is not the same as a store with odd values in
    // it.
    std::optional<Prefs> stored;
    SoundChoice sound;
    bool mono;
    int volume;
};
void PrintTo(const StoredRow& r, std::ostream* os) { *os << r.name; }

class StartUp : public testing::TestWithParam<StoredRow> {};

TEST_P(StartUp, RestoresTheSoundAndShowsItInThePanel) {
    const StoredRow& row = GetParam();
    StartedGame g(Screen{}, 1, row.stored);
    EXPECT_EQ(g.p.settings.sound, row.sound);
    EXPECT_EQ(g.p.settings.mono, row.mono);
    EXPECT_EQ(g.p.settings.volume, row.volume);
    // The panel has not been opened yet, so start-up itself must have set its controls to match
    // the restored settings.
    EXPECT_EQ(g.p.ui.sound_table.selected(), row.sound == SoundChoice::table);
    EXPECT_EQ(g.p.ui.sound_mono.selected(), row.mono);
    EXPECT_EQ(g.p.ui.sound_volume.value(), row.volume);
}

// The last three numbers of each store are the sound, the mono switch and the volume. Sound 1 is
// the table and 2 is off, while 9 matches no choice and falls back to the bell. A volume of 250 is
// held to 100 rather than replaced by the default of 80.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartUp,
    testing::Values(StoredRow{"WithNoStoreTheBellInStereo", std::nullopt, SoundChoice::beep, false, 80},
                    StoredRow{"TableSoundsInMonoAtHalfVolume", Prefs{1192, 397, 1, 1, 1, 1, 50}, SoundChoice::table, true, 50},
                    StoredRow{"SoundOff", Prefs{1192, 397, 1, 1, 2, 0, 80}, SoundChoice::off, false, 80},
                    StoredRow{"AnUnknownSoundAsTheBell", Prefs{1192, 397, 1, 1, 9, 0, 80}, SoundChoice::beep, false, 80},
                    StoredRow{"AVolumeBeyondItsRangeHeldToIt", Prefs{1192, 397, 1, 1, 1, 0, 250}, SoundChoice::table, false, 100}),
    [](const auto& info) { return info.param.name; });

TEST(Exit, KeepsTheSoundTheMonoSwitchAndTheVolume) {
    StartedGame g;
    g.p.ui.sound.click();
    g.p.ui.sound_off.click();
    g.p.ui.sound_mono.click();
    g.p.ui.sound_volume.user_set(20);
    g.p.ui.quit.click();
    ASSERT_TRUE(g.platform.stored.has_value());
    EXPECT_EQ(g.platform.stored->sound, static_cast<int>(SoundChoice::off));
    EXPECT_EQ(g.platform.stored->mono, 1);
    EXPECT_EQ(g.platform.stored->volume, 20);
    // A second game started from what the first one saved, which checks that the values written at
    // exit are ones that start-up reads back the same way.
    StartedGame again(Screen{}, 1, g.platform.stored);
    EXPECT_EQ(again.p.settings.sound, SoundChoice::off);
    EXPECT_TRUE(again.p.settings.mono);
    EXPECT_EQ(again.p.settings.volume, 20);
}

}  // namespace
}  // namespace qm
