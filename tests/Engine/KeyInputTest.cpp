/*
 * Checks that injected key presses are queued and handed out one per frame. A watcher component
 * records in each Update whether Back was down, so a vector of flags shows the frames in which a
 * press was visible.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Input.h"
#include "EngineFixture.h"

namespace Engine::Tests {
namespace {

// Writes, in every Update, whether Back was down for that frame.
class BackWatcher : public Component {
  public:
    std::vector<bool>* seen = nullptr;
    void Update() override { seen->push_back(Input::GetKeyDown(Key::Back)); }
};

class KeyInputTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CreateGameObject("watcher")->AddComponent<BackWatcher>()->seen = &seen;
        // One frame runs before the test so that the watcher is already updating; its entry is
        // then dropped, and index 0 is the first frame of the test.
        app->Step(Frame);
        seen.clear();
    }
    std::vector<bool> seen;
};

TEST_F(KeyInputTest, APressIsSeenInTheNextFrameOnly) {
    Input::InjectKey(Key::Back);
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));  // queued until the frame's input step
    app->StepFrames(3, Frame);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

TEST_F(KeyInputTest, TwoPressesBeforeOneFrameAreSeenInTwoFrames) {
    Input::InjectKey(Key::Back);
    Input::InjectKey(Key::Back);
    app->StepFrames(3, Frame);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST_F(KeyInputTest, NoPressNoKey) {
    app->StepFrames(2, Frame);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace Engine::Tests
