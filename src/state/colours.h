// The game's colours that more than one part paints with: the window's face,
// the cloth and the cushions, the trail ring, and each ball's fill, outline
// and point of light.
#pragma once

#include "ui/geometry.h"

namespace qm {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFormGrey{240, 240, 240};  // the window's own face: where nothing stands, and behind labels
constexpr Rgb kCloth{0, 192, 0};
constexpr Rgb kCushion{0, 128, 0};
constexpr Rgb kTrail{0, 144, 0};  // the ring an erased ball leaves while trails are on

struct BallColours {
    Rgb fill, outline, light;
};
constexpr BallColours kCueBall{{230, 230, 230}, {128, 128, 128}, {255, 255, 255}};
constexpr BallColours kRedBall{{200, 0, 0}, {160, 0, 0}, {255, 200, 200}};
constexpr BallColours kEightBall{{0, 0, 0}, {0, 0, 0}, {200, 200, 200}};

}  // namespace qm
