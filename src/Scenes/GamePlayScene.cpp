/*
 * Builds the gameplay scene in code and lets other code add to it. Register hands Build to the
 * scene manager, and Build creates the camera, board, play controller and goal tracker, then runs
 * the stored extensions on the result. The extension list is shared by the whole process and read
 * when Build runs, so an extension added after Register still counts if it comes before the build.
 * Clearing the list leaves scenes already built as they are.
 */
#include "Scenes/GamePlayScene.h"

#include <vector>

#include "Data/Const.h"
#include "Data/SceneName.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/SpriteRenderer.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Pool/PoolEffectParticle.h"
#include "Prefabs/BoardPrefabs.h"
#include "Prefabs/TutorialPrefabs.h"

namespace Tolvar::Scenes {

namespace {

// A function-local static is created on the first call, so the list exists even if AddExtension
// runs during another file's static initialisation.
std::vector<GamePlayScene::Extension>& Extensions() {
    static std::vector<GamePlayScene::Extension> extensions;
    return extensions;
}

GamePlay::PoolEffectParticle* MakePool(Engine::Scene& scene, Engine::GameObject* parent,
                                       const char* name, Engine::Prefab prefab, int size) {
    Engine::GameObject* object = scene.CreateGameObject(name, parent);
    auto* pool = object->AddComponent<GamePlay::PoolEffectParticle>();
    pool->itemTemplate = std::move(prefab);
    pool->size = size;
    return pool;
}

}  // namespace

void GamePlayScene::Register() {
    Engine::SceneManager::Register(Data::SceneName::GamePlay, &Build);
}

void GamePlayScene::AddExtension(Extension extension) {
    // An empty std::function is dropped here, since calling one in Build would throw
    // std::bad_function_call.
    if (extension) Extensions().push_back(std::move(extension));
}

void GamePlayScene::ClearExtensions() {
    Extensions().clear();
}

void GamePlayScene::Build(Engine::Scene& scene) {
    using Prefabs::BoardPrefabs;

    Engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(Engine::Vec3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = Data::Const::DefaultOthoSize;

    // The board's object stands where its background stands, at the world origin.
    Engine::GameObject* boardObject = scene.CreateGameObject("Board");
    Engine::GameObject* background = scene.CreateGameObject("BoardBg", boardObject);
    auto* backgroundSprite = background->AddComponent<Engine::SpriteRenderer>();
    backgroundSprite->sprite = Engine::Sprite("board_bg");
    backgroundSprite->sortingOrder = -30;
    Engine::GameObject* tileGrid = scene.CreateGameObject("TileGrid", boardObject);
    auto* board = boardObject->AddComponent<Controller::BoardController>();
    // These fields are filled after AddComponent returns, so code run inside that call can't count
    // on them. Apply then receives a board that already has its background, grid and pool.
    board->spriteBoardBg = backgroundSprite;
    board->tileGrid = tileGrid;
    board->poolHitEffect = MakePool(scene, boardObject, "PoolHitEffect", BoardPrefabs::HitEffect(),
                                    BoardPrefabs::HitEffectPoolSize);
    BoardPrefabs::Apply(*board);

    Engine::GameObject* playObject = scene.CreateGameObject("GamePlayController");
    auto* play = playObject->AddComponent<Controller::GamePlayController>();
    play->poolBreakParticle =
        MakePool(scene, playObject, "PoolBreakParticle", BoardPrefabs::BreakEffect(),
                 BoardPrefabs::BreakEffectPoolSize);
    BoardPrefabs::Apply(*play);
    play->tutorialObjectTemplate = Prefabs::TutorialPrefabs::TutorialObject();

    Engine::GameObject* targetObject = scene.CreateGameObject("TargetController");
    targetObject->AddComponent<Controller::TargetController>();

    // The loop holds references into the list, so an extension must not add or clear extensions
    // while it runs.
    for (const Extension& extension : Extensions()) extension(scene);
}

}  // namespace Tolvar::Scenes
