// The game's pictures by name, with the pixel sizes the layout reads. The
// artwork itself is drawn by the toolkit binding; the model needs only sizes.
#pragma once

namespace qm {

enum class Picture {
    None,
    QBall1, QBall2, QBall3, QBall4, QBall5,  // the cue ball at five sizes
    RedMarker,                               // a sunk red ball beside its pocket
    CueMarker,                               // a sunk cue ball
    EightMarker,                             // a sunk 8-ball
    BlueDot,                                 // the english dot
    About,                                   // About panel, frame included
    Help,                                    // shot help panel, frame included
    Hint,                                    // cue-ball placing hint, frame included
};

struct PixelSize {
    int width = 0, height = 0;
};

// Size in pixels of each picture (framed panels include a 2-pixel frame).
constexpr PixelSize picture_pixels(Picture p) {
    switch (p) {
        case Picture::QBall1: return {20, 20};
        case Picture::QBall2: return {23, 23};
        case Picture::QBall3: return {26, 26};
        case Picture::QBall4: return {29, 29};
        case Picture::QBall5: return {33, 33};
        case Picture::RedMarker:
        case Picture::CueMarker:
        case Picture::EightMarker: return {18, 18};
        case Picture::BlueDot: return {13, 13};
        case Picture::About: return {481 + 4, 150 + 4};
        case Picture::Help: return {565 + 4, 259 + 4};
        case Picture::Hint: return {381 + 4, 83 + 4};
        case Picture::None: break;
    }
    return {0, 0};
}

}  // namespace qm
