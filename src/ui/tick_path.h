// Where the four balls stand through one tick of the simulation: their places
// at its start, at each event it resolved and at its end. Between two of those
// moments a ball moves in a straight line at constant speed, so its place at
// any moment of the tick follows from them exactly.
#pragma once

#include <array>
#include <vector>

namespace qm {

// The four balls' centres, twips, ball n at index n - 1.
struct BallPlaces {
    std::array<double, 4> x{}, y{};
    bool operator==(const BallPlaces&) const = default;
};

// The event resolved at a moment of a tick, if any.
enum class Hit { none, balls, cushion, pocket };

// One moment of a tick: its time (0 the tick's start, 1 its end), the balls'
// places then, and the event resolved there: which balls and how hard.
struct PathPoint {
    double t = 0;
    BallPlaces at;
    bool contact = false;  // two balls met here (the moment's click)
    Hit hit = Hit::none;
    int ball = 0;       // the ball that met a cushion or dropped, or the first of two that met
    int other = 0;      // the second ball of a contact
    double speed = 0;   // twips per tick: how fast the two closed along their line of
                        // centres, the ball's speed into the cushion, or the dropping ball's speed
};

// The moments in time order: the first at 0, one for each event (several at
// one instant stay in the order they were resolved), the last at 1. A ball
// that drops is at its pocket's mouth at the drop and on the pocket's centre at 1.
struct TickPath {
    std::vector<PathPoint> points;
};

// The balls' places at `fraction` of the tick (held to 0 .. 1): at a moment of
// the path, that moment's own places (the last of several at one instant);
// between two, the straight line from one to the other. An empty path gives 0s.
BallPlaces places_at(const TickPath& path, double fraction);

}  // namespace qm
