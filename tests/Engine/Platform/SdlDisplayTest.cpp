// Whether the game tries to open a window at all: from the environment, before SDL starts.

#include "Engine/Platform/SdlDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempFolder.h"

namespace {

using Engine::Platform::SdlDisplay;

// The values are passed in as arguments, so the cases never touch the real environment and cannot
// disturb other tests.
TEST(SdlDisplay, ADesktopIsAssumedOnlyWhereTheEnvironmentPointsToOne) {
    TestSupport::TempFolder folder{"lumora-display"};
    const std::string emptyRuntime = (folder.Path() / "empty").string();
    const std::string waylandRuntime = (folder.Path() / "wayland").string();
    std::filesystem::create_directories(emptyRuntime);
    std::filesystem::create_directories(waylandRuntime);
    // The temporary stream creates an empty ordinary file and closes it at once; a file of that
    // name is enough for the check, with no real socket behind it.
    std::ofstream(std::filesystem::path(waylandRuntime) / "wayland-0");

    // A null pointer stands for a variable that is not set, and the second case shows that an
    // empty one counts the same.
    struct Case {
        const char* what;
        const char* x11;
        const char* wayland;
        const char* runtime;
        const char* driver;
        bool expected;
    };
    // The runtime paths are borrowed from the two strings above, which must outlive this table.
    const Case cases[] = {
        {"nothing set (a server, ssh, CI)", nullptr, nullptr, nullptr, nullptr, false},
        {"everything set but empty", "", "", "", "", false},
        {"a runtime folder without a Wayland socket", nullptr, nullptr, emptyRuntime.c_str(),
         nullptr, false},
        {"an X display", ":0", nullptr, nullptr, nullptr, true},
        {"a named Wayland display", nullptr, "wayland-1", nullptr, nullptr, true},
        {"the default Wayland socket", nullptr, nullptr, waylandRuntime.c_str(), nullptr, true},
        {"a driver asked for by name (a console's kmsdrm)", nullptr, nullptr, nullptr, "kmsdrm",
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlDisplay::DesktopMayBeThere(c.x11, c.wayland, c.runtime, c.driver), c.expected)
            << c.what;
    }
}

}  // namespace
