// The table's sounds on the desktop: a small sound service behind which the
// platform plays them, and the one that mixes them into a stereo stream that
// the sound server plays, through libpulse's simple API.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QString>

#include "state/sound.h"

namespace qm {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sounds together and returns at once. False, with the reason
    // in `why`, when the service is known to be unable to play them.
    virtual bool play(const std::vector<Sound>& sounds, QString& why) = 0;
};

// Mixes the sounds (qt/sound_mix) on a thread of its own and writes the mix
// to the sound server as it plays, a few milliseconds ahead, so a sound asked
// for starts within a few tens of milliseconds and many at once are mixed,
// never queued. The thread, the sound server's client library (loaded with
// dlopen) and the connection all come with the first sound: a game that never
// plays one loads none of them. Once no library or no server is found, or the
// server stops, every later sound is refused with the reason.
class PulseSounds : public SoundPlayer {
public:
    PulseSounds();
    ~PulseSounds() override;
    PulseSounds(const PulseSounds&) = delete;
    PulseSounds& operator=(const PulseSounds&) = delete;

    bool play(const std::vector<Sound>& sounds, QString& why) override;

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Sound> waiting_;  // asked for, not yet mixed
    bool stopping_ = false;       // the service is being destroyed
    bool broken_ = false;         // nothing can be played: every later sound is refused
    QString problem_;             // why, once broken
    std::thread worker_;          // started by the first sound
};

}  // namespace qm
