// The display check decides from the command line and the environment alone,
// so every case is a row here; the real program's one-line reports are in
// program_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qt/display_check.h"

namespace qm {
namespace {

// One command line with one environment, and the answer wanted. The environment is passed in as a
// value, so the real one of the test run plays no part.
struct CheckCase {
    const char* name;
    std::vector<std::string> args;  // after the program's name
    DisplayEnv env;
    const char* missing;  // the reason given, or null when a window may be opened
};

// Names the case in a failure report in place of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class DisplayCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(DisplayCheck, GivesTheReasonNoWindowCanBeOpenedOrLetsTheProgramStart) {
    const CheckCase& c = GetParam();
    std::vector<std::string> args = {"quillmere"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which therefore must not change until both
    // calls below are done.
    for (std::string& a : args) argv.push_back(a.data());
    const std::optional<std::string> why =
        missing_display(display_request(int(argv.size()), argv.data(), c.env), c.env);
    // The reason is wrapped in an optional string so that the text is compared and not the
    // pointer. A null reason asks for no value at all, which differs from an empty text.
    if (c.missing)
        EXPECT_EQ(why, std::optional<std::string>(c.missing));
    else
        EXPECT_EQ(why, std::nullopt);
}

// Members not named in these initialisers keep their defaults, so each environment differs from
// the empty one in a single setting.
const DisplayEnv kNothing{};
const DisplayEnv kX11{.display = ":0"};
const DisplayEnv kWayland{.wayland_display = "wayland-1"};
// The default socket is there although WAYLAND_DISPLAY is not set.
const DisplayEnv kWaylandSocketOnly{.wayland0 = true};

// A platform list is tried in order and one usable entry is enough: "wayland;xcb" with only
// DISPLAY set passes because xcb can open. When no entry can, the reasons are joined by a
// semicolon in the order of the list. A platform given on the command line replaces the
// environment's: minimal passes although xcb, named there, would lack its display.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheck,
    testing::Values(
        CheckCase{"NothingSetAtAll", {}, kNothing, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        CheckCase{"AnX11Display", {}, kX11, nullptr},
        CheckCase{"AWaylandDisplay", {}, kWayland, nullptr},
        CheckCase{"ADisplayOnTheCommandLine", {"-display", ":3"}, kNothing, nullptr},
        CheckCase{"ADisplayOnTheCommandLineWithTwoDashes", {"--display", ":3"}, kNothing, nullptr},
        CheckCase{"XcbWithoutDisplay", {}, DisplayEnv{.qpa_platform = "xcb"},
                  "DISPLAY is not set for the xcb platform"},
        CheckCase{"XcbWithADisplay", {"-platform", "xcb"}, kX11, nullptr},
        CheckCase{"WaylandWithOnlyTheDefaultSocket", {"-platform", "wayland"}, kWaylandSocketOnly, nullptr},
        CheckCase{"WaylandWithNothing", {"-platform", "wayland-egl"}, kX11,
                  "WAYLAND_DISPLAY is not set and there is no wayland-0 in XDG_RUNTIME_DIR for the wayland-egl "
                  "platform"},
        CheckCase{"TheFirstPlatformThatCanOpenWins", {}, DisplayEnv{.display = ":0", .qpa_platform = "wayland;xcb"},
                  nullptr},
        CheckCase{"EveryPlatformListedLacksADisplay", {}, DisplayEnv{.qpa_platform = "xcb;wayland"},
                  "DISPLAY is not set for the xcb platform; WAYLAND_DISPLAY is not set and there is no wayland-0 "
                  "in XDG_RUNTIME_DIR for the wayland platform"},
        CheckCase{"OptionsAfterAColonAreNotPartOfTheName", {}, DisplayEnv{.qpa_platform = "xcb:nograb"},
                  "DISPLAY is not set for the xcb platform"},
        CheckCase{"OffscreenNeedsNoDisplay", {"-platform", "offscreen"}, kNothing, nullptr},
        CheckCase{"TheCommandLineOverridesTheEnvironment", {"-platform", "minimal"},
                  DisplayEnv{.qpa_platform = "xcb"}, nullptr}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qm
