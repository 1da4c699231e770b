/*
 * Runs one level in the game's own scene without a display. The constructor resets the
 * process-wide engine state, starts an app on headless backends and hooks the log and the
 * level-end signal; Load then fills the global game data, opens the scene and settles, after which
 * Tap injects presses and State reads the board. Game data, signals and the log sink are shared by
 * the whole process, so two harnesses must not overlap. The destructor takes the hooks out again.
 */
#include "GameHarness.h"

#include <algorithm>
#include <cmath>

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Configs/GameConfigSO.h"
#include "Core/Handler.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/SceneName.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Platform/Platform.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Scenes/GamePlayScene.h"
#include "Utils/DataUtils/LevelsData.h"

using Tolvar::Controller::BlockSource;
using Tolvar::Controller::BoardController;
using Tolvar::Data::GameData;

namespace {

// Its own address is its value, which gives a key no other object shares.
const void* const LevelEndKey = &LevelEndKey;

// Three decimals hide float noise in the JSON: 1.23456 becomes 1.235, and -0.0004 rounds to -0,
// which becomes 0.
double Round3(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

}  // namespace

GameHarness::GameHarness() {
    // Clears what an earlier run left before the app is made; the fixed seed below then gives each
    // harness the same random starting point.
    Engine::ProcessState::Reset();
    app = std::make_unique<Engine::App>(Engine::Platform::CreateHeadlessTestBackends());
    Engine::Random::Seed(1);
    // Kept for the report; a sink that was in place (a test's) still sees every line.
    previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& message) {
        if (level != Engine::LogLevel::Info) messages.push_back(message);
        if (level == Engine::LogLevel::Error) errors.push_back(message);
        if (previousSink) previousSink(level, message);
    });
    if (!Engine::SceneManager::IsRegistered(Tolvar::Data::SceneName::GamePlay)) {
        Tolvar::Scenes::GamePlayScene::Register();
    }
    Tolvar::Core::Signals::Get<Tolvar::Core::LevelEndEvent>()->AddListener(
        Tolvar::Core::Handler<Tolvar::Data::LevelResult>::Keyed(
            LevelEndKey, [this](Tolvar::Data::LevelResult result) {
                // Only a win sets this, and Load does not clear it, so a new level needs a new
                // harness.
                if (result == Tolvar::Data::LevelResult::Win) won = true;
            }));
}

GameHarness::~GameHarness() {
    // The handler is found by its key, so no callback is needed; the one registered holds this and
    // must not outlive the harness.
    Tolvar::Core::Signals::Get<Tolvar::Core::LevelEndEvent>()->RemoveListener(
        Tolvar::Core::Handler<Tolvar::Data::LevelResult>::Keyed(LevelEndKey, nullptr));
    app.reset();
    // Restored after the app is gone, so lines logged during its teardown are still kept and
    // passed on.
    Engine::Log::SetSink(std::move(previousSink));
    Engine::ProcessState::Reset();
}

bool GameHarness::Load(const LevelData& level, const Variation& variation) {
    const bool replay = variation.flip.has_value() || variation.colors.has_value();
    // The manager loads the stored record and the asset catalogue when it is made; the level
    // under test replaces them afterwards.
    Tolvar::Config::GameConfigSO config;
    // For id 7 this is 8, which puts the level inside the configured range; a replay gets 0, which
    // puts it past the end.
    config.numOfLevels = replay ? 0 : level.Id() + 1;
    Tolvar::Config::GameConfigSO::SetActive(config);
    Tolvar::Controller::GameManager::Instance();

    LevelsData catalogue;
    std::vector<LevelData> list;
    if (replay) {
        // Position 0 would count as no replay chosen and draw new colours; stand at 1.
        list.emplace_back(level.Id() + 1);
    }
    list.push_back(level);
    catalogue.SetListLevelData(std::move(list));
    GameData::SetLevelsData(std::move(catalogue));
    GameData::UserData().currentLevelId = level.Id();
    if (replay) {
        GameData::SetLevelIdRandom(1);
        GameData::SetCurrentRandomFlipType(
            variation.flip.value_or(Tolvar::Data::RandomFlipType::None));
        // Colours map to themselves unless given, so a flip alone leaves them as authored.
        GameData::SetListRandomColors(
            variation.colors.value_or(std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
    }

    // The harness plays the rules: a tutorial level plays as it does once its lesson is done.
    for (int id : Tolvar::Data::Const::TutorialLevels) GameData::SetTutorialCompleted(id);
    auto op = Engine::SceneManager::LoadSceneAsync(Tolvar::Data::SceneName::GamePlay);
    // Gives the load up to 5 seconds of game time, 300 frames, before reporting failure.
    if (!app->StepUntil([&] { return op->IsDone(); }, 5.0f, Frame)) return false;
    Engine::SceneManager::SetActiveScene(Tolvar::Data::SceneName::GamePlay);

    // Without the HUD nothing fits the camera: make every cell of the board visible.
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::Int2 map = level.MapSize();
        const float aspect = camera->Aspect() > 0 ? camera->Aspect() : 0.5625f;
        // A map 6 wide and 8 high at aspect 0.5625 gives 7.5 / 0.5625 = 13.33 and 9.5, so width
        // decides there; the default size is the lower bound.
        const float forWidth = (static_cast<float>(map.x) + 1.5f) / aspect;
        const float forHeight = static_cast<float>(map.y) + 1.5f;
        camera->orthographicSize =
            std::max({Tolvar::Data::Const::DefaultOthoSize, forWidth, forHeight});
    }
    return Settle() && BoardController::Instance() != nullptr &&
           BoardController::Instance()->IsBuilt();
}

bool GameHarness::Settle() {
    // One frame is stepped first so that a change just made can start its work; otherwise the
    // board might still count as settled and the wait would end at once.
    app->Step(Frame);
    return app->StepUntil([] { return BoardController::IsSettled(); }, SettleLimit, Frame);
}

bool GameHarness::Tap(Engine::Int2 cell) {
    BoardController* board = BoardController::Instance();
    Engine::Camera* camera = Engine::Camera::Main();
    if (board == nullptr || camera == nullptr) return false;
    Tolvar::Controller::BlockBase* block = board->GetBlock(cell.x, cell.y);
    // Kept to tell a taken press from a refused one, since the injected input returns no answer.
    const auto before =
        block != nullptr ? block->CurrentDirection() : Tolvar::Data::DirectionType::None;

    const Engine::Vec2 screen = camera->WorldToScreen(board->GetPositionInTileGrid(cell.x, cell.y));
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Down});
    app->Step(Frame);
    // Down and Up go into separate frames, so the game sees a press and then its release.
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Up});
    app->Step(Frame);
    const bool turned = block != nullptr && block->CurrentDirection() != before;
    Settle();
    return turned;
}

GameHarness::Report GameHarness::State() const {
    Report report;
    report.won = won;
    BoardController* board = BoardController::Instance();
    if (board == nullptr) return report;
    for (const Engine::Int2& coord : board->ListSourceCoords()) {
        // A listed cell that holds no BlockSource, or nothing, is skipped.
        auto* source = dynamic_cast<BlockSource*>(board->GetBlock(coord.x, coord.y));
        if (source == nullptr) continue;
        report.sources.push_back(
            {coord, source->CurrentColorInt(), source->CurrentState(), source->ListPoint()});
    }
    for (Tolvar::Controller::BlockTarget* crystal : board->ListTargetBlocks()) {
        report.crystals.push_back(
            {crystal->CurrentCoord(), crystal->CurrentColorInt(), crystal->IsBroken()});
    }
    return report;
}

const char* GameHarness::StateName(Tolvar::Data::BlockState state) {
    switch (state) {
        case Tolvar::Data::BlockState::Idle:
            return "Idle";
        case Tolvar::Data::BlockState::Busy:
            return "Busy";
        case Tolvar::Data::BlockState::Complete:
            return "Complete";
    }
    return "Idle";
}

Engine::Json GameHarness::ToJson(int levelId, const std::vector<Engine::Int2>& taps,
                                 const Report& report) {
    Engine::Json out;
    out["level"] = levelId;
    Engine::Json tapList = Engine::Json::array();
    for (const Engine::Int2& t : taps) tapList.push_back({t.x, t.y});
    out["taps"] = tapList;
    out["won"] = report.won;
    Engine::Json sources = Engine::Json::array();
    for (const SourceReport& s : report.sources) {
        Engine::Json points = Engine::Json::array();
        // Each point is written as an array of x, y, line id and direction.
        for (const auto& p : s.points) {
            points.push_back({Round3(p.x), Round3(p.y), p.LineId(), p.Direction()});
        }
        Engine::Json entry;
        entry["cell"] = {s.cell.x, s.cell.y};
        entry["color"] = s.color;
        entry["state"] = StateName(s.state);
        entry["points"] = points;
        sources.push_back(entry);
    }
    out["sources"] = sources;
    Engine::Json crystals = Engine::Json::array();
    for (const CrystalReport& c : report.crystals) {
        Engine::Json entry;
        entry["cell"] = {c.cell.x, c.cell.y};
        entry["color"] = c.color;
        entry["broken"] = c.broken;
        crystals.push_back(entry);
    }
    out["crystals"] = crystals;
    return out;
}
