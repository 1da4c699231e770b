// Edits survive a hard kill: a player process on a real store makes edit after edit and is
// killed with SIGKILL at moments spread over its run; what the store holds afterwards is the
// level after every edit the player saw stored, or after the one it was making when killed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "Editor/LevelEditing.h"
#include "Editor/MyLevelStore.h"
#include "Engine/App.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/ProcessState.h"
#include "Support/TempFolder.h"

namespace Tolvar::Editor::Tests {
namespace {

using Kind = PiecePalette::Kind;
constexpr int kEdits = 300;

// Edit `i` of the run: pieces placed and taken away over the board, turns, countdowns and
// sizes, undos and redos. Every one changes the level.
void MakeEdit(LevelEditing& editing, int i) {
    if (i % 13 == 12 && editing.History().CanUndo()) {
        ASSERT_TRUE(editing.Undo());
    } else if (i % 13 == 6 && editing.History().CanRedo()) {
        ASSERT_TRUE(editing.Redo());
    } else if (i % 7 == 3) {
        ASSERT_TRUE(editing.SetTimer(editing.Level().timer == 30 + i ? 31 + i : 30 + i));
    } else if (i % 29 == 0) {
        ASSERT_TRUE(editing.Resize(editing.Level().columns == 10 ? 9 : 10, 10));
    } else {
        const int cell = (i * 7) % 90;
        ASSERT_TRUE(editing.TapCell(cell / 9, cell % 9, {Kind::ShapeL, i % 9 - 1, i % 4}));
    }
}

// The levels after 0, 1, ... kEdits edits, made in memory.
std::vector<EditorLevel> Expected() {
    Engine::ProcessState::Reset();
    std::vector<EditorLevel> levels;
    {
        Engine::App app;
        LevelEditing editing = LevelEditing::New();
        levels.push_back(editing.Level());
        for (int i = 0; i < kEdits; ++i) {
            MakeEdit(editing, i);
            levels.push_back(editing.Level());
        }
    }
    Engine::ProcessState::Reset();
    return levels;
}

[[noreturn]] void Play(const std::filesystem::path& folder, int report) {
    Engine::AppBackends backends;
    backends.prefs = std::make_unique<Engine::Platform::SqlitePrefsStore>(folder);
    Engine::App app(std::move(backends));
    LevelEditing editing = LevelEditing::New();
    for (int i = 0; i < kEdits; ++i) {
        MakeEdit(editing, i);
        const int done = i + 1;  // stored: the write has returned
        if (write(report, &done, sizeof done) != sizeof done) _exit(3);
    }
    for (;;) pause();
}

TEST(EditKill, KeepsEveryStoredEditAcrossAHardKill) {
    const std::vector<EditorLevel> expected = Expected();
    for (int killAfter : {0, 1, 17, 90, 201, kEdits - 1}) {
        TestSupport::TempFolder folder("lumora-edit-kill");
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            Play(folder.Path(), pipes[1]);
        }
        close(pipes[1]);
        int seen = 0;
        while (seen < killAfter) {
            int done = 0;
            ASSERT_EQ(read(pipes[0], &done, sizeof done), static_cast<ssize_t>(sizeof done));
            seen = done;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (int done = 0; read(pipes[0], &done, sizeof done) == sizeof done;) seen = done;
        close(pipes[0]);

        Engine::ProcessState::Reset();
        Engine::AppBackends backends;
        backends.prefs = std::make_unique<Engine::Platform::SqlitePrefsStore>(folder.Path());
        Engine::App app(std::move(backends));
        const std::vector<int> ids = MyLevelStore::Ids();
        if (killAfter == 0 && ids.empty()) continue;  // killed before the level was made
        ASSERT_EQ(ids, std::vector<int>({1})) << "killed after " << killAfter;
        const std::optional<EditorLevel> stored = MyLevelStore::Read(1);
        ASSERT_TRUE(stored.has_value());
        const std::size_t last = static_cast<std::size_t>(seen);
        const bool asSeen = *stored == expected[last];
        const bool inFlight = last + 1 < expected.size() && *stored == expected[last + 1];
        EXPECT_TRUE(asSeen || inFlight)
            << "killed after " << killAfter << ", " << seen << " edits seen stored";
    }
    Engine::ProcessState::Reset();
}

}  // namespace
}  // namespace Tolvar::Editor::Tests
