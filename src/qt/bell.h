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
// through the sound server. Loading the sound library (with the server's
// client and its codecs, some 2 MB), connecting and the first play take tens
// of milliseconds, so all of it happens on a thread of its own that the first
// ring starts: a game that never beeps never loads them, and start-up does
// not wait for them. ring() only hands the request over. Rings that arrive
// while one is being started merge into the next sound; once the thread has
// found no library or no server, rings are refused with the reason.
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
    std::thread worker_;     // started by the first ring
};

}  // namespace qm
