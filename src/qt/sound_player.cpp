#include "qt/sound_player.h"

#include <dlfcn.h>

#include <cstdint>
#include <type_traits>

#include "qt/sound_mix.h"

namespace qm {
namespace {

// The few declarations of libpulse's simple API the player uses, as its
// stable C interface gives them (pulse/simple.h, pulse/def.h, pulse/sample.h).
struct pa_simple;
struct PaSampleSpec {
    int format;  // PA_SAMPLE_S16LE = 3
    std::uint32_t rate;
    std::uint8_t channels;
};
struct PaBufferAttr {
    std::uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};
constexpr int kPaSampleS16le = 3;
constexpr int kPaStreamPlayback = 1;
using SimpleNew = pa_simple* (*)(const char*, const char*, int, const char*, const char*, const PaSampleSpec*,
                                 const void*, const PaBufferAttr*, int*);
using SimpleWrite = int (*)(pa_simple*, const void*, std::size_t, int*);
using SimpleFree = void (*)(pa_simple*);
using StrError = const char* (*)(int);

// The functions found in the loaded libraries, which stay loaded for the rest
// of the run (the client may keep threads and handlers of its own).
struct Pulse {
    SimpleNew open = nullptr;
    SimpleWrite write = nullptr;
    SimpleFree close = nullptr;
    StrError strerror = nullptr;

    QString load() {
        void* simple = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!simple) return QString("the sound library cannot be loaded (%1)").arg(dlerror());
        void* pulse = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!pulse) return QString("the sound library cannot be loaded (%1)").arg(dlerror());
        auto find = [](void* lib, auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
            return f != nullptr;
        };
        if (find(simple, open, "pa_simple_new") && find(simple, write, "pa_simple_write") &&
            find(simple, close, "pa_simple_free") && find(pulse, strerror, "pa_strerror"))
            return {};
        return "the sound library lacks a function the table sounds need";
    }
};

// 5 ms of sound per write; the server holds at most 20 ms ahead of what plays.
constexpr std::size_t kChunkFrames = kSoundRate / 200;
constexpr std::uint32_t kFrameBytes = 4;

}  // namespace

PulseSounds::PulseSounds() = default;

PulseSounds::~PulseSounds() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

bool PulseSounds::play(const std::vector<Sound>& sounds, QString& why) {
    {
        std::lock_guard lock(mutex_);
        if (broken_) {
            why = problem_;
            return false;
        }
        waiting_.insert(waiting_.end(), sounds.begin(), sounds.end());
        if (!worker_.joinable()) worker_ = std::thread([this] { serve(); });
    }
    wake_.notify_one();
    return true;
}

void PulseSounds::serve() {
    auto fail = [this](const QString& why) {
        std::lock_guard lock(mutex_);
        broken_ = true;
        problem_ = why;
        waiting_.clear();
    };
    Pulse pa;
    if (const QString missing = pa.load(); !missing.isEmpty()) {
        fail(missing);
        return;
    }
    const PaSampleSpec spec{kPaSampleS16le, kSoundRate, 2};
    const std::uint32_t chunk = kChunkFrames * kFrameBytes;
    const PaBufferAttr attr{static_cast<std::uint32_t>(-1), 4 * chunk, chunk, chunk, static_cast<std::uint32_t>(-1)};
    int error = 0;
    pa_simple* stream =
        pa.open(nullptr, "Quillmere", kPaStreamPlayback, nullptr, "Table sounds", &spec, nullptr, &attr, &error);
    if (!stream) {
        fail(QString("no sound server answers (%1)").arg(pa.strerror(error)));
        return;
    }
    SoundMixer mixer;
    std::vector<std::int16_t> out(2 * kChunkFrames);
    std::vector<Sound> now;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Idle while nothing rings: the stream runs dry and waits for the next sound.
            if (!mixer.busy()) wake_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
            if (stopping_) break;
            now.swap(waiting_);
        }
        for (const Sound& s : now) mixer.start(s);
        now.clear();
        mixer.mix(out.data(), kChunkFrames);
        // Blocks while the server holds its fill ahead of what plays.
        if (pa.write(stream, out.data(), out.size() * sizeof(std::int16_t), &error) < 0) {
            fail(QString("the sound server stopped playing (%1)").arg(pa.strerror(error)));
            break;
        }
    }
    pa.close(stream);
}

}  // namespace qm
