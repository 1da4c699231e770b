#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Layers.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"

namespace {

struct Counter {
    int value = 5;
};

// Notes the order its values are dropped in, so the test can see that the newest goes first.
std::vector<std::string>& Dropped() {
    static std::vector<std::string> dropped;
    return dropped;
}
struct First {
    ~First() { Dropped().push_back("first"); }
};
struct Second {
    ~Second() { Dropped().push_back("second"); }
};

class ProcessStateTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::ProcessState::Reset(); }
    void TearDown() override { Engine::ProcessState::Reset(); }
};

TEST_F(ProcessStateTest, AValueIsMadeOnceWithItsDefaultsAndMadeAnewAfterAReset) {
    Counter& counter = Engine::ProcessState::Get<Counter>();
    EXPECT_EQ(counter.value, 5);
    counter.value = 9;
    EXPECT_EQ(&Engine::ProcessState::Get<Counter>(), &counter);
    EXPECT_EQ(Engine::ProcessState::Get<Counter>().value, 9);

    Engine::ProcessState::Reset();
    EXPECT_EQ(Engine::ProcessState::Get<Counter>().value, 5);
}

TEST_F(ProcessStateTest, AResetDropsTheNewestValueFirst) {
    Engine::ProcessState::Get<First>();
    Engine::ProcessState::Get<Second>();
    Dropped().clear();
    Engine::ProcessState::Reset();
    EXPECT_EQ(Dropped(), (std::vector<std::string>{"second", "first"}));
}

// The engine's own process-wide values go with the same call: named layers, sorting layers and
// the settings kept while no App runs.
TEST_F(ProcessStateTest, TheEnginesLayersAndAppLessSettingsGoBackToProgramStart) {
    const int defaultLayers = Engine::Layers::NameToLayer("ProcessStateProbe");
    Engine::Layers::SetSortingLayers({"Popup", "Default"});
    Engine::Prefs::SetInt("ProcessStateProbe", 3);
    ASSERT_EQ(Engine::Layers::SortingLayerIndex("Popup"), 0);

    Engine::ProcessState::Reset();
    EXPECT_EQ(Engine::Layers::LayerToName(defaultLayers), "");
    EXPECT_EQ(Engine::Layers::SortingLayerIndex("Default"), 0);
    EXPECT_EQ(Engine::Layers::SortingLayerIndex("Tutorial"), 1);
    EXPECT_EQ(Engine::Layers::SortingLayerIndex("Popup"), 2);
    EXPECT_FALSE(Engine::Prefs::HasKey("ProcessStateProbe"));
}

}  // namespace
