// Kill soak: the real game, headless, on a real store, playing the catalogue by itself and
// killed with SIGKILL at random moments, round after round. After every kill the store must be
// sound (PRAGMA integrity_check is "ok"), the level must never have gone back, and the coins must
// be exactly 100 per stored win less what the revives took.
//
//   kill_soak [--rounds N] [--data-dir DIR] [--seed S]
//
// Each round starts a player process (this program with --play) on the same data folder and
// kills it at a random moment of the phase that round aims at: start-up, loading, playing, the
// win popup or the lose popup, in turn. The player draws no frames, so a game second passes in
// a few milliseconds. The player solves each level with the level tool's
// solver and taps the cells the way a finger does; on every third level it lets the countdown
// run out once and buys a revive (90 coins), noting the attempt in a ledger before it presses,
// so the check knows how many revives may have been paid. It reports what it is doing on its
// output, and the soak counts where the kills landed. In every other round a second player is
// started on the same folder once the first holds the store, and runs alongside it: it must be
// refused ("Lumora is already running", exit 2) without writing, unless the first was killed
// before it asked, when it plays on in its place until it is killed too; either way the checks
// after the round see everything that reached the store.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameState.h"
#include "Data/Keys.h"
#include "Data/RandomFlipType.h"
#include "Data/SceneName.h"
#include "Data/UserData.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/PlatformError.h"
#include "Engine/Platform/SqliteHandle.h"
#include "Engine/Random.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Scenes/GameScenes.h"
#include "UI/UIGamePlay.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/LevelMirror.h"

namespace fs = std::filesystem;
using Tolvar::Data::GameData;
using Tolvar::Data::GameState;
using Tolvar::Data::RandomFlipType;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLedger = "soak-revives.txt";
constexpr const char* kSolutions = "soak-solutions.txt";
constexpr int kRevivePrice = Tolvar::Data::Const::CoinNumSpendToRevive[0];
constexpr int kWinReward = Tolvar::Data::Const::CoinNumEarnOnWinLevel;

// ---- solutions: every catalogue position in every mirror, solved once by the soak ----------

std::string SolutionKey(int position, RandomFlipType flip) {
    return std::to_string(position) + ":" + LevelMirror::Name(flip);
}

LevelLayout LayoutOf(const LevelData& level, RandomFlipType flip) {
    return LevelMirror::Apply(LevelLayout::FromLevel(level), flip);
}

void WriteSolutions(const fs::path& file) {
    LevelsData catalogue;
    catalogue.LoadData();
    std::ofstream out(file);
    const auto& levels = catalogue.ListLevelData();
    for (int position = 0; position < static_cast<int>(levels.size()); ++position) {
        for (RandomFlipType flip : {RandomFlipType::None, RandomFlipType::FlipHorizontal,
                                    RandomFlipType::FlipVertical, RandomFlipType::FlipAll}) {
            const BeamModel model(LayoutOf(levels[static_cast<size_t>(position)], flip));
            const LevelSolver::Result result = LevelSolver::Solve(model);
            if (result.status != LevelSolver::Status::Solved) continue;
            out << SolutionKey(position, flip);
            for (Engine::Int2 cell : result.taps) out << ' ' << cell.x << ',' << cell.y;
            out << '\n';
        }
    }
}

std::map<std::string, std::vector<Engine::Int2>> ReadSolutions(const fs::path& file) {
    std::map<std::string, std::vector<Engine::Int2>> solutions;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<Engine::Int2> taps;
        for (std::string cell; words >> cell;) {
            const auto comma = cell.find(',');
            taps.emplace_back(std::stoi(cell.substr(0, comma)), std::stoi(cell.substr(comma + 1)));
        }
        solutions[key] = taps;
    }
    return solutions;
}

// ---- the player ----------------------------------------------------------------------------

template <class T>
T* FindComponent() {
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (auto* found = object->GetComponent<T>()) return found;
        }
    }
    return nullptr;
}

void Press(Engine::App& app, Engine::Vec2 screen) {
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Down});
    app.Step(kFrame);
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Up});
    app.Step(kFrame);
}

class Player {
  public:
    explicit Player(const fs::path& folder) : folder(folder) {
        solutions = ReadSolutions(folder / kSolutions);
    }

    // One decision per frame: what the player does depends only on what the screen shows.
    void Act(Engine::App& app) {
        auto* manager = Tolvar::Controller::GameManager::Instance();
        auto* play = Tolvar::Controller::GamePlayController::Instance();
        auto* board = Tolvar::Controller::BoardController::Instance();
        const GameState state = manager != nullptr ? manager->GameState() : GameState::Home;
        if (play == nullptr || board == nullptr) return Report("loading");

        if (state == GameState::Win) {
            Report("win popup");
            auto* popup = FindComponent<Tolvar::UI::LevelWinPopup>();
            if (popup == nullptr || !popup->buttonNext->interactable) return;
            auto* rect = popup->buttonNext->gameObject().GetComponent<Engine::RectTransform>();
            Press(app, rect->ScreenRect().Center());
            return;
        }
        if (state == GameState::Lose) {
            Report("lose popup");
            auto* hud = Tolvar::UI::UIGamePlay::Instance();
            auto* popup = hud != nullptr ? hud->CurrentLosePopup() : nullptr;
            if (popup == nullptr) return;
            if (popup->revivePanelObject->ActiveInHierarchy()) {
                // The ledger first: a kill between these two lines leaves one revive in doubt.
                Note("revive " + std::to_string(GameData::CurrentLevelId()));
                popup->OnButtonPlayOnClicked();
                loseOnce = false;  // the rest of the solution wins this attempt
            } else if (popup->retryPanelObject->ActiveInHierarchy()) {
                popup->OnButtonRetryClicked();
            }
            return;
        }
        if (state != GameState::Playing || !board->IsBuilt() || board->HasPendingWork()) return;
        Report("playing");
        if (attempt != play) StartAttempt(play);
        if (next >= taps.size()) return;  // waiting for the win, or for the clock to run out
        if (loseOnce && next == 1) return;
        Tap(app, *board, taps[next++]);
    }

  private:
    void StartAttempt(Tolvar::Controller::GamePlayController* play) {
        attempt = play;
        next = 0;
        const RandomFlipType flip =
            GameData::IsRandomLevel() ? GameData::CurrentRandomFlipType() : RandomFlipType::None;
        const int position = GameData::IsRandomLevel() ? GameData::LevelIdRandom()
                                                       : GameData::CurrentLevelData()->Id();
        taps = solutions[SolutionKey(position, flip)];
        auto* coins = Tolvar::Controller::CoinManager::Instance();
        // Every third level is lost once and revived, when the coins allow.
        loseOnce = GameData::CurrentLevelId() % 3 == 1 && coins != nullptr &&
                   coins->Coin() >= kRevivePrice && taps.size() > 1;
    }

    static void Tap(Engine::App& app, Tolvar::Controller::BoardController& board,
                    Engine::Int2 cell) {
        Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr) return;
        Press(app, camera->WorldToScreen(board.GetPositionInTileGrid(cell.x, cell.y)));
    }

    void Report(const std::string& phase) {
        const std::string line = phase + " " + std::to_string(GameData::CurrentLevelId());
        if (line == reported) return;
        reported = line;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    void Note(const std::string& line) {
        const int fd = ::open((folder / kLedger).c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd < 0) return;
        const std::string text = line + "\n";
        if (::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
            ::fsync(fd);
        }
        ::close(fd);
    }

    fs::path folder;
    std::map<std::string, std::vector<Engine::Int2>> solutions;
    const void* attempt = nullptr;
    std::vector<Engine::Int2> taps;
    size_t next = 0;
    bool loseOnce = false;
    std::string reported;
};

void UseAssets() {
    Engine::Assets::SetRoots({fs::path(LUMORA_SOURCE_DIR) / "assets"});
}

int Play(const fs::path& folder, std::uint64_t seed) {
    Engine::Log::SetSink([](Engine::LogLevel level, const std::string& message) {
        if (level == Engine::LogLevel::Warning || level == Engine::LogLevel::Error) {
            std::fprintf(stderr, "[player] %s\n", message.c_str());
        }
    });
    UseAssets();
    Engine::Random::Seed(seed);
    Engine::Platform::PlatformOptions options;
    options.headless = true;
    options.dataDir = folder;
    options.audio = false;
    Engine::AppBackends backends;
    try {
        backends = Engine::Platform::CreateBackends(options);
    } catch (const Engine::Platform::PlatformError& failure) {
        std::fprintf(stderr, "[player] %s\n", failure.what());
        return 2;
    }
    backends.renderer.reset();  // nothing is looked at: the frames go as fast as they can
    Engine::App app(std::move(backends));
    Tolvar::Scenes::RegisterGameScenes();
    Engine::SceneManager::LoadSceneAsync(Tolvar::Scenes::FirstSceneName());
    Player player(folder);
    for (;;) {
        app.Step(kFrame);
        player.Act(app);
    }
}

// ---- the soak ------------------------------------------------------------------------------

struct Stored {
    bool opened = false;
    std::string integrity;
    std::optional<int> level;
    std::optional<int> coins;
};

Stored ReadStore(const fs::path& folder) {
    using Engine::Platform::SqliteHandle;
    Stored stored;
    const fs::path file = folder / "prefs.sqlite3";
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const SqliteHandle::Connection db(opened);  // a failed open still returns a handle to close
    if (rc != SQLITE_OK) return stored;
    stored.opened = true;
    auto prepare = [&db](const char* sql) {
        sqlite3_stmt* prepared = nullptr;
        sqlite3_prepare_v2(db.get(), sql, -1, &prepared, nullptr);
        return SqliteHandle::Statement(prepared);
    };
    if (const auto check = prepare("PRAGMA integrity_check");
        check != nullptr && sqlite3_step(check.get()) == SQLITE_ROW) {
        stored.integrity = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    }
    const auto rows = prepare("SELECT key, int_value, text_value FROM prefs");
    while (rows != nullptr && sqlite3_step(rows.get()) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        if (key == Tolvar::Data::Keys::CoinNumKey) stored.coins = sqlite3_column_int(rows.get(), 1);
        if (key == Tolvar::Data::Keys::UserDataKey) {
            Tolvar::Data::UserData record;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2));
            if (text != nullptr && Tolvar::Data::UserData::FromJson(text, record) ==
                                       Tolvar::Data::UserData::ReadResult::Complete) {
                stored.level = record.currentLevelId;
            }
        }
    }
    return stored;
}

// What the player does, and how long it takes it without drawing (measured): the kill comes a
// random 0..that many microseconds after the player says it entered the phase.
struct Phase {
    const char* name;
    int microseconds;
};
const std::vector<Phase> kPhases{{"start-up", 60000},
                                 {"loading", 3000},
                                 {"playing", 6000},
                                 {"win popup", 2500},
                                 {"lose popup", 4000}};

// Reads the player's lines until one from `start` on begins with `phase` (or 30 s pass).
void WaitFor(int fd, const std::string& phase, std::string* said, std::size_t start = 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (std::size_t from = start; std::chrono::steady_clock::now() < until;) {
        for (std::size_t end; (end = said->find('\n', from)) != std::string::npos; from = end + 1) {
            if (said->compare(from, phase.size(), phase) == 0) return;
        }
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        said->append(buffer, static_cast<size_t>(n));
    }
}

// The phase of the player's last whole line ("win popup 12" is the win popup of level 12).
std::string LastPhase(const std::string& said) {
    std::string phase = "start-up";
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        if (!lines.eof() && !line.empty()) phase = line.substr(0, line.rfind(' '));
    }
    return phase;
}

int CountLines(const fs::path& file) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

struct Options {
    int rounds = 100;
    fs::path folder;
    std::uint64_t seed = 1;
};

// A second player started on the folder while the first plays.
struct SecondCopy {
    pid_t pid = -1;
    int output = -1;
};

SecondCopy StartSecondCopy(const char* self, const fs::path& folder) {
    SecondCopy second;
    int output[2];
    if (::pipe(output) != 0) return second;
    const pid_t child = ::fork();
    if (child < 0) return second;
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execl(self, self, "--play", folder.c_str(), "--seed", "7", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(output[1]);
    second.pid = child;
    second.output = output[0];
    return second;
}

// How the second copy ended, once the first is gone: refused while the first held the store, or
// (when the first was killed before the second asked for the store) playing in its place, which
// is then killed too.
enum class SecondEnd { Refused, TookOver, Other };

SecondEnd EndSecondCopy(const SecondCopy& second, std::string* said) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(second.pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until) {
        ::usleep(2000);
    }
    if (ended == 0) {
        ::kill(second.pid, SIGKILL);
        ::waitpid(second.pid, &status, 0);
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(second.output, buffer, sizeof buffer)) > 0;) {
        said->append(buffer, static_cast<size_t>(n));
    }
    ::close(second.output);
    if (ended != 0 && WIFEXITED(status) && WEXITSTATUS(status) == 2 &&
        said->find("Lumora is already running") != std::string::npos) {
        return SecondEnd::Refused;
    }
    return ended == 0 ? SecondEnd::TookOver : SecondEnd::Other;
}

int Soak(const Options& options, const char* self) {
    struct {
        int started = 0;
        int refused = 0;
        int tookOver = 0;
    } seconds;
    fs::create_directories(options.folder);
    if (!fs::exists(options.folder / kSolutions)) {
        UseAssets();
        WriteSolutions(options.folder / kSolutions);
    }
    std::mt19937_64 random(options.seed);
    std::map<std::string, int> landed;  // where the kills landed
    int lost = 0;
    int previousLevel = 0;
    int previousCoins = 0;
    int previousAttempts = 0;
    int revivesPaid = 0;
    for (int round = 1; round <= options.rounds; ++round) {
        int output[2];
        if (::pipe(output) != 0) return 1;
        const pid_t child = ::fork();
        if (child < 0) return 1;
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::close(output[1]);
            const std::string seed = std::to_string(options.seed * 1000003 + round);
            ::execl(self, self, "--play", options.folder.c_str(), "--seed", seed.c_str(),
                    static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(output[1]);
        // The rounds take turns aiming at each phase; the kill comes a random time after the
        // player says it entered it (after the start for the first).
        const Phase& aim = kPhases[static_cast<size_t>(round) % kPhases.size()];
        std::string said;
        // Every other round a second copy is started on the same store once the first holds
        // it (its first line comes after the store is open), and runs alongside it: it must be
        // refused ("Lumora is already running", exit 2) and write nothing; only if the kill of
        // the first came before it asked may it play on in the first one's place.
        SecondCopy second;
        if (round % 2 == 0) {
            WaitFor(output[0], "", &said);
            second = StartSecondCopy(self, options.folder);
            ++seconds.started;
        }
        if (aim.name != kPhases[0].name) WaitFor(output[0], aim.name, &said);
        const int delay = std::uniform_int_distribution<int>(0, aim.microseconds)(random);
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        char buffer[4096];
        for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
        ::close(output[0]);
        std::string phase = LastPhase(said);
        if (!WIFSIGNALED(status)) phase = "ended by itself";
        ++landed[phase];
        std::string secondSaid;
        const SecondEnd secondEnd =
            second.pid > 0 ? EndSecondCopy(second, &secondSaid) : SecondEnd::Refused;
        if (second.pid > 0 && secondEnd == SecondEnd::Refused) ++seconds.refused;
        if (second.pid > 0 && secondEnd == SecondEnd::TookOver) ++seconds.tookOver;

        // What this round stored, against what it may have earned and spent: 100 coins per
        // win, 90 per revive tried, of which only the last may have been cut off between the
        // ledger and the press.
        const Stored stored = ReadStore(options.folder);
        const int attempts = CountLines(options.folder / kLedger);
        std::string fault;
        if (!stored.opened) {
            if (fs::exists(options.folder / "prefs.sqlite3")) fault = "the store cannot be opened";
        } else if (stored.integrity != "ok") {
            fault = "integrity_check: " + stored.integrity;
        } else if (stored.coins && !stored.level) {
            fault = "coins stored but no readable progress";
        } else if (stored.level) {
            const int level = *stored.level;
            const int coins = stored.coins.value_or(0);
            const int won = level - previousLevel;
            const int tried = attempts - previousAttempts;
            const int spent = kWinReward * won - (coins - previousCoins);
            const bool paidTried = spent == kRevivePrice * tried;
            const bool lastCutOff = tried > 0 && spent == kRevivePrice * (tried - 1);
            if (won < 0) {
                fault = "the level went back from " + std::to_string(previousLevel) + " to " +
                        std::to_string(level);
            } else if (!paidTried && !lastCutOff) {
                fault = std::to_string(won) + " wins and " + std::to_string(tried) +
                        " revives tried, but the coins went from " + std::to_string(previousCoins) +
                        " to " + std::to_string(coins);
            }
            revivesPaid += paidTried ? tried : tried - 1;
            previousLevel = level;
            previousCoins = coins;
            previousAttempts = attempts;
        }
        if (fault.empty() && secondEnd == SecondEnd::Other) {
            fault = "the second copy neither was refused nor played: " + secondSaid;
        }
        if (!fault.empty()) {
            ++lost;
            std::cout << "round " << round << " (killed " << delay << " us into " << aim.name
                      << ", " << phase << "): LOST: " << fault << "\n";
        }
        if (round % 50 == 0 || round == options.rounds) {
            std::cout << "round " << round << ": level " << previousLevel << ", " << revivesPaid
                      << " revives paid, " << lost << " lost\n";
        }
    }
    const Stored stored = ReadStore(options.folder);
    std::cout << "\n" << options.rounds << " rounds, " << lost << " lost\n";
    std::cout << "store: integrity " << stored.integrity << ", level " << stored.level.value_or(-1)
              << " (" << stored.level.value_or(0) << " wins stored), " << stored.coins.value_or(0)
              << " coins, " << revivesPaid << " revives paid of "
              << CountLines(options.folder / kLedger) << " tried\n";
    std::cout << "second copies: " << seconds.started << " started, " << seconds.refused
              << " refused, " << seconds.tookOver << " played on after the first was killed\n";
    std::cout << "kills landed:";
    for (const auto& [phase, count] : landed) std::cout << " " << phase << " " << count << ";";
    std::cout << "\n";
    return lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::optional<fs::path> play;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--play" && hasValue) {
            play = argv[++i];
        } else if (arg == "--rounds" && hasValue) {
            options.rounds = std::atoi(argv[++i]);
        } else if (arg == "--data-dir" && hasValue) {
            options.folder = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::cerr << "usage: kill_soak [--rounds N] [--data-dir DIR] [--seed S]\n";
            return 2;
        }
    }
    if (play) return Play(*play, options.seed);
    if (options.rounds < 1) {
        std::cerr << "kill_soak: --rounds must be at least 1\n";
        return 2;
    }
    if (options.folder.empty()) {
        options.folder =
            fs::temp_directory_path() / ("lumora-kill-soak-" + std::to_string(getpid()));
    }
    std::cout << "kill soak: " << options.rounds << " rounds in " << options.folder.string()
              << "\n";
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return Soak(options, ec ? argv[0] : self.c_str());
}
