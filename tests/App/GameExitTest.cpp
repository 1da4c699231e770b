// The game program, run as a shell runs it: what it cannot do (a screenshot it cannot write, a
// data file that is no file, an unknown option) ends it with one message and exit code 2, not
// with a quiet fallback or a success.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "App/AssetLocator.h"
#include "Engine/Platform/PngImage.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Support/CaseName.h"
#include "Support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Starts the built lumora program as a child process and judges it from outside, by its exit code,
// its printed lines, the files it leaves and a screenshot. A table of ExitCase rows drives
// GameExit, which prepares a temporary folder, puts its path into the arguments and runs the
// program; OddData does the same for data folders and stores that are links. Tests about saved
// progress seed a store at level 13, run the program on it and compare what is there with what was
// there before, so the seeding store must be closed first. The last test calls AssetLocator
// directly.
struct ExitCase {
    const char* name;
    std::string args;  // "ASSETS" stands for a folder the case prepares
    // Runs before the program starts and gets the folder that replaces ASSETS. Rows that need no
    // files pass nullptr, which leaves the function empty.
    std::function<void(const fs::path& assets)> prepare;
    // A piece of the expected message, not the whole of it, so paths that differ from run to run
    // can stay out of the table.
    const char* says;
};

class GameExit : public ::testing::TestWithParam<ExitCase> {
  protected:
    // Makes the config folder up front, so a case can write a file into it without creating it
    // first.
    void SetUp() override { fs::create_directories(folder / "assets" / "config"); }

    // Exit code and everything the program wrote that is its own (not the sound library's).
    int Run(std::string args, std::string* said) {
        // Replaces each occurrence in turn until none is left; the 6 is the length of "ASSETS", as
        // the 4 below is that of "FIFO". The temporary path is known only at run time, hence the
        // placeholders in the table.
        for (std::size_t at; (at = args.find("ASSETS")) != std::string::npos;) {
            args.replace(at, 6, (folder / "assets").string());
        }
        for (std::size_t at; (at = args.find("FIFO")) != std::string::npos;) {
            args.replace(at, 4, (folder / "assets" / "fifo").string());
        }
        // The case's arguments come after the fixed ones, so a case can give --frames again, as
        // the README test does with 300. The closing 2>&1 sends error output into the same pipe,
        // which would otherwise carry standard output only.
        const std::string command = (fs::path(LUMORA_BINARY_DIR) / "lumora").string() +
                                    " --headless --test-mode --frames 1 --data-dir " +
                                    (folder / "data").string() + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return -1;
        char line[1024];
        // Reads to the end before pclose, so the program is never left writing into a closed pipe.
        // A line longer than 1023 characters arrives in pieces, and only its first piece can carry
        // the prefix and be kept.
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            if (std::string(line).rfind("lumora: ", 0) == 0) *said += line;
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, not an exit code: code 2 has to be unpacked from it. An
        // end by a signal gives -1 here, which matches no expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TestSupport::TempFolder folder{"lumora-exit"};
};

// Run keeps only lines that start with "lumora: ", so the count of line ends is the number of
// messages the program gave. Exactly one is allowed: a second would mean that it carried on after
// the refusal or reported it twice.
TEST_P(GameExit, EndsWithOneMessageAndExitCodeTwo) {
    const ExitCase& c = GetParam();
    // Calling an empty std::function throws, so rows with nullptr are passed over.
    if (c.prepare) c.prepare(folder / "assets");
    std::string said;
    EXPECT_EQ(Run(c.args, &said), 2);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
}

// Each row is one way to fail. /dev/full accepts being opened but fails every write for lack of
// space, so the screenshot error shows up only when data is written out. The rows on --window,
// --fullscreen and --frames need no files at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameExit,
    ::testing::Values(
        ExitCase{"ScreenshotOnAFullDevice", "--screenshot /dev/full", nullptr,
                 "cannot write the screenshot '/dev/full'"},
        ExitCase{"ScreenshotInAMissingFolder", "--screenshot /nonexistent/folder/shot.png", nullptr,
                 "cannot write the screenshot"},
        ExitCase{"CatalogueThatIsAFolder", "--assets ASSETS",
                 [](const fs::path& assets) { fs::create_directory(assets / "lumora_levels.txt"); },
                 "lumora_levels.txt' is not a regular file"},
        ExitCase{"CatalogueThatIsAnEndlessDevice", "--assets ASSETS",
                 [](const fs::path& assets) {
                     // /dev/zero never reaches an end, so the file has to be refused by its kind
                     // before anything tries to read it whole.
                     fs::create_symlink("/dev/zero", assets / "lumora_levels.txt");
                 },
                 "lumora_levels.txt' is not a regular file"},
        ExitCase{"ConfigurationThatIsAFolder", "--assets ASSETS",
                 [](const fs::path& assets) {
                     // With a proper catalogue in place the configuration is the only odd file, so
                     // the message has to be about that one.
                     std::ofstream(assets / "lumora_levels.txt") << "0|6|6|300||";
                     fs::create_directory(assets / "config" / "game_config.json");
                 },
                 "game_config.json' is not a regular file"},
        ExitCase{"ConfigurationOverAMebibyte", "--assets ASSETS",
                 [](const fs::path& assets) {
                     std::ofstream(assets / "lumora_levels.txt") << "0|6|6|300||";
                     // 2u << 20 is 2097152 spaces; with the two brackets the file has 2097154
                     // bytes, the number the message must give. The text is valid JSON, so its
                     // size is the only ground for refusal.
                     std::ofstream(assets / "config" / "game_config.json")
                         << "[" << std::string(2u << 20, ' ') << "]";
                 },
                 "is 2097154 bytes, more than the 1048576 it may be"},
        ExitCase{"ConfigurationNestedTooDeep", "--assets ASSETS",
                 [](const fs::path& assets) {
                     std::ofstream(assets / "lumora_levels.txt") << "0|6|6|300||";
                     // 65 opening and 65 closing brackets are well-formed JSON, one level past the
                     // 64 allowed.
                     std::ofstream(assets / "config" / "unlock_progress.json")
                         << std::string(65, '[') << std::string(65, ']');
                 },
                 "nests arrays and objects deeper than 64 levels"},
        ExitCase{"ScreenshotIntoAFifo", "--screenshot FIFO",
                 [](const fs::path& assets) { mkfifo((assets / "fifo").c_str(), 0600); },
                 "it is a FIFO, not a regular file"},
        ExitCase{"WindowPastTheLargestSide", "--window 16384x16384", nullptr, "each 1 to 8192"},
        ExitCase{"UnknownOption", "--fullscreen", nullptr, "unknown option '--fullscreen'"},
        ExitCase{"NegativeFrames", "--frames -1", nullptr, "--frames wants"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// Runs the program on the store in `data`, with the player's store read and written.
int RunOnStore(const fs::path& data, const std::string& args, std::string* said) {
    // Unlike Run, this passes no --test-mode and fills in no placeholders; the caller gives the
    // finished data path.
    const std::string command = (fs::path(LUMORA_BINARY_DIR) / "lumora").string() +
                                " --headless --frames 30 --data-dir " + data.string() + " " + args +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (std::string(line).rfind("lumora: ", 0) == 0) *said += line;
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, which the wait for the first copy below
// relies on while there is no -wal file yet.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compared as a whole string after the refused start, so even a changed appOpenCount would be
// noticed, not just a lost level.
constexpr const char* kLevel13 =
    R"({"appOpenCount":3,"firstOpen":1,"currentLevelId":13,"maxLevelId":13})";

// The store is a local object and is gone when this returns, so the program started next does not
// meet it still open.
void SeedLevel13(const fs::path& data) {
    Engine::Platform::SqlitePrefsStore store(data);
    store.SetString("Data", kLevel13);
    store.SetInt("CoinNum", 400);
    store.Save();
}

// An oversized configuration file used to throw inside the start, after which the game ran on
// to "Coming soon" and its quit saved level 1 over level 13.
TEST_F(GameExit, AConfigurationItCannotReadStopsTheStartAndTheStoreIsUntouched) {
    const fs::path data = folder / "data";
    SeedLevel13(data);
    const std::string before = Bytes(data / "prefs.sqlite3");
    std::ofstream(folder / "assets" / "lumora_levels.txt") << "0|6|6|300||";
    // 3u << 20 is 3145728 opening brackets, past both the size and the depth limit. The test asks
    // only that the message name the file, so either ground will do.
    std::ofstream(folder / "assets" / "config" / "game_config.json") << std::string(3u << 20, '[');
    std::string said;
    EXPECT_EQ(RunOnStore(data, "--assets " + (folder / "assets").string(), &said), 2);
    EXPECT_NE(said.find("game_config.json"), std::string::npos) << said;
    // The bytes are compared before the store is opened again below, so that the test's own
    // opening cannot be the cause of a difference.
    EXPECT_EQ(Bytes(data / "prefs.sqlite3"), before);
    Engine::Platform::SqlitePrefsStore store(data);
    EXPECT_EQ(store.GetString("Data"), kLevel13);
}

struct OddDataCase {
    const char* name;
    std::function<fs::path(const fs::path& base)> arrange;  // returns the --data-dir
    const char* says;
};

// A fixture of its own, since a parameterised fixture is tied to one parameter type.
class OddData : public ::testing::TestWithParam<OddDataCase> {
  protected:
    TestSupport::TempFolder folder{"lumora-exit"};
};

TEST_P(OddData, IsRefusedByNameWithExitCodeTwo) {
    const fs::path data = GetParam().arrange(folder);
    // Lists every path under the base folder before the run. The walk does not follow links to
    // folders, but their targets lie under the same base and are listed by their own names.
    std::vector<std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        before.push_back(entry.path().string());
    }
    std::string said;
    EXPECT_EQ(RunOnStore(data, "", &said), 2);
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
    std::vector<std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        after.push_back(entry.path().string());
    }
    // A file made through the link, such as a store inside "real", would appear here as an extra
    // path.
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddData,
                         ::testing::Values(OddDataCase{"DataFolderThatIsALink",
                                                       [](const fs::path& base) {
                                                           fs::create_directory(base / "real");
                                                           fs::create_directory_symlink(
                                                               base / "real", base / "link");
                                                           return base / "link";
                                                       },
                                                       "link' is a symbolic link"},
                                           OddDataCase{"StoreThatIsALinkToAnotherFile",
                                                       [](const fs::path& base) {
                                                           // Writing an empty string still creates the file, so
                                                           // the link made below points at something that
                                                           // exists.
                                                           std::ofstream(base / "theirs.sqlite3")
                                                               << "";
                                                           fs::create_directory(base / "data");
                                                           fs::create_symlink(
                                                               base / "theirs.sqlite3",
                                                               base / "data" / "prefs.sqlite3");
                                                           return base / "data";
                                                       },
                                                       "prefs.sqlite3' is a symbolic link"}),
                         [](const ::testing::TestParamInfo<OddDataCase>& info) {
                             return TestSupport::CaseName(info.param.name);
                         });

TEST_F(GameExit, ASecondCopyOnTheSameStoreSaysSoAndWritesNothing) {
    const fs::path data = folder / "data";
    SeedLevel13(data);
    const std::string lumora = (fs::path(LUMORA_BINARY_DIR) / "lumora").string();
    const std::string dataDir = data.string();
    // fork and execl rather than popen, because the test needs the process id to end this copy
    // later.
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The frame count is far more than the test lasts, so this copy keeps running until it is
        // killed.
        execl(lumora.c_str(), lumora.c_str(), "--headless", "--frames", "100000000", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the child at once, without running the test
        // program's remaining tests or exit handlers a second time.
        _exit(127);
    }
    // The first copy is up once it has proved it can write (the openings row moved on).
    const std::string seeded = Bytes(data / "prefs.sqlite3-wal");
    // Looks every 10 ms, at most 500 times, so it waits about 5 seconds at the longest and then
    // goes on either way.
    for (int i = 0; i < 500 && Bytes(data / "prefs.sqlite3-wal") == seeded; ++i) usleep(10000);
    usleep(200000);
    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(data)) listed.push_back(entry.path().string());
    // The order of a directory walk is unspecified, so both lists are sorted before they are
    // compared.
    std::sort(listed.begin(), listed.end());

    std::string said;
    // From the fork to the kill the checks are EXPECTs, which carry on after a failure; an ASSERT
    // would leave the test early with the first copy still running.
    EXPECT_EQ(RunOnStore(data, "", &said), 2);
    EXPECT_EQ(said.rfind("lumora: Lumora is already running", 0), 0u) << said;
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(data)) after.push_back(entry.path().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, listed);

    kill(first, SIGKILL);  // a headless run takes no quit event
    int status = 0;
    // Collects the killed child, so that it is truly gone before the fixture's folder is.
    waitpid(first, &status, 0);
}

// The README's headless example: after its 300 frames the first level is on the board, its
// source's beam already turned by the first bounce block towards the right edge.
TEST_F(GameExit, TheReadmesScreenshotShowsTheBoardWithItsBeam) {
    std::string said;
    ASSERT_EQ(Run("--frames 300 --screenshot " + (folder / "shot.png").string(), &said), 0) << said;
    const auto shot = Engine::Platform::PngImage::Load((folder / "shot.png").string());
    ASSERT_TRUE(shot.has_value());
    // The pixel positions below are fixed and mean something only at this size, so another size
    // ends the test here.
    ASSERT_EQ(shot->Width(), 540);
    ASSERT_EQ(shot->Height(), 960);
    // The beam runs along the second row from the top, from the bounce block to the wall.
    int beam = 0;
    // Covers 17 rows of 181 pixels, 3077 in all. A pixel counts when its red is above 0.6 and more
    // than 0.25 above its green, so white or grey does not. More than 300 must count, less than a
    // tenth of the area, which leaves room for a thin beam.
    for (int y = 365; y <= 381; ++y) {
        for (int x = 280; x <= 460; ++x) {
            const Engine::Color c = shot->At(x, y);
            beam += (c.r > 0.6f && c.r > c.g + 0.25f) ? 1 : 0;
        }
    }
    EXPECT_GT(beam, 300) << "no red beam across the second row";
    // An empty floor tile further down: the board's dark blue.
    const Engine::Color floor = shot->At(400, 575);
    EXPECT_GT(floor.b, floor.r);
    EXPECT_LT(floor.r + floor.g + floor.b, 1.2f);
}

// A start with the system's own sound driver on a machine without a sound card (CI's): the game
// finds no output device before it opens one, so the driver prints nothing of its own, and the
// only word about it is the game's.
TEST_F(GameExit, WithoutASoundCardTheStartSaysSoInOneLine) {
    // The variable is set for this one command only. There is no --test-mode, and no line is
    // filtered out below, since the point is what else gets printed.
    const std::string command =
        "SDL_AUDIODRIVER=alsa " + (fs::path(LUMORA_BINARY_DIR) / "lumora").string() +
        " --headless --frames 1 --data-dir " + (folder / "data").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) lines.emplace_back(line);
    // Zero is the whole wait status: the program ended by itself with code 0, so a missing sound
    // device does not stop it.
    ASSERT_EQ(pclose(pipe), 0);
    std::string all;
    int aboutSound = 0;
    for (const std::string& l : lines) {
        all += l;
        aboutSound += l.find("no sound device") != std::string::npos ? 1 : 0;
    }
    // No such line is taken to mean that the machine has a sound device; the case cannot be tried
    // there and is skipped, not failed.
    if (aboutSound == 0) GTEST_SKIP() << "this machine has a sound device:\n" << all;
    EXPECT_EQ(aboutSound, 1) << all;
    for (const std::string& l : lines) {
        EXPECT_EQ(l.rfind("ALSA lib", 0), std::string::npos) << all;
        // The game's ordinary log lines start with "[", unlike the "lumora: " messages that Run
        // collects.
        EXPECT_TRUE(l.rfind("[", 0) == 0) << "a line that is not the game's own: " << l;
    }
}

// Started for a window where there is no desktop (a server, ssh, CI): the first line anyone
// reads is the game's own, saying what to do, not a library's remark about its environment.
TEST_F(GameExit, WithoutADisplayTheFirstLineIsTheGamesOwnMessage) {
    // env -u takes the variables away from the child alone. --headless is left out on purpose, so
    // the program does try for a window.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
        (fs::path(LUMORA_BINARY_DIR) / "lumora").string() + " --frames 1 --data-dir " +
        (folder / "data").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) lines.emplace_back(line);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // Counts the whole output, libraries included, so a single remark from one of them fails the
    // test. The label asks for empty() first because back() needs at least one line.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "nothing said" : lines.back());
    EXPECT_EQ(lines[0].rfind("lumora: cannot open a window: no display found", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
}

// Goes through three states: no catalogue in the first folder, so the good one in the second
// counts; a folder of that name in the first, which is reported although the second is good; and
// the order reversed, where the good file comes first and hides the bad entry.
TEST(AssetLocator, TheFirstEntryOfADataFileIsTheOneThatCounts) {
    const TestSupport::TempFolder folder("lumora-assets");
    const fs::path first = folder / "first";
    const fs::path second = folder / "second";
    fs::create_directories(first / "config");
    fs::create_directories(second / "config");
    std::ofstream(second / "lumora_levels.txt") << "0|6|6|300||";
    EXPECT_EQ(Lumora::AssetLocator::CheckDataFiles({first, second}), std::nullopt);
    fs::create_directory(first / "lumora_levels.txt");
    const auto problem = Lumora::AssetLocator::CheckDataFiles({first, second});
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find((first / "lumora_levels.txt").string()), std::string::npos) << *problem;
    EXPECT_EQ(Lumora::AssetLocator::CheckDataFiles({second, first}), std::nullopt);
}

}  // namespace
