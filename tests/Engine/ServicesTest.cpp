/*
 * Checks the engine's static service classes, such as Prefs, Log, Random, Assets and Haptics,
 * along with the backends and stores behind them. Where an App is needed, the test moves its
 * backends into AppBackends and keeps raw pointers to see what reached them through the static
 * calls. The log switch, the random generator and the asset roots are shared by the whole process.
 * Tests that touch them therefore switch the log back on, seed before drawing, or restore the
 * earlier roots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Engine/Analytics.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/AudioSource.h"
#include "Engine/Haptics.h"
#include "Engine/Log.h"
#include "Engine/LogAnalyticsSink.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Random.h"
#include "Support/ExpectLoggedError.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace Engine::Tests {
namespace {

TEST(MemoryPrefsStoreTest, KeepsIntsAndStringsApart) {
    MemoryPrefsStore store;
    store.SetInt("coins", 90);
    store.SetString("Data", "{}");
    EXPECT_EQ(store.GetInt("coins"), 90);
    EXPECT_EQ(store.GetString("Data"), "{}");
    EXPECT_EQ(store.GetInt("Data"), std::nullopt);  // a string read as an int
    EXPECT_EQ(store.GetString("coins"), std::nullopt);
    EXPECT_EQ(store.GetInt("missing"), std::nullopt);
    store.SetString("coins", "many");  // a key changes kind when written again
    EXPECT_EQ(store.GetInt("coins"), std::nullopt);
    EXPECT_TRUE(store.HasKey("coins"));
    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    store.Save();
    EXPECT_EQ(store.SaveCount(), 1);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Data"));
}

TEST(PrefsTest, TheFacadeUsesTheAppsStoreAndDefaults) {
    auto owned = std::make_unique<MemoryPrefsStore>();
    // Taken before the pointer is moved into the app, which owns the store from then on. It stays
    // valid only while the app lives.
    MemoryPrefsStore* store = owned.get();
    AppBackends backends;
    backends.prefs = std::move(owned);
    App app(std::move(backends));
    Prefs::SetInt("SoundEnable", 1);
    Prefs::SetString("CurrentLanguageKey", "en");
    EXPECT_EQ(store->GetInt("SoundEnable"), 1);
    EXPECT_EQ(Prefs::GetInt("SoundEnable"), 1);
    // The key holds a string, so reading it as an int gives the caller's default, just as a
    // missing key does.
    EXPECT_EQ(Prefs::GetInt("CurrentLanguageKey", -4), -4);
    EXPECT_EQ(Prefs::GetString("SoundEnable", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("Missing", 7), 7);
    EXPECT_TRUE(Prefs::HasKey("SoundEnable"));
    Prefs::Save();
    EXPECT_EQ(store->SaveCount(), 1);
    Prefs::DeleteKey("SoundEnable");
    EXPECT_FALSE(Prefs::HasKey("SoundEnable"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("CurrentLanguageKey"));
    EXPECT_EQ(&Prefs::Store(), store);
}

TEST(PrefsTest, WithoutAnAppAMemoryStoreServes) {
    // An App left over from an earlier test would answer with its own store, and this test would
    // then prove nothing.
    ASSERT_EQ(App::Current(), nullptr);
    Prefs::SetInt("PrefsTestNoApp", 5);
    EXPECT_EQ(Prefs::GetInt("PrefsTestNoApp"), 5);
    // The store used without an App outlives this test, so the key is removed by hand.
    Prefs::DeleteKey("PrefsTestNoApp");
}

TEST(LogTest, InfoCanBeSwitchedOffWarningsAndErrorsCannot) {
    TestSupport::ExpectLoggedError expected("four");
    TestSupport::LogCapture capture;
    Log::Info("one");
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::Enabled());
    Log::Info("two");
    Log::Warning("three");
    Log::Error("four");
    // Switched back on before the assertions, because a failed ASSERT leaves the test at once and
    // the switch would stay off for later tests.
    Log::SetEnabled(true);
    const auto lines = capture.Lines();
    // Of the four messages only "two" is missing, the info line written while the switch was off.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::pair<LogLevel, std::string>{LogLevel::Info, "one"}));
    EXPECT_EQ(lines[1], (std::pair<LogLevel, std::string>{LogLevel::Warning, "three"}));
    EXPECT_EQ(lines[2], (std::pair<LogLevel, std::string>{LogLevel::Error, "four"}));
}

TEST(RandomTest, ASeedGivesTheSameSequence) {
    // Mixes whole numbers, unit values and float ranges, 60 values in all, so the comparison also
    // covers how the three kinds share one generator. The whole numbers run from 0 to 7 and fit a
    // float exactly.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 8)));
            values.push_back(Random::Value());
            values.push_back(Random::Range(-1.0f, 1.0f));
        }
        return values;
    };
    Random::Seed(1234);
    const std::vector<float> first = draw();
    Random::Seed(1234);
    EXPECT_EQ(draw(), first);
    Random::Seed(1235);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::Seed(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is left out for whole numbers, so this gives -3 to 3, the seven values
        // counted below. The float range further down may reach its upper bound.
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const float f = Random::Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 7u);  // every value turns up
    // An empty or reversed range gives its first argument instead of failing: 5 for both 5 to 5
    // and 5 to 2, and 3.0 for 3.0 down to 1.0.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
}

TEST(RandomTest, AKnownSeedGivesKnownValuesOnEveryStandardLibrary) {
    // The draws are computed by hand from the standard generator, so these hold with
    // libstdc++ and libc++ alike.
    Random::Seed(5489);
    std::mt19937_64 reference(5489);
    const std::uint64_t raw = reference();
    // A whole-number range uses one 64-bit draw and takes the remainder by its width, here 1000.
    // Drawing through std::uniform_int_distribution would break this, because the standard leaves
    // its algorithm to each library.
    EXPECT_EQ(Random::Range(0, 1000), static_cast<int>(raw % 1000));
}

class AssetsTest : public ::testing::Test {
  protected:
    TestSupport::TempFolder base{"lumora-assets-test"};
    std::vector<std::filesystem::path> previous;
    void SetUp() override {
        previous = Assets::Roots();
        std::filesystem::create_directories(base / "first" / "config");
        std::filesystem::create_directories(base / "second" / "config");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it. Both roots hold the same relative path with different text, which shows
        // the root that answered.
        std::ofstream(base / "first" / "config" / "a.json") << "first";
        std::ofstream(base / "second" / "config" / "a.json") << "second";
        std::ofstream(base / "second" / "levels.txt") << "0|1\n";
    }
    // The roots are shared by the process. TearDown also runs after a failed assertion, so later
    // tests get the earlier roots back either way.
    void TearDown() override { Assets::SetRoots(previous); }
};

TEST_F(AssetsTest, RootsAreSearchedInOrder) {
    Assets::SetRoots({base / "first", base / "second"});
    EXPECT_EQ(Assets::Roots().size(), 2u);
    EXPECT_EQ(Assets::ReadText("config/a.json"), "first");
    // This file exists only under the second root, so the search has to go on after the first one
    // has failed.
    EXPECT_EQ(Assets::ReadText("levels.txt"), "0|1\n");
    EXPECT_EQ(Assets::Resolve("levels.txt"), base / "second" / "levels.txt");
    EXPECT_EQ(Assets::Resolve("missing.txt"), std::nullopt);
    EXPECT_EQ(Assets::ReadText("missing.txt"), std::nullopt);
    EXPECT_EQ(Assets::Resolve("config"), std::nullopt);  // folders are not files
    EXPECT_EQ(Assets::Resolve(""), std::nullopt);
}

TEST(AnalyticsTest, TheDefaultSinkWritesOneJsonLine) {
    // The fields follow the event name in the order they were given. Sorted by key, level would
    // come before score, so the Json type has to keep insertion order.
    EXPECT_EQ(
        LogAnalyticsSink::Line("game_end", Json{{"completed", true}, {"score", 3}, {"level", 9}}),
        R"({"event":"game_end","completed":true,"score":3,"level":9})");
    EXPECT_EQ(LogAnalyticsSink::Line("ping", Json()), R"({"event":"ping"})");
    // Parameters that are not an object have no keys to merge, so the array goes whole under
    // "parameters". The null value above adds nothing.
    EXPECT_EQ(LogAnalyticsSink::Line("list", Json::array({1, 2})),
              R"({"event":"list","parameters":[1,2]})");
}

TEST(AnalyticsTest, EventLinesAreWrittenEvenWithInfoMessagesSwitchedOff) {
    TestSupport::LogCapture capture;
    Log::SetEnabled(false);  // as the game does at start-up
    LogAnalyticsSink().Event("game_start", Json{{"level", 1}});
    Log::SetEnabled(true);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The line carries its own level, Event, which is how it gets past the switch that holds back
    // info messages.
    EXPECT_EQ(lines[0], (std::pair<LogLevel, std::string>{LogLevel::Event,
                                                          R"({"event":"game_start","level":1})"}));
}

class RecordingSink : public IAnalyticsSink {
  public:
    std::vector<std::string> names;
    void Event(const std::string& name, const Json&) override { names.push_back(name); }
};

class FakeAudio : public IAudioBackend {
  public:
    std::vector<std::string> calls;
    bool musicPlaying = false;
    bool Available() const override { return true; }
    void PlayOneShot(const std::string& clip, float volume) override {
        // std::to_string writes six decimals, so 0.5 becomes "0.500000" and its first four
        // characters are "0.50".
        calls.push_back("oneshot " + clip + " " + std::to_string(volume).substr(0, 4));
    }
    // The volume is left out of the entry, so a test that uses this fake cannot check how loud the
    // music is.
    void PlayMusic(const std::string& clip, float, bool loop) override {
        calls.push_back("music " + clip + (loop ? " loop" : ""));
        musicPlaying = true;
    }
    void StopMusic() override {
        calls.push_back("stop");
        musicPlaying = false;
    }
    bool IsMusicPlaying() const override { return musicPlaying; }
};

class FakeHaptics : public IHapticsBackend {
  public:
    std::vector<std::string> calls;
    void Init() override { calls.push_back("init"); }
    void Pop() override { calls.push_back("pop"); }
    void Vibrate(int ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
};

TEST(BackendsTest, AudioSourcesHapticsAndAnalyticsReachTheAppsBackends) {
    AppBackends backends;
    auto audio = std::make_unique<FakeAudio>();
    auto haptics = std::make_unique<FakeHaptics>();
    auto sink = std::make_unique<RecordingSink>();
    // The raw pointers are taken before the moves below, which leave the unique pointers empty.
    // The app owns the fakes afterwards.
    FakeAudio* a = audio.get();
    FakeHaptics* h = haptics.get();
    RecordingSink* s = sink.get();
    backends.audio = std::move(audio);
    backends.haptics = std::move(haptics);
    backends.analytics = std::move(sink);
    App app(std::move(backends));

    GameObject* object = CreateGameObject("sound");
    auto* music = object->AddComponent<AudioSource>();
    music->clip = "theme";
    // The looping source ends up at PlayMusic, while the other one, which leaves this unset, goes
    // to PlayOneShot.
    music->loop = true;
    auto* effects = object->AddComponent<AudioSource>();
    effects->clip = "tap";
    effects->volume = 0.5f;
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    effects->Play();
    EXPECT_FALSE(effects->IsPlaying());  // one-shots are not tracked
    // The given volume is multiplied by the source's own, so 0.5 times 0.5 reaches the backend as
    // 0.25.
    effects->PlayOneShot("coin", 0.5f);
    effects->Stop();  // no music channel of its own to stop
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    // There is a single "stop" although Stop was called on both sources. The call on the effects
    // source must not reach the backend, or it would silence the other source's music.
    EXPECT_EQ(a->calls, (std::vector<std::string>{"music theme loop", "oneshot tap 0.50",
                                                  "oneshot coin 0.25", "stop"}));

    Haptics::Init();
    Haptics::Pop();
    Haptics::Vibrate(90);
    // A duration of zero is dropped before it reaches the backend, so the list below has no entry
    // for it.
    Haptics::Vibrate(0);
    EXPECT_EQ(h->calls, (std::vector<std::string>{"init", "pop", "vibrate 90"}));

    Analytics::Event("game_start", Json{{"level", 1}});
    EXPECT_EQ(s->names, (std::vector<std::string>{"game_start"}));
}

}  // namespace
}  // namespace Engine::Tests
