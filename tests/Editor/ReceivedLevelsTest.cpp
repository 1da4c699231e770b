// Levels from outside: a hostile code refused with one message and nothing stored, a received
// level kept with its maker's claim, and proven again here: a claim that does not hold shows
// "Not proven" and the true answer, never the claim.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Editor/MyLevelStore.h"
#include "Editor/PiecePalette.h"
#include "Editor/ProofRun.h"
#include "Editor/ReceivedLevels.h"
#include "Engine/App.h"
#include "Engine/ProcessState.h"
#include "Share/LevelCode.h"
#include "Share/LevelLink.h"
#include "Support/CommitCountingStore.h"

namespace Tolvar::Editor::Tests {
namespace {

using Kind = PiecePalette::Kind;

// A level won in two taps: a red source facing right, two straight blocks standing up across its
// beam (each turned once to let it through) and a red crystal behind them.
EditorLevel TwoTapLevel() {
    EditorLevel level;
    level.Place(*PiecePalette::PieceOf(Kind::Source, 0, 1, 0, 0));
    level.Place(*PiecePalette::PieceOf(Kind::Straight, -1, 0, 0, 2));
    level.Place(*PiecePalette::PieceOf(Kind::Straight, -1, 0, 0, 3));
    level.Place(*PiecePalette::PieceOf(Kind::Crystal, 0, 0, 0, 4));
    return level;
}

// Calls Step until it reports the end, and only then asks for the outcome. The loop has no limit
// of its own, so it suits the tiny boards used here.
ProofOutcome ProveHere(const EditorLevel& level) {
    ProofRun run(level.ToLevelData());
    while (!run.Step(100000)) {
    }
    return run.Outcome();
}

// Gives each test a fresh app over a store that counts commits, so a test can show that something
// was written, or that nothing was.
class ReceivedLevelsTest : public ::testing::Test {
  protected:
    // Process-wide state is cleared before the app is built, so nothing left by an earlier test
    // can reach this one.
    void SetUp() override {
        Engine::ProcessState::Reset();
        auto owned = std::make_unique<TestSupport::CommitCountingStore>();
        // Taken before ownership moves into the backends and on to the app. The pointer is good
        // only while the app lives.
        store = owned.get();
        Engine::AppBackends backends;
        backends.prefs = std::move(owned);
        app = std::make_unique<Engine::App>(std::move(backends));
    }
    void TearDown() override {
        // The app goes first, so that it shuts down while the process state it ran with is still
        // there.
        app.reset();
        Engine::ProcessState::Reset();
    }
    // An encoding failure is reported with the encoder's own error but does not stop the test, so
    // the caller may go on with an empty code.
    static std::string CodeOf(const EditorLevel& level, int claim) {
        std::string error;
        const std::string code = Share::LevelCode::Encode(level.ToLevelData(), claim, &error);
        EXPECT_FALSE(code.empty()) << error;
        return code;
    }
    std::unique_ptr<Engine::App> app;
    TestSupport::CommitCountingStore* store = nullptr;
};

TEST_F(ReceivedLevelsTest, AHostileCodeIsRefusedWithOneMessageAndNothingStored) {
    const std::string good = CodeOf(TwoTapLevel(), 1);
    std::string changed = good;
    // Swaps one character in the middle: an 'A' becomes 'B', anything else becomes 'A'. The result
    // therefore always differs from the good code while its length stays the same, so only the
    // content can give the damage away.
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    // Pairs a text with the refusal expected for it. The rows run from blank input and about a
    // million characters (1 << 20) to a foreign link, a code cut short by three characters and one
    // with a changed character.
    const std::vector<std::pair<std::string, std::string>> hostile{
        {"", ReceivedLevels::NotALink},
        {"   ", ReceivedLevels::NotALink},
        {std::string(1 << 20, 'A'), ReceivedLevels::NotALink},
        {"https://example.org/other#x=1", ReceivedLevels::NotALink},
        {good.substr(0, good.size() - 3), "This level code is incomplete or damaged."},
        {changed, "This level code is incomplete or damaged."},
        {"#l=" + good.substr(0, 5), "This level code is incomplete or damaged."},
        {"#l=<script>", ReceivedLevels::NotALink},
    };
    for (const auto& [text, message] : hostile) {
        // Counted anew for each row, so a commit is blamed on the text that caused it.
        const std::size_t before = store->Commits().size();
        const ReceivedLevels::Received received = ReceivedLevels::Receive(text);
        EXPECT_EQ(received.id, 0) << text.substr(0, 40);
        EXPECT_FALSE(received.refusal.empty()) << text.substr(0, 40);
        // Rows that expect the damaged-code message must match it exactly. Rows that expect
        // NotALink accept any refusal that is not empty, which the check above has already made
        // sure of.
        if (message != ReceivedLevels::NotALink || received.refusal == ReceivedLevels::NotALink) {
            EXPECT_EQ(received.refusal, message) << text.substr(0, 40);
        }
        EXPECT_EQ(received.refusal.find('\n'), std::string::npos) << "one message, one line";
        EXPECT_EQ(store->CommitsSince(before).size(), 0u) << text.substr(0, 40);
    }
    // Id 0 only says that the call refused; the empty list shows that no level was left behind in
    // the store.
    EXPECT_TRUE(MyLevelStore::Ids().empty());
}

TEST_F(ReceivedLevelsTest, AReceivedLevelIsKeptOnceWithItsClaim) {
    const EditorLevel made = TwoTapLevel();
    const std::string link = Share::LevelLink::LinkFor(CodeOf(made, 2));
    // Spaces in front and a line break behind, as pasted text often has, must not stop the link
    // from being read.
    const ReceivedLevels::Received first = ReceivedLevels::Receive("  " + link + "\n");
    ASSERT_NE(first.id, 0) << first.refusal;
    EXPECT_FALSE(first.alreadyKept);
    const std::optional<EditorLevel> kept = MyLevelStore::Read(first.id);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->received);
    EXPECT_EQ(kept->claimedTaps, 2);
    // Equal catalogue lines show that the board came through encoding, the link and the store
    // unchanged.
    EXPECT_EQ(kept->CatalogueLine(), made.CatalogueLine());
    EXPECT_EQ(kept->ProofText(), "Not proven") << "a claim is no proof";
    EXPECT_FALSE(kept->IsProven());

    // The same link again (a reload) is the level kept already: nothing written.
    const std::size_t before = store->Commits().size();
    const ReceivedLevels::Received again = ReceivedLevels::Receive(link);
    EXPECT_EQ(again.id, first.id);
    EXPECT_TRUE(again.alreadyKept);
    EXPECT_EQ(store->CommitsSince(before).size(), 0u);
}

// One row of the parameterised test: the tap count the maker claims, and what the kept level must
// say once the proof made here is stored.
struct Claim {
    const char* name;
    int claim;  // 0: none
    bool proven;
    const char* shown;
};

// Joins the fixture with the parameter, so each claim runs against its own new app and empty
// store.
class AReceivedClaim : public ReceivedLevelsTest, public ::testing::WithParamInterface<Claim> {};

TEST_P(AReceivedClaim, IsShownProvenOnlyWhenTheProofHereFindsIt) {
    const EditorLevel made = TwoTapLevel();
    // The proof is run on the board alone and never sees the claim. The two asserts pin the answer
    // to 2 taps, which the expected texts in the table rely on.
    const ProofOutcome here = ProveHere(made);
    ASSERT_EQ(here.kind, ProofOutcome::Kind::Proven);
    ASSERT_EQ(here.fewest, 2);

    const ReceivedLevels::Received received =
        ReceivedLevels::Receive(CodeOf(made, GetParam().claim));
    ASSERT_NE(received.id, 0) << received.refusal;
    const std::size_t before = store->Commits().size();
    // Storing the proof must succeed and cost exactly one commit, counted from after the level
    // itself was kept.
    ASSERT_TRUE(ReceivedLevels::StoreProof(received.id, here, made.CatalogueLine()));
    EXPECT_EQ(store->CommitsSince(before).size(), 1u);
    const std::optional<EditorLevel> kept = MyLevelStore::Read(received.id);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->IsProven(), GetParam().proven);
    EXPECT_EQ(kept->ProofText(), GetParam().shown);
    // A claim of 2 is also the true answer, so its number may appear. For the others the text must
    // lack it: with claim 7, "7 tap" is looked for in "Not proven: the fewest is 2 taps" and not
    // found. Leaving off the final "s" catches singular and plural alike.
    if (GetParam().claim != 2) {
        EXPECT_EQ(kept->ProofText().find(std::to_string(GetParam().claim) + " tap"),
                  std::string::npos)
            << "never the claim";
    }
}

// Claims below and above the true 2 both fail, while a level without a claim counts as proven
// because there is nothing to contradict. The last argument turns the row's name into the test's
// suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Claims, AReceivedClaim,
    ::testing::Values(Claim{"True", 2, true, "Proven: 2 taps"},
                      Claim{"TooFew", 1, false, "Not proven: the fewest is 2 taps"},
                      Claim{"TooMany", 7, false, "Not proven: the fewest is 2 taps"},
                      Claim{"None", 0, true, "Proven: 2 taps"}),
    [](const auto& info) { return std::string(info.param.name); });

// A claim on a level with no way to win: the answer is that, never the claim.
TEST_F(ReceivedLevelsTest, AClaimOnALevelThatCannotBeWonShowsNoWayToWin) {
    EditorLevel level;
    level.Place(*PiecePalette::PieceOf(Kind::Source, 0, 1, 0, 0));
    level.Place(*PiecePalette::PieceOf(Kind::Crate, -1, 0, 0, 1));
    level.Place(*PiecePalette::PieceOf(Kind::Crystal, 0, 0, 0, 4));
    // Asserted first, because the rest only makes sense if the search really finds that the crate
    // leaves no way to win.
    const ProofOutcome here = ProveHere(level);
    ASSERT_EQ(here.kind, ProofOutcome::Kind::NoWayToWin);
    const ReceivedLevels::Received received = ReceivedLevels::Receive(CodeOf(level, 3));
    ASSERT_NE(received.id, 0) << received.refusal;
    ASSERT_TRUE(ReceivedLevels::StoreProof(received.id, here, level.CatalogueLine()));
    EXPECT_EQ(MyLevelStore::Read(received.id)->ProofText(), "Not proven: no way to win");
    // A cancelled run has no answer, so StoreProof must turn it down and return false.
    ProofOutcome cancelled;
    cancelled.kind = ProofOutcome::Kind::Cancelled;
    EXPECT_FALSE(ReceivedLevels::StoreProof(received.id, cancelled, level.CatalogueLine()));
}

// A well-formed code of a board won before any tap is kept, and told as what it is: no puzzle,
// never proven, whatever its claim; the verdict survives the store.
TEST_F(ReceivedLevelsTest, ABoardWonBeforeAnyTapIsToldPlainlyAndNeverProven) {
    // The name appears only in failure messages, so unlike the Claim names it may contain spaces.
    struct Case {
        const char* name;
        EditorLevel level;
        const char* shown;
    };
    EditorLevel noCrystal;
    noCrystal.Place(*PiecePalette::PieceOf(Kind::Source, 0, 1, 0, 0));
    EditorLevel brokenAtOnce;
    // The same source and crystal as in the two-tap level but with no blocks between them, so the
    // beam reaches the crystal before anything is tapped.
    brokenAtOnce.Place(*PiecePalette::PieceOf(Kind::Source, 0, 1, 0, 0));
    brokenAtOnce.Place(*PiecePalette::PieceOf(Kind::Crystal, 0, 0, 0, 4));
    const std::vector<Case> cases{
        {"no crystal", noCrystal, "Nothing to solve: no crystal to break"},
        {"the first beam breaks it", brokenAtOnce, "Already won before the first tap"},
    };
    for (const Case& c : cases) {
        const ProofOutcome here = ProveHere(c.level);
        ASSERT_EQ(here.kind, ProofOutcome::Kind::WonAtStart) << c.name;
        EXPECT_EQ(ProofRun::Text(here), c.shown) << c.name;
        // The board is received once without a claim and once claiming 3 taps. Both rounds must
        // store the same proof and read back the same text, so the claim has no say in it.
        for (int claim : {0, 3}) {
            const ReceivedLevels::Received received =
                ReceivedLevels::Receive(CodeOf(c.level, claim));
            ASSERT_NE(received.id, 0) << c.name << ": " << received.refusal;
            ASSERT_TRUE(ReceivedLevels::StoreProof(received.id, here, c.level.CatalogueLine()));
            const std::optional<EditorLevel> kept = MyLevelStore::Read(received.id);
            ASSERT_TRUE(kept.has_value()) << c.name;
            // Checked on the level read back from the store, so the verdict itself must be saved
            // and not just its text.
            EXPECT_EQ(kept->proof.verdict, EditorLevel::Verdict::WonAtStart) << c.name;
            EXPECT_FALSE(kept->IsProven()) << c.name << " claim " << claim;
            EXPECT_EQ(kept->ProofText(), c.shown) << c.name << " claim " << claim;
        }
    }
}

}  // namespace
}  // namespace Tolvar::Editor::Tests
