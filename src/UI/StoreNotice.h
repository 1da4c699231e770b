#pragma once
// The one notice about the player's stored progress, over every screen: that progress could not
// be saved (shown while a write is left unstored, gone when one succeeds), and that the store
// was found damaged or missing at start and what became of it (shown until the player taps it).
// The save notice alone lets taps through: the game goes on beneath it.

#include <string>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Image.h"
#include "Engine/Scene.h"
#include "Engine/Text.h"

namespace Tolvar::UI {

class StoreNotice : public Engine::Component {
  public:
    // Set by the builder.
    Engine::GameObject* panel = nullptr;
    Engine::Image* panelImage = nullptr;  // takes taps only while there is a note to close
    Engine::Text* label = nullptr;

    static StoreNotice* Instance();
    // The notice's canvas in `scene`, above every screen and popup and kept across scene loads.
    static StoreNotice* Build(Engine::Scene& scene);

    static std::string SaveProblemText(const std::string& why);
    // Empty for a store that opened as it was.
    static std::string RecoveryText(const Engine::PrefsRecovery& recovery);

    // What the notice says now; empty while it is hidden.
    std::string Shown() const;
    // The player read the opening's note.
    void Dismiss();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Refresh();

    std::string recoveryText;
};

}  // namespace Tolvar::UI
