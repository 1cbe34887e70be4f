// The display check: each platform asked for is tried in order, as Qt tries
// them, and the first that can open a display lets the program start.
#include "qt/display_check.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace qm {
namespace {

std::string value_of(const char* var) {
    const char* v = std::getenv(var);
    return v ? v : "";
}

// The value of a Qt option given on the command line (-platform, -display), or empty.
std::string qt_option(int argc, char** argv, std::string_view option) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.size() > 1 && a[0] == '-' && (a.substr(1) == option || a.substr(1) == std::string("-").append(option)))
            return argv[i + 1];
    }
    return {};
}

}  // namespace

DisplayEnv DisplayEnv::of_process() {
    DisplayEnv env{value_of("DISPLAY"), value_of("WAYLAND_DISPLAY"), value_of("QT_QPA_PLATFORM"), false};
    // Without WAYLAND_DISPLAY a Wayland client looks for wayland-0.
    const std::string runtime = value_of("XDG_RUNTIME_DIR");
    struct stat st;
    env.wayland0 = !runtime.empty() && stat((runtime + "/wayland-0").c_str(), &st) == 0;
    return env;
}

DisplayRequest display_request(int argc, char** argv, const DisplayEnv& env) {
    DisplayRequest r{qt_option(argc, argv, "platform"), qt_option(argc, argv, "display")};
    if (r.platforms.empty()) r.platforms = env.qpa_platform;
    if (r.x_display.empty()) r.x_display = env.display;
    return r;
}

std::optional<std::string> missing_display(const DisplayRequest& r, const DisplayEnv& env) {
    const std::string& request = r.platforms;
    std::vector<std::string> lacking;
    bool named = false;
    for (std::size_t from = 0; from <= request.size();) {
        std::size_t to = request.find(';', from);
        if (to == std::string::npos) to = request.size();
        const std::string name = request.substr(from, std::min(request.find(':', from), to) - from);
        from = to + 1;
        if (name.empty()) continue;
        named = true;
        if (name == "xcb") {
            if (!r.x_display.empty()) return std::nullopt;
            lacking.push_back("DISPLAY is not set for the xcb platform");
        } else if (name.rfind("wayland", 0) == 0) {
            if (!env.wayland_display.empty() || env.wayland0) return std::nullopt;
            lacking.push_back("WAYLAND_DISPLAY is not set and there is no wayland-0 in XDG_RUNTIME_DIR for the " +
                              name + " platform");
        } else {
            return std::nullopt;
        }
    }
    if (!named) {
        if (!r.x_display.empty() || !env.wayland_display.empty()) return std::nullopt;
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    std::string why;
    for (const std::string& l : lacking) why += (why.empty() ? "" : "; ") + l;
    return why;
}

}  // namespace qm
