// The folders of src/ as a graph of who includes whom. A cycle between folders makes each new
// screen cost more (a change to one folder rebuilds and retests the others), so the cycles that
// exist are listed here with the reason each is there, and no new one may appear. Features beyond
// the original game live in folders of their own and depend on the game, never the other way:
// only the program (src/App) and the listed hook files may include them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(LUMORA_SOURCE_DIR) / "src";

using Graph = std::map<std::string, std::set<std::string>>;

// The original game's folders. Any other top-level folder of src/ is a feature folder.
const std::set<std::string> kGameFolders = {
    "App",      "BaseControllers", "Configs", "Core",   "Data", "Engine",
    "GamePlay", "Popup",           "Prefabs", "Scenes", "UI",   "Utils",
};

struct KnownCycle {
    std::set<std::string> folders;
    const char* reason;
};

// Every cycle between folders today. Breaking one is welcome: then take it off this list, so it
// cannot come back unnoticed.
const std::vector<KnownCycle> kKnownCycles = {
    {{"GamePlay", "GamePlay/Rules", "Popup", "UI"},
     "the controllers reach the HUD and the popups through their single instances "
     "(UIGamePlay::Instance(), the win and lose popups), the HUD and popups read the board's "
     "controllers back, and the rule model is built from the live board's blocks"},
    {{"Configs", "Data", "Utils"},
     "GameData reads the configuration assets and the level catalogue (Utils/DataUtils), whose "
     "records are made of Data's enumerations; the configuration assets read Data's constants"},
};

// Files of the game that may include a feature folder: the named hooks through which the game
// reaches a feature (a list of screens, a list of settings rows). Empty until a feature needs one.
const std::set<std::string> kHookFiles = {
    // The app-wide managers of keyboard play and reduced motion, added beside the game's own.
    "Scenes/AccessHooks.cpp",
    // Whether a level's colours call for the colour symbols, asked as the board is built.
    "GamePlay/SymbolNeed.cpp",
};

// The folder an src-relative path belongs to: its top folder, except the rule model and the
// platform layer, which are layers of their own inside GamePlay and Engine.
std::string FolderOf(const fs::path& relative) {
    auto part = relative.begin();
    const std::string top = part->string();
    if (++part == relative.end()) return top;  // a file directly under src/
    const std::string second = part->string();
    const bool isFile = std::next(part) == relative.end();
    if (!isFile &&
        ((top == "GamePlay" && second == "Rules") || (top == "Engine" && second == "Platform")))
        return top + "/" + second;
    return top;
}

struct Include {
    std::string fromFile;  // src-relative
    std::string toFile;    // src-relative
};

std::vector<Include> ReadIncludes() {
    std::vector<Include> includes;
    static const std::regex directive(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path from = fs::relative(entry.path(), kSourceRoot);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch found;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, found, directive)) continue;
            const fs::path named = found[1].str();
            // Includes are written from src/, or from the including file's own folder.
            fs::path target;
            if (fs::exists(kSourceRoot / named)) {
                target = named;
            } else if (fs::exists(entry.path().parent_path() / named)) {
                target = fs::relative(fs::weakly_canonical(entry.path().parent_path() / named),
                                      kSourceRoot);
            } else {
                continue;  // a generated or system header
            }
            includes.push_back({from.generic_string(), target.lexically_normal().generic_string()});
        }
    }
    return includes;
}

Graph FolderGraph(const std::vector<Include>& includes) {
    Graph graph;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.fromFile);
        const std::string to = FolderOf(include.toFile);
        graph[from];
        graph[to];
        if (from != to) graph[from].insert(to);
    }
    return graph;
}

// Strongly connected components of more than one folder (Tarjan).
std::vector<std::set<std::string>> CyclesOf(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::set<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : graph.at(v)) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::set<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.insert(w);
        } while (w != v);
        if (component.size() > 1) cycles.push_back(component);
    };
    for (const auto& [folder, edges] : graph)
        if (!index.count(folder)) visit(folder);
    return cycles;
}

std::string Joined(const std::set<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder;
    return "{" + text + "}";
}

bool IsFeatureFolder(const std::string& folder) {
    const std::string top = folder.substr(0, folder.find('/'));
    return !kGameFolders.count(top);
}

TEST(FolderCycles, FolderOfNamesTheLayerAFileBelongsTo) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"GamePlay/Controllers/BlockBase.h", "GamePlay"},
        {"GamePlay/Rules/BeamModel.h", "GamePlay/Rules"},
        {"GamePlay/BeamSymbols.h", "GamePlay"},
        {"Engine/Platform/SdlAudio.cpp", "Engine/Platform"},
        {"Engine/App.cpp", "Engine"},
        {"Utils/DataUtils/LevelData.h", "Utils"},
        {"Stars/StarRules.h", "Stars"},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

TEST(FolderCycles, FindsACycleAndNothingElse) {
    const Graph graph = {{"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}, {"D", {"A"}}, {"E", {}}};
    const auto cycles = CyclesOf(graph);
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0], (std::set<std::string>{"A", "B", "C"}));
}

TEST(FolderCycles, NoCycleBetweenFoldersBeyondTheKnownOnes) {
    const auto includes = ReadIncludes();
    ASSERT_GT(includes.size(), 500u) << "the includes of src/ were not found";
    const auto cycles = CyclesOf(FolderGraph(includes));
    for (const auto& cycle : cycles) {
        const bool known = std::any_of(kKnownCycles.begin(), kKnownCycles.end(),
                                       [&](const KnownCycle& k) { return k.folders == cycle; });
        EXPECT_TRUE(known) << "a new cycle between folders: " << Joined(cycle)
                           << " (break it, or list it in this test with its reason)";
    }
    // A listed cycle that is gone (or changed) comes off the list.
    for (const KnownCycle& k : kKnownCycles) {
        const bool present = std::find(cycles.begin(), cycles.end(), k.folders) != cycles.end();
        EXPECT_TRUE(present) << "the listed cycle " << Joined(k.folders)
                             << " is no longer there as listed: update the list";
    }
}

TEST(FolderCycles, TheEngineKnowsNothingOfTheGame) {
    for (const Include& include : ReadIncludes()) {
        const std::string from = FolderOf(include.fromFile);
        const std::string to = FolderOf(include.toFile);
        if (from.rfind("Engine", 0) != 0) continue;
        EXPECT_EQ(to.rfind("Engine", 0), 0u) << include.fromFile << " includes " << include.toFile;
    }
}

TEST(FolderCycles, TheGameReachesFeatureFoldersOnlyThroughItsHooks) {
    for (const Include& include : ReadIncludes()) {
        const std::string from = FolderOf(include.fromFile);
        const std::string to = FolderOf(include.toFile);
        if (!IsFeatureFolder(to) || IsFeatureFolder(from) || from == "App") continue;
        EXPECT_TRUE(kHookFiles.count(include.fromFile))
            << include.fromFile << " includes the feature folder's " << include.toFile
            << ": reach a feature through an event, a listed row or an interface the game owns";
    }
}

}  // namespace
