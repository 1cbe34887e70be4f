// The desktop's bell sound: a small sound service behind which the platform's
// beep plays, and the one that plays the sound theme's bell through the sound
// server with libcanberra.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <QString>

namespace qm {

class BellPlayer {
public:
    virtual ~BellPlayer() = default;
    // Asks for one bell sound and returns at once. False, with the reason in
    // `why`, when the service is known to be unable to play it.
    virtual bool ring(QString& why) = 0;
};

// Plays the freedesktop sound theme's bell ("bell-window-system", else "bell")
// through the sound server. Connecting and the first play take tens of
// milliseconds, so both happen on a thread of its own, which connects as soon
// as the service is made (so that the first beep already knows whether there
// is a server); ring() only hands the request over. Rings that arrive while
// one is being started merge into the next sound.
class CanberraBell : public BellPlayer {
public:
    CanberraBell();
    ~CanberraBell() override;
    CanberraBell(const CanberraBell&) = delete;
    CanberraBell& operator=(const CanberraBell&) = delete;

    bool ring(QString& why) override;

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;    // a ring not yet played
    bool stopping_ = false;  // the service is being destroyed
    bool broken_ = false;    // the sound cannot be played: every later ring is refused
    QString problem_;        // why, once broken
    std::thread worker_;
};

}  // namespace qm
