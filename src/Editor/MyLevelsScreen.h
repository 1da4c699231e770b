#pragma once
// "My levels": the player's own levels, newest first, each with its size, its proof and a small
// picture of its board; "New level" and "Open a code"; and under "Received" the levels that came
// by link, to play. A popup scene of its own over home; the list is made a few entries a frame so
// that a long one never holds a frame up.

#include <string>
#include <string_view>
#include <vector>

#include "Editor/EditorLevel.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Task.h"
#include "Engine/Text.h"
#include "Popup/ScenePopup.h"

namespace Tolvar::Editor {

class MyLevelsScreen : public UI::ScenePopup {
  public:
    static constexpr const char* SceneName = "MyLevels";
    static constexpr const char* Title = "MY LEVELS";
    static constexpr const char* ReceivedHeading = "Received";
    static constexpr const char* NothingToPaste =
        "Copy a level's code or link first, then tap Open a code";
    static constexpr const char* EmptyText = "No levels yet.\nTap New level to make one.";
    // Entries made in one frame.
    static constexpr int EntriesPerFrame = 3;

    static void Build(Engine::Scene& scene);
    // Loads the screen over home.
    static void Open();
    static MyLevelsScreen* Instance();

    // Set by the builder.
    Engine::GameObject* content = nullptr;  // the list's grid
    Engine::Text* message = nullptr;        // a line under the buttons ("Link copied", a refusal)

    // What an entry shows, for the tests and for the eye.
    struct Shown {
        int id = 0;
        bool received = false;
        std::string title;
        std::string size;
        std::string proof;
        int stars = 0;
    };
    const std::vector<Shown>& Entries() const { return shown; }
    // The entries have all been made.
    bool IsListed() const { return listed; }

    // Reads the store again and makes the list anew.
    void Refresh();
    void ShowMessage(const std::string& text);

    void OnButtonNewLevelClicked();
    void OnButtonOpenCodeClicked();
    // The entry's delete button: asks, then removes the level (made or received).
    void OnDeletePressed(int id, const std::string& title);
    void OnButtonCloseClicked();
    // An own level opens in the editor; a received one is played.
    void OnEntryPressed(int id);
    // A code or link from outside: stored as received and proven again here; a refusal is told
    // on the message line.
    void OpenReceived(std::string_view text);
    // Opens a level link the game was given, if one waits.
    void TakeIncoming();
    // Proves stored level `id` again; the answer is stored with it.
    void Prove(int id);
    void OnBackKey() override { OnButtonCloseClicked(); }

    static std::string TitleOf(int id, const EditorLevel& level);
    static std::string SizeLineOf(const EditorLevel& level);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task MakeEntries();
    void MakeEntry(const Shown& entry, const EditorLevel& level);
    void MakeHeading(const std::string& name, const std::string& text);
    void Play(int id, const EditorLevel& level);

    std::vector<Shown> shown;
    std::vector<EditorLevel> levels;
    bool listed = false;
    Engine::TaskHandle making;
};

}  // namespace Tolvar::Editor
