// Whether the window system Qt is asked for has a display to open, decided
// before Qt tries (it aborts when it cannot start): the platforms and the X11
// display named on the command line or in the environment.
#pragma once

#include <optional>
#include <string>

namespace qm {

// The environment variables the check reads, and whether the Wayland
// compositor's default socket exists.
struct DisplayEnv {
    std::string display;          // DISPLAY
    std::string wayland_display;  // WAYLAND_DISPLAY
    std::string qpa_platform;     // QT_QPA_PLATFORM
    bool wayland0 = false;        // $XDG_RUNTIME_DIR/wayland-0 exists
    static DisplayEnv of_process();
};

// What Qt is asked to open: the window systems, by -platform or
// QT_QPA_PLATFORM (a list separated by ';', each name perhaps followed by ':'
// and options), and the X11 display, by -display or DISPLAY.
struct DisplayRequest {
    std::string platforms;
    std::string x_display;
};
DisplayRequest display_request(int argc, char** argv, const DisplayEnv& env);

// Why no window can be opened, or nothing when one may be. Platforms other
// than X11 and Wayland (offscreen, minimal, vnc, the frame buffer) need no
// display and are let through.
std::optional<std::string> missing_display(const DisplayRequest& request, const DisplayEnv& env);

}  // namespace qm
