#pragma once
// Asks before one of the player's levels (made or received) is removed: a large button keeps it,
// a smaller red one removes it, in one write with its entry of the list. Back keeps it.

#include <functional>
#include <string>

#include "Popup/ScenePopup.h"

namespace Engine {
class Scene;
}

namespace Tolvar::Editor {

class DeleteLevelPopup : public UI::ScenePopup {
  public:
    static constexpr const char* SceneName = "DeleteLevelPopup";
    static constexpr const char* Warning = "This cannot be undone.";

    // Opens over the current screen and asks about level `id`, named `title` ("Level 3").
    // `removed` is called once the level is removed; not when it is kept.
    static void Open(int id, const std::string& title, std::function<void()> removed);
    // Lists the popup's scene; once, as the feature is installed.
    static void Register();
    static void Build(Engine::Scene& scene);

    void OnButtonKeepClicked();
    void OnButtonDeleteClicked();
    int BackKeyLayer() const override { return ConfirmLayer; }
    void OnBackKey() override { OnButtonKeepClicked(); }

    int LevelId() const { return id; }
    // "Level 3 and its stars\nwill be removed."
    static std::string DescriptionOf(const std::string& title);

  protected:
    void Start() override;

  private:
    int id = 0;
    std::function<void()> removed;
    bool answered = false;
};

}  // namespace Tolvar::Editor
