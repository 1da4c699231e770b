#include <gtest/gtest.h>

#include <cstdlib>

#include "Support/TestLogSink.h"

int main(int argc, char** argv) {
    // Tests never need a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TestSupport::TestLogSink::Register();
    return RUN_ALL_TESTS();
}
