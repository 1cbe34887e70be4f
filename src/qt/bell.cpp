#include "qt/bell.h"

#include <dlfcn.h>

#include <type_traits>

// Only the declarations: the library itself is loaded on the bell's thread.
#include <canberra.h>

namespace qm {
namespace {

// The functions of libcanberra the bell plays with, found in the loaded library.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_set_driver) set_driver = nullptr;
    decltype(&ca_context_change_props) change_props = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_strerror) strerror = nullptr;

    // Loads the library, which stays loaded for the rest of the run (the sound
    // server's client keeps threads and handlers of its own). Empty on success,
    // else why not.
    QString load() {
        void* lib = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return QString("the sound library cannot be loaded (%1)").arg(dlerror());
        auto find = [lib](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
            return f != nullptr;
        };
        if (find(create, "ca_context_create") && find(set_driver, "ca_context_set_driver") &&
            find(change_props, "ca_context_change_props") && find(open, "ca_context_open") &&
            find(play, "ca_context_play") && find(destroy, "ca_context_destroy") && find(strerror, "ca_strerror"))
            return {};
        return "the sound library lacks a function the bell needs";
    }
};

}  // namespace

CanberraBell::CanberraBell() = default;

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
        if (!worker_.joinable()) worker_ = std::thread([this] { serve(); });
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
    Canberra ca;
    if (const QString missing = ca.load(); !missing.isEmpty()) {
        fail(missing);
        return;
    }
    ca_context* context = nullptr;
    int r = ca.create(&context);
    if (r == CA_SUCCESS) {
        // Only a sound server: a device opened directly would hold the sound
        // card that the desktop's server wants, and may say things on stderr.
        ca.set_driver(context, "pulse");
        ca.change_props(context, CA_PROP_APPLICATION_NAME, "Quillmere", CA_PROP_APPLICATION_ID, "quillmere", nullptr);
        r = ca.open(context);
    }
    if (r != CA_SUCCESS) {
        fail(QString("no sound server answers (%1)").arg(ca.strerror(r)));
        if (context) ca.destroy(context);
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
        r = ca.play(context, 0, CA_PROP_EVENT_ID, "bell-window-system", CA_PROP_EVENT_DESCRIPTION, "Bell",
                    CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
        if (r == CA_ERROR_NOTFOUND)
            r = ca.play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Bell",
                        CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
        if (r == CA_ERROR_NOTFOUND) {
            fail("the sound theme has no bell sound");
            break;
        }
        if (r != CA_SUCCESS && r != CA_ERROR_DISABLED) {
            fail(QString("the sound server did not play it (%1)").arg(ca.strerror(r)));
            break;
        }
    }
    ca.destroy(context);
}

}  // namespace qm
