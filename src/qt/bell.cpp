#include "qt/bell.h"

#include <canberra.h>

namespace qm {

CanberraBell::CanberraBell() : worker_([this] { serve(); }) {}

CanberraBell::~CanberraBell() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

bool CanberraBell::ring(QString& why) {
    {
        std::lock_guard lock(mutex_);
        if (broken_) {
            why = problem_;
            return false;
        }
        wanted_ = true;
    }
    wake_.notify_one();
    return true;
}

void CanberraBell::serve() {
    auto fail = [this](const QString& why) {
        std::lock_guard lock(mutex_);
        broken_ = true;
        problem_ = why;
    };
    ca_context* context = nullptr;
    int r = ca_context_create(&context);
    if (r == CA_SUCCESS) {
        // Only a sound server: a device opened directly would hold the sound
        // card that the desktop's server wants, and may say things on stderr.
        ca_context_set_driver(context, "pulse");
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Quillmere", CA_PROP_APPLICATION_ID,
                                "quillmere", nullptr);
        r = ca_context_open(context);
    }
    if (r != CA_SUCCESS) {
        fail(QString("no sound server answers (%1)").arg(ca_strerror(r)));
        if (context) ca_context_destroy(context);
        return;
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return wanted_ || stopping_; });
            if (stopping_) break;
            wanted_ = false;
        }
        // The sample stays cached in the server after the first play.
        r = ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell-window-system", CA_PROP_EVENT_DESCRIPTION, "Bell",
                            CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
        if (r == CA_ERROR_NOTFOUND)
            r = ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Bell",
                                CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
        if (r == CA_ERROR_NOTFOUND) {
            fail("the sound theme has no bell sound");
            break;
        }
        if (r != CA_SUCCESS && r != CA_ERROR_DISABLED) {
            fail(QString("the sound server did not play it (%1)").arg(ca_strerror(r)));
            break;
        }
    }
    ca_context_destroy(context);
}

}  // namespace qm
