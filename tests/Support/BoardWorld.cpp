/*
 * Runs one level record on a headless app and lets a test play it by cell. SetUp builds the app
 * with a fixed random seed and listens for the level's end; Play then turns the record into the
 * current level, loads the scene and waits until the board is at rest. From there Press and Tap
 * inject pointer input, the typed accessors look up blocks, and `ended` collects results. Statics
 * are reset on both sides of a test, so no test inherits another's state.
 */
#include "Support/BoardWorld.h"

#include "BaseControllers/GameManager.h"
#include "Configs/GameConfigSO.h"
#include "Core/Handler.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Scenes/GamePlayScene.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {

BoardWorld::BoardWorld() = default;
BoardWorld::~BoardWorld() = default;

void BoardWorld::SetUp() {
    ResetStatics();
    app = std::make_unique<Engine::App>(Engine::Platform::CreateHeadlessTestBackends());
    Engine::Random::Seed(42);
    Scenes::GamePlayScene::ClearExtensions();
    // Registration is checked because it can already be in place; the extensions are cleared
    // either way.
    if (!Engine::SceneManager::IsRegistered(Data::SceneName::GamePlay)) {
        Scenes::GamePlayScene::Register();
    }
    Core::Signals::Get<Core::LevelEndEvent>()->AddListener(
        Core::Handler<LevelResult>::Keyed(this, [this](LevelResult r) {
            // The game time is kept with the result, so a test can check when the level ended and
            // how often.
            ended.push_back({r, Engine::Time::GameTime()});
        }));
}

void BoardWorld::TearDown() {
    // The handler carries no callback: `this` is the key that matches it to the listener added in
    // SetUp.
    Core::Signals::Get<Core::LevelEndEvent>()->RemoveListener(
        Core::Handler<LevelResult>::Keyed(this, nullptr));
    app.reset();
    ResetStatics();
}

void BoardWorld::ResetStatics() {
    Engine::ProcessState::Reset();
}

// Passing a flip or colours selects a replay; with neither, the level is played as a regular one.
// A failed ASSERT leaves only this function, and the calling test goes on.
void BoardWorld::Play(const std::string& record, std::optional<Data::RandomFlipType> flip,
                      std::optional<std::array<int, 8>> colors) {
    LevelsData parsed;
    parsed.LoadFromText(record);
    ASSERT_EQ(parsed.ListLevelData().size(), 1u) << record;
    const LevelData level = parsed.ListLevelData()[0];
    const bool replay = flip.has_value() || colors.has_value();
    Config::GameConfigSO config;
    // A level with id 7 gives 8 here, so the id lies below the count. A replay sets 0, which puts
    // the same id past the regular levels.
    config.numOfLevels = replay ? 0 : level.Id() + 1;
    Config::GameConfigSO::SetActive(config);
    Controller::GameManager::Instance();
    std::vector<LevelData> list;
    // The filler entry moves the level to position 1 of the list, the number passed to
    // SetLevelIdRandom below.
    if (replay) list.emplace_back(level.Id() + 1);
    list.push_back(level);
    LevelsData catalogue;
    catalogue.SetListLevelData(list);
    Data::GameData::SetLevelsData(catalogue);
    Data::GameData::UserData().currentLevelId = level.Id();
    if (replay) {
        Data::GameData::SetLevelIdRandom(1);
        Data::GameData::SetCurrentRandomFlipType(flip.value_or(Data::RandomFlipType::None));
        // Without given colours each index holds itself, so a replay with only a flip keeps the
        // level's colours.
        Data::GameData::SetListRandomColors(
            colors.value_or(std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    // These tests play the rules; the lessons of the tutorial levels have their own tests.
    for (int id : Data::Const::TutorialLevels) Data::GameData::SetTutorialCompleted(id);
    auto op = Engine::SceneManager::LoadSceneAsync(Data::SceneName::GamePlay);
    ASSERT_TRUE(app->StepUntil([&] { return op->IsDone(); }, 5.0f, Frame));
    Engine::SceneManager::SetActiveScene(Data::SceneName::GamePlay);
    ASSERT_TRUE(Settle()) << "the board did not settle";
}

bool BoardWorld::Settle() {
    // One frame runs before the first check, so that input just injected can start its work; a
    // board still at rest from before would otherwise count as settled.
    app->Step(Frame);
    return app->StepUntil([] { return BoardController::IsSettled(); }, 60.0f, Frame);
}

void BoardWorld::Press(Int2 cell, int fingers) {
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Engine::Vec2 screen =
        camera->WorldToScreen(Board()->GetPositionInTileGrid(cell.x, cell.y));
    // The second finger goes down a frame earlier, so it is already held when the first touches
    // the cell. Any count above 1 gives the same two pointers.
    if (fingers > 1) {
        Engine::Input::Inject({1, Engine::Vec2(5, 5), Engine::PointerPhase::Down});
        app->Step(Frame);
    }
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Down});
    // Down and up fall in separate frames, so the game sees the pointer held for one. Press
    // doesn't wait for the outcome; Tap does.
    app->Step(Frame);
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Up});
    if (fingers > 1) Engine::Input::Inject({1, Engine::Vec2(5, 5), Engine::PointerPhase::Up});
    app->Step(Frame);
}

void BoardWorld::Tap(Int2 cell) {
    Press(cell);
    ASSERT_TRUE(Settle());
}

void BoardWorld::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames, which runs 20 instead of
    // being cut to 19.
    app->StepFrames(static_cast<int>(seconds * 60.0f + 0.5f), Frame);
}

BoardController* BoardWorld::Board() const {
    return BoardController::Instance();
}
TargetController* BoardWorld::Target() const {
    return TargetController::Instance();
}
BlockBase* BoardWorld::Block(int x, int y) const {
    return Board()->GetBlock(x, y);
}
BlockSource* BoardWorld::Source(int x, int y) const {
    // Null for an empty cell as well as for a block of another kind, as in the two lookups below.
    return dynamic_cast<BlockSource*>(Block(x, y));
}
BlockBounce* BoardWorld::Bounce(int x, int y) const {
    return dynamic_cast<BlockBounce*>(Block(x, y));
}
BlockTarget* BoardWorld::Crystal(int x, int y) const {
    return dynamic_cast<BlockTarget*>(Block(x, y));
}

Engine::Platform::RecordingAudio& BoardWorld::Audio() {
    return *dynamic_cast<Engine::Platform::RecordingAudio*>(app->Audio());
}
Engine::Platform::RecordingHaptics& BoardWorld::Haptics() {
    return *dynamic_cast<Engine::Platform::RecordingHaptics*>(app->Haptics());
}
Engine::Platform::RecordingAnalytics& BoardWorld::Analytics() {
    // A cast to a reference throws std::bad_cast on a mismatch, where the pointer casts above
    // yield null.
    return dynamic_cast<Engine::Platform::RecordingAnalytics&>(app->Analytics());
}

void ExpectPoints(const std::vector<BeamPoint>& actual, const std::vector<BeamPoint>& expected) {
    // Stops here on a length mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "point " << i;
        EXPECT_EQ(actual[i].LineId(), expected[i].LineId()) << "point " << i;
        EXPECT_EQ(actual[i].Direction(), expected[i].Direction()) << "point " << i;
    }
}

}  // namespace Tolvar::Tests
