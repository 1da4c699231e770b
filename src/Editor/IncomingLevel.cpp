/*
 * Brings a waiting level link to the My levels screen without taking the link itself: Show asks
 * whether one waits, and MyLevelsScreen::TakeIncoming takes it. Two ways lead to Show: Start,
 * through a task that waits until the Loading scene is gone, and the listener that Listen installs
 * for links that come later.
 */
#include "Editor/IncomingLevel.h"

#include "BaseControllers/SceneLoaderManager.h"
#include "Data/SceneName.h"
#include "Editor/MyLevelsScreen.h"
#include "Editor/TestPlay.h"
#include "Engine/SceneManager.h"
#include "Share/IncomingLink.h"

namespace Tolvar::Editor {

namespace {
// Must equal the key that MyLevelsScreen::TakeIncoming passes to Take, or a waiting link would
// open the list and stay untaken.
constexpr const char* kLevelKey = "l";
// The listener's id, kept as long as the links' own listeners are.
int& ListenerId() {
    static int id = -1;
    return id;
}
}  // namespace

void IncomingLevel::Build(Engine::Scene& scene) {
    scene.CreateGameObject("IncomingLevel")->AddComponent<IncomingLevel>();
}

void IncomingLevel::Start() {
    if (Share::IncomingLink::Waiting(kLevelKey)) Engine::StartTask(*this, ShowWhenLoaded());
}

Engine::Task IncomingLevel::ShowWhenLoaded() {
    auto loaded = Engine::Wait::Until(
        [] { return !Engine::SceneManager::IsLoaded(Data::SceneName::Loading); });
    co_await loaded;
    Show();
}

bool IncomingLevel::Show() {
    // Asked again although Start did: the link may have been taken during the wait.
    if (!Share::IncomingLink::Waiting(kLevelKey)) return false;
    if (MyLevelsScreen* list = MyLevelsScreen::Instance()) {
        list->TakeIncoming();
        return true;
    }
    // A level in test play keeps its attempt; the link waits for the way back.
    if (TestPlay::Active()) return false;
    auto* loader = Controller::SceneLoaderManager::Instance();
    if (loader == nullptr) return false;
    if (Engine::SceneManager::IsLoaded(Data::SceneName::Home)) {
        MyLevelsScreen::Open();
    } else {
        Engine::StartTask(*loader,
                          loader->LoadScene(MyLevelsScreen::SceneName, false, true, nullptr));
    }
    return true;
}

void IncomingLevel::Listen() {
    if (ListenerId() >= 0) Share::IncomingLink::RemoveOnReceived(ListenerId());
    ListenerId() = Share::IncomingLink::AddOnReceived([] { Show(); });
}

}  // namespace Tolvar::Editor
