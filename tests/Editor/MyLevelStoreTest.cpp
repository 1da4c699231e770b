// The player's levels in the store: one write per change, newest first, a value the game cannot
// read kept aside, a full store telling its problem and losing nothing already saved.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "Editor/LevelEditing.h"
#include "Editor/MyLevelStore.h"
#include "Engine/App.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"
#include "Support/CommitCountingStore.h"
#include "Support/LogCapture.h"
#include "UI/StoreNotice.h"

namespace Tolvar::Editor::Tests {
namespace {

using Kind = PiecePalette::Kind;
using TestSupport::CommitCountingStore;

// Runs level edits against a store held in memory and compares what reached that store with what
// the game reads back. The fixture tests first build an app around a store, then make or change
// levels through LevelEditing or MyLevelStore, and last look at the commits, the raw keys or the
// captured warnings. The app owns the store, so a test keeps a plain pointer to count writes,
// spoil a value or make writes fail. Process state is shared by the whole program and is therefore
// reset before and after each test. The text test at the end needs no app, because it only encodes
// and decodes.
class MyLevelStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::ProcessState::Reset(); }
    // The app is destroyed while the process state it ran with still stands; only then is that
    // state cleared for the next test.
    void TearDown() override {
        app.reset();
        Engine::ProcessState::Reset();
    }
    // Takes ownership of the store and must run before a test touches levels or prefs, since those
    // calls have no store to reach until the app exists.
    void StartWith(std::unique_ptr<Engine::IPrefsStore> store) {
        Engine::AppBackends backends;
        backends.prefs = std::move(store);
        app = std::make_unique<Engine::App>(std::move(backends));
    }
    CommitCountingStore* StartCounting() {
        auto store = std::make_unique<CommitCountingStore>();
        // The pointer is taken before the move, because afterwards the local owner is empty. It
        // owns nothing and must not be used once TearDown has destroyed the app.
        CommitCountingStore* counted = store.get();
        StartWith(std::move(store));
        return counted;
    }
    std::unique_ptr<Engine::App> app;
};

TEST_F(MyLevelStoreTest, EveryChangeIsOneWriteOfTheLevelAlone) {
    CommitCountingStore* store = StartCounting();
    LevelEditing editing = LevelEditing::New();
    ASSERT_EQ(store->Commits().size(), 1u) << "a new level and the list go together";
    // The vectors are compared in order as well as in content, so the level's key has to come
    // before the list's key.
    EXPECT_EQ(store->Commits()[0].keys, std::vector<std::string>({"MyLevel1", "MyLevels"}));

    const LevelEditing::Tool source{Kind::Source, 1, 1};
    const LevelEditing::Tool turn{Kind::Turn, -1, 0};
    // The order of these steps matters. The turn needs the source placed just before it, undo
    // takes back the countdown of 45 and redo restores it, and a second tap with the source tool
    // removes the piece. The refusals checked after the loop depend on the state this leaves: an
    // empty cell, a 9 by 7 board and a countdown of 45.
    const std::vector<std::pair<const char*, std::function<bool()>>> changes{
        {"place", [&] { return editing.TapCell(0, 0, source); }},
        {"turn", [&] { return editing.TapCell(0, 0, turn); }},
        {"gate",
         [&] {
             return editing.TapGate({0, 3});
         }},
        {"size", [&] { return editing.Resize(9, 7); }},
        {"countdown", [&] { return editing.SetTimer(45); }},
        {"undo", [&] { return editing.Undo(); }},
        {"redo", [&] { return editing.Redo(); }},
        {"take away", [&] { return editing.TapCell(0, 0, source); }},
        {"proof",
         [&] {
             // The proof carries the board line as it is at this moment, after the piece was taken
             // away. The lambda returns true itself, so that the loop can treat this step like the
             // others.
             editing.SetProof(EditorLevel::Verdict::NoWin, 0, editing.Level().CatalogueLine());
             return true;
         }},
        {"stars",
         [&] {
             editing.KeepStars(2);
             return true;
         }},
    };
    for (const auto& [name, change] : changes) {
        // Counted anew for each change, so the commits looked at below belong to this change alone
        // and not to earlier ones.
        const std::size_t before = store->Commits().size();
        ASSERT_TRUE(change()) << name;
        const auto commits = store->CommitsSince(before);
        ASSERT_EQ(commits.size(), 1u) << name;
        // The list's key must be absent here: editing an existing level adds no id, so the list
        // has nothing new to store.
        EXPECT_EQ(commits[0].keys, std::vector<std::string>({"MyLevel1"})) << name;
        EXPECT_EQ(MyLevelStore::Read(1), editing.Level()) << name;
    }
    // What changes nothing writes nothing.
    const std::size_t before = store->Commits().size();
    EXPECT_FALSE(editing.TapCell(0, 0, turn)) << "no piece there";
    // Redo put 45 back and no later step changed it, so this is the value already held; the same
    // goes for the 9 by 7 size below.
    EXPECT_FALSE(editing.SetTimer(45));
    EXPECT_FALSE(editing.Resize(9, 7));
    // The piece was taken away after the last redo, so no undone step is waiting to be made again.
    EXPECT_FALSE(editing.Redo());
    editing.KeepStars(1);  // not better than 2
    EXPECT_EQ(store->CommitsSince(before).size(), 0u);
}

TEST_F(MyLevelStoreTest, ListsTheLevelsNewestFirstAsStored) {
    StartCounting();
    std::vector<EditorLevel> made;
    for (int i = 0; i < 3; ++i) {
        LevelEditing editing = LevelEditing::New();
        // Gives boards of 4 by 10, 5 by 9 and 6 by 8. With each one different, entries in the
        // wrong order cannot pass for one another.
        ASSERT_TRUE(editing.Resize(4 + i, 10 - i));
        ASSERT_TRUE(editing.TapCell(1, i, {Kind::Crystal, i, 0}));
        made.push_back(editing.Level());
    }
    // Copies the first level's board and changes only the received mark and the claim, so the
    // entry must bring these back too to equal what was stored.
    EditorLevel received = made[0];
    received.received = true;
    received.claimedTaps = 4;
    const int receivedId = MyLevelStore::Create(received);
    EXPECT_EQ(receivedId, 4);

    const std::vector<MyLevelStore::Entry> list = MyLevelStore::List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].id, 4);
    EXPECT_EQ(list[0].level, received);
    for (int i = 0; i < 3; ++i) {
        // The received level sits at index 0, so the made ones follow in reverse: i = 0 is looked
        // for at index 3 with id 1, and i = 2 at index 1 with id 3.
        EXPECT_EQ(list[static_cast<std::size_t>(3 - i)].id, i + 1);
        EXPECT_EQ(list[static_cast<std::size_t>(3 - i)].level, made[static_cast<std::size_t>(i)]);
    }
    std::optional<LevelEditing> opened = LevelEditing::Open(2);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->Level(), made[1]);
    // Only ids 1 to 4 were given out, so opening 9 must yield no editing at all rather than a
    // fresh level.
    EXPECT_FALSE(LevelEditing::Open(9).has_value());
}

// One stored value that cannot be read as a level. The variant lets a case put a number under a
// key where text is expected; the name becomes the ending of the test's name.
struct OddValue {
    const char* name;
    std::variant<int, std::string> value;
};

class AnOddStoredLevel : public MyLevelStoreTest, public ::testing::WithParamInterface<OddValue> {};

// Read as no level, copied aside once, and its id never given to a new level.
TEST_P(AnOddStoredLevel, IsKeptAsideAndLeftOutOfTheList) {
    auto owned = std::make_unique<Engine::MemoryPrefsStore>();
    Engine::MemoryPrefsStore* disk = owned.get();
    StartWith(std::move(owned));
    // Two levels are made and only the second is spoiled, so the first shows that the list carries
    // on past a value it cannot read.
    LevelEditing::New();
    LevelEditing::New();
    // get_if gives null when the variant holds text, which sends that case to the SetString
    // branch.
    if (const int* number = std::get_if<int>(&GetParam().value)) {
        disk->SetInt("MyLevel2", *number);
    } else {
        disk->SetString("MyLevel2", std::get<std::string>(GetParam().value));
    }
    TestSupport::LogCapture logged;
    std::vector<MyLevelStore::Entry> list = MyLevelStore::List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 1);
    // Both types are compared whichever one the case stored, so the copy must keep the type too: 7
    // copied as text would fail the number check.
    EXPECT_EQ(disk->GetInt("MyLevel2.backup"), disk->GetInt("MyLevel2"));
    EXPECT_EQ(disk->GetString("MyLevel2.backup"), disk->GetString("MyLevel2"));
    ASSERT_EQ(logged.Warnings().size(), 1u);
    EXPECT_NE(logged.Warnings()[0].find("MyLevel2.backup"), std::string::npos);

    list = MyLevelStore::List();  // a second look makes no second copy
    EXPECT_EQ(logged.Warnings().size(), 1u);
    // Id 2 is still taken although List leaves it out. Giving it again would write the new level
    // over the value that could not be read.
    EXPECT_EQ(MyLevelStore::Create(EditorLevel{}), 3);
    // Ids still names the unreadable level, unlike List, which returned level 1 alone.
    EXPECT_EQ(MyLevelStore::Ids(), std::vector<int>({3, 2, 1}));
}

// The longer texts each differ from a readable level in one respect, such as the version in the
// header or stars of 4, so a case fails for the reason in its name. The last argument supplies
// test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Values, AnOddStoredLevel,
    ::testing::Values(
        OddValue{"Number", 7}, OddValue{"Text", std::string("a level")},
        OddValue{"HeaderAlone", std::string("lumora-level 1\n")},
        OddValue{"LaterVersion", std::string("lumora-level 2\nboard=0|6|6|120||\n")},
        OddValue{"BoardTooBig", std::string("lumora-level 1\nboard=0|6|16|120||\n")},
        OddValue{"StarsPastThree", std::string("lumora-level 1\nboard=0|6|6|120||\nstars=4\n")},
        OddValue{"LineWithoutName", std::string("lumora-level 1\nboard=0|6|6|120||\nproven\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyLevelStoreTest, AListThatCannotBeReadIsFoundAgainFromTheLevels) {
    auto owned = std::make_unique<Engine::MemoryPrefsStore>();
    Engine::MemoryPrefsStore* disk = owned.get();
    StartWith(std::move(owned));
    for (int i = 0; i < 3; ++i) LevelEditing::New();
    // Only the middle entry is bad, yet ids 1 and 3 must not be taken from it alone, or level 2
    // would drop out of the list.
    disk->SetString("MyLevels", "1,two,3");
    TestSupport::LogCapture logged;
    EXPECT_EQ(MyLevelStore::Ids(), std::vector<int>({3, 2, 1}));
    EXPECT_EQ(disk->GetString("MyLevels.backup"), "1,two,3");
    EXPECT_EQ(logged.Warnings().size(), 1u);
    // The next new level writes the list whole again.
    EXPECT_EQ(MyLevelStore::Create(EditorLevel{}), 4);
    // The ids found again are written together with the new one, so the repaired list no longer
    // depends on a search through the keys.
    EXPECT_EQ(disk->GetString("MyLevels"), "4,3,2,1");
}

// Removing a level is one write of the level and the list together; its id is not given again,
// and a list found again from the levels' keys leaves it out.
TEST_F(MyLevelStoreTest, ARemovedLevelGoesInOneWriteAndStaysGone) {
    CommitCountingStore* store = StartCounting();
    EditorLevel received;
    received.received = true;
    received.timer = 90;
    const int own = LevelEditing::New().Id();
    const int kept = LevelEditing::New().Id();
    const int came = MyLevelStore::Create(received);
    ASSERT_EQ(MyLevelStore::Ids(), std::vector<int>({came, kept, own}));

    // Takes out the oldest and the newest level, one made here and one received, and leaves the
    // middle one to show that its neighbours' removal does not touch it.
    for (int id : {own, came}) {
        const std::size_t before = store->Commits().size();
        MyLevelStore::Remove(id);
        const auto commits = store->CommitsSince(before);
        ASSERT_EQ(commits.size(), 1u) << id;
        EXPECT_EQ(commits[0].keys, std::vector<std::string>({MyLevelStore::Key(id), "MyLevels"}));
        EXPECT_FALSE(MyLevelStore::Read(id).has_value()) << id;
    }
    EXPECT_EQ(MyLevelStore::Ids(), std::vector<int>({kept}));
    ASSERT_EQ(MyLevelStore::List().size(), 1u);
    EXPECT_EQ(MyLevelStore::List()[0].id, kept);
    // The ids were 1, 2 and 3, and only 2 is left. Counting one past the highest remaining id
    // would give 3 again, but the answer must be 4.
    EXPECT_EQ(MyLevelStore::Create(EditorLevel{}), came + 1) << "a removed id is not given again";

    // The list lost: found again from the levels' keys, without the removed ones, and nothing
    // kept aside for them.
    TestSupport::LogCapture logged;
    Engine::Prefs::SetString("MyLevels", "not a list");
    EXPECT_EQ(MyLevelStore::Ids(), std::vector<int>({came + 1, kept}));
    // A removed level must not be mistaken for an unreadable one when the keys are searched, as
    // that would leave a backup and a second warning.
    EXPECT_FALSE(Engine::Prefs::HasKey(MyLevelStore::Key(own) + MyLevelStore::BackupSuffix));
    EXPECT_EQ(logged.Warnings().size(), 1u) << "only the list's own warning";
}

// A full disk: the edits are kept and read back, the player is told the way every failed save
// is told, and once the disk takes writes again all of them are stored; the level stored before
// the disk filled is never lost.
TEST_F(MyLevelStoreTest, AFullStoreKeepsTheEditsAndTellsThePlayer) {
    auto owned = std::make_unique<Engine::MemoryPrefsStore>();
    Engine::MemoryPrefsStore* disk = owned.get();
    StartWith(std::move(owned));
    LevelEditing first = LevelEditing::New();
    ASSERT_TRUE(first.TapCell(2, 2, {Kind::Crate, -1, 0}));
    // A copy of the stored text from before the failure, compared during it and again after
    // recovery.
    const std::optional<std::string> savedFirst = disk->GetString("MyLevel1");

    TestSupport::LogCapture logged;
    disk->SetWritesFail(true);
    LevelEditing editing = LevelEditing::New();
    ASSERT_TRUE(editing.TapCell(0, 0, {Kind::Source, 3, 2}));
    ASSERT_TRUE(editing.SetTimer(90));
    EXPECT_FALSE(disk->HasKey("MyLevel2"));
    EXPECT_EQ(disk->GetString("MyLevel1"), savedFirst);
    ASSERT_TRUE(Engine::Prefs::SaveProblem().has_value());
    EXPECT_EQ(UI::StoreNotice::SaveProblemText(*Engine::Prefs::SaveProblem()),
              "Progress could not be saved\n(writes fail)\nIt is kept and saved again soon");
    // The game reads what it set.
    EXPECT_EQ(MyLevelStore::Read(2), editing.Level());
    EXPECT_EQ(MyLevelStore::Ids(), std::vector<int>({2, 1}));
    EXPECT_FALSE(logged.Warnings().empty());

    disk->SetWritesFail(false);
    // This tap is a change to level 2 alone, but its write must also carry what failed earlier:
    // the source, the countdown of 90 and the list with the new id.
    ASSERT_TRUE(editing.TapCell(5, 5, {Kind::Crystal, 3, 0}));
    EXPECT_FALSE(Engine::Prefs::SaveProblem().has_value());
    // Decodes the text straight from the disk, since a read through the game would also succeed
    // with edits that were merely held in memory.
    EXPECT_EQ(MyLevelStore::Decode(*disk->GetString("MyLevel2")), editing.Level());
    EXPECT_EQ(disk->GetString("MyLevels"), "2,1");
    EXPECT_EQ(disk->GetString("MyLevel1"), savedFirst);
}

TEST(MyLevelStoreText, ReadsBackWhatItWrites) {
    EditorLevel level;
    ASSERT_TRUE(level.Place(BlockInput(1, 2, 21, 3, 5)));
    ASSERT_TRUE(level.ToggleGate({4, 0}));
    // Set after the piece and the gate, so the line stored as provenOf equals the board line.
    // Taken earlier, it would describe a different board.
    level.proof = {EditorLevel::Verdict::Proven, 6, level.CatalogueLine()};
    level.stars = 3;
    level.received = true;
    level.claimedTaps = 2;
    EXPECT_EQ(MyLevelStore::Encode(level),
              "lumora-level 1\nboard=0|6|6|120|1,2,21,3,5|4,0\nproof=proven\ntaps=6\n"
              "provenOf=0|6|6|120|1,2,21,3,5|4,0\nstars=3\nreceived=1\nclaim=2\n");
    EXPECT_EQ(MyLevelStore::Decode(MyLevelStore::Encode(level)), level);
    // The second round trip covers a level with no claim and no received mark, which must come
    // back as absent and not as leftovers or zeros.
    level.claimedTaps.reset();
    level.received = false;
    EXPECT_EQ(MyLevelStore::Decode(MyLevelStore::Encode(level)), level);
}

}  // namespace
}  // namespace Tolvar::Editor::Tests
