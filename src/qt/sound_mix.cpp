#include "qt/sound_mix.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A fixed noise source, so each kind sounds alike at every run.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A tone of `hz` that dies away with time constant `tau` seconds, from `start` seconds on.
void add_tone(std::vector<float>& w, double hz, double tau, double gain, double start = 0) {
    for (std::size_t i = static_cast<std::size_t>(start * kSoundRate); i < w.size(); ++i) {
        const double t = double(i) / kSoundRate - start;
        w[i] += static_cast<float>(gain * std::exp(-t / tau) * std::sin(kTwoPi * hz * t));
    }
}

// Noise that dies away with time constant `tau`, smoothed by a one-pole low-pass
// (`smooth` 0 leaves it bright, towards 1 makes it dull), from `start` seconds on.
void add_noise(std::vector<float>& w, double tau, double gain, double smooth, double start = 0) {
    Noise noise;
    float low = 0;
    for (std::size_t i = static_cast<std::size_t>(start * kSoundRate); i < w.size(); ++i) {
        const double t = double(i) / kSoundRate - start;
        low = static_cast<float>(smooth) * low + static_cast<float>(1 - smooth) * noise.next();
        w[i] += static_cast<float>(gain * std::exp(-t / tau)) * low;
    }
}

std::vector<float> seconds(double s) { return std::vector<float>(static_cast<std::size_t>(s * kSoundRate)); }

}  // namespace

std::vector<float> sound_wave(SoundKind kind) {
    std::vector<float> w;
    switch (kind) {
        case SoundKind::cue:  // a dull wooden tock
            w = seconds(0.08);
            add_tone(w, 1150, 0.012, 1.0);
            add_tone(w, 2300, 0.006, 0.4);
            add_noise(w, 0.004, 0.8, 0.5);
            break;
        case SoundKind::ball:  // a bright, short click
            w = seconds(0.06);
            add_tone(w, 3400, 0.008, 1.0);
            add_tone(w, 5300, 0.005, 0.6);
            add_tone(w, 7900, 0.003, 0.3);
            add_noise(w, 0.0015, 0.7, 0.0);
            break;
        case SoundKind::cushion:  // a soft, low thud
            w = seconds(0.18);
            add_tone(w, 120, 0.045, 1.0);
            add_tone(w, 190, 0.025, 0.5);
            add_noise(w, 0.012, 0.9, 0.9);
            break;
        case SoundKind::pocket:  // a thump, then the ball rattling down
            w = seconds(0.32);
            add_tone(w, 80, 0.07, 1.0);
            add_noise(w, 0.02, 0.8, 0.85);
            for (double at : {0.06, 0.13, 0.19}) add_tone(w, 620, 0.012, 0.5, at);
            break;
    }
    float peak = 0;
    for (float v : w) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : w) v /= peak;
    return w;
}

SoundMixer::SoundMixer() {
    for (SoundKind k : {SoundKind::cue, SoundKind::ball, SoundKind::cushion, SoundKind::pocket})
        waves_[static_cast<std::size_t>(k)] = sound_wave(k);
}

void SoundMixer::start(const Sound& s) {
    if (voices_.size() >= kVoices) voices_.erase(voices_.begin());
    // Equal power across the pan: the middle gives each ear 0.707 of the sound.
    const double angle = (std::clamp(s.pan, -1.0, 1.0) + 1) * kTwoPi / 8;
    const double gain = std::clamp(s.loudness, 0.0, 1.0) * kHeadroom;
    voices_.push_back({&waves_[static_cast<std::size_t>(s.kind)], 0, static_cast<float>(gain * std::cos(angle)),
                       static_cast<float>(gain * std::sin(angle))});
}

void SoundMixer::mix(std::int16_t* out, std::size_t frames) {
    sum_.assign(2 * frames, 0.0f);
    for (Voice& v : voices_) {
        const std::size_t n = std::min(frames, v.wave->size() - v.at);
        for (std::size_t i = 0; i < n; ++i) {
            const float s = (*v.wave)[v.at + i];
            sum_[2 * i] += s * v.left;
            sum_[2 * i + 1] += s * v.right;
        }
        v.at += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.wave->size(); });
    for (std::size_t i = 0; i < 2 * frames; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum_[i], -1.0f, 1.0f) * 32767.0f));
}

}  // namespace qm
