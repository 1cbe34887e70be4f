// The table's sounds as samples: each kind made by the program (short bursts
// of noise and tones, each with its own decay), and the mixer that sums every
// sound still ringing into one stereo stream, each at its loudness and pan.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/sound.h"

namespace qm {

constexpr int kSoundRate = 44100;  // samples per second and channel

// The samples of one kind of sound, from -1 to 1 at its peak, the same every time.
std::vector<float> sound_wave(SoundKind kind);

class SoundMixer {
public:
    SoundMixer();
    // Starts a sound now, beside any still ringing. The oldest sound gives way
    // beyond `kVoices` at once.
    void start(const Sound& sound);
    bool busy() const { return !voices_.empty(); }
    // The next `frames` frames of the mix, left and right interleaved, 16-bit;
    // held at full scale where the sounds add up beyond it. Silence when none rings.
    void mix(std::int16_t* out, std::size_t frames);

    static constexpr std::size_t kVoices = 32;
    // A sound at loudness 1 peaks at this share of full scale, leaving room for a few at once.
    static constexpr float kHeadroom = 0.5f;

private:
    struct Voice {
        const std::vector<float>* wave;
        std::size_t at;
        float left, right;
    };
    std::array<std::vector<float>, 4> waves_;
    std::vector<Voice> voices_;
    std::vector<float> sum_;
};

}  // namespace qm
