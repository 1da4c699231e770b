/*
 * Exercises the SDL audio layer without real speakers: the SDL_AUDIODRIVER variable picks a driver
 * that does not exist, a dummy one, or one that writes the mixed sound to a disk file. The fixture
 * puts a short beep and an unreadable clip in a temporary asset root and captures the log, so
 * warnings can be counted as well as sound. The variable has to be set before a test builds its
 * SdlAudio, and the fixture puts it back afterwards. The device closes and reopens without a call
 * from the test, so those changes are polled for with a time limit.
 */
#include "Engine/Platform/SdlAudio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Log.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;
using Engine::Platform::SdlAudio;

namespace {

// A mono 16-bit WAV of a square wave.
void WriteSquareWave(const fs::path& path, float seconds) {
    const std::uint32_t rate = 22050;
    // At 0.4 seconds this gives 8820 samples, or 17640 bytes of sound data.
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::ofstream out(path, std::ios::binary);
    // Bytes go out in the host's own order, which is the order WAV expects on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file, so the 36 covers the rest of the 44-byte
    // header.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The sign flips after 25 samples, so a full wave takes 50 and the tone is 22050 / 50 = 441
    // Hz.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 25) % 2 == 0 ? 12000 : -12000));
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "sounds");
        WriteSquareWave(folder / "sounds" / "beep.wav", 0.4f);
        // The file exists but holds no WAV data, which is a different failure from a name with no
        // file.
        std::ofstream(folder / "sounds" / "broken.wav") << "not a wave at all";
        savedRoots = Engine::Assets::Roots();
        Engine::Assets::SetRoots({folder});
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string, because a later setenv may invalidate the pointer getenv returned.
        if (driver != nullptr) savedDriver = driver;
    }
    void TearDown() override {
        Engine::Assets::SetRoots(savedRoots);
        if (savedDriver) {
            setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        } else {
            // Unset is not the same as empty, so a variable that was absent before the test is
            // removed again.
            unsetenv("SDL_AUDIODRIVER");
        }
        // The disk tests point this into the temporary folder, which goes away with the fixture.
        unsetenv("SDL_DISKAUDIOFILE");
    }

    TestSupport::TempFolder folder{"lumora-audio"};
    std::vector<fs::path> savedRoots;
    std::optional<std::string> savedDriver;
    TestSupport::LogCapture logged;
};

// Three play requests, one of them for a clip that does not exist, still leave a single problem in
// the log: with no device, the missing clip gets no warning of its own.
TEST_F(SdlAudioTest, WithoutADeviceItIsSilentAfterExactlyOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.Available());
    audio.PlayOneShot("beep", 1.0f);
    audio.PlayOneShot("missing", 1.2f);
    audio.PlayMusic("beep", 1.0f, true);
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.StopMusic();
    ASSERT_EQ(logged.Problems().size(), 1u);
    EXPECT_NE(logged.Problems()[0].find("no sound device"), std::string::npos)
        << logged.Problems()[0];
}

// Eight requests name three bad clips, so three problems are expected, in the order the names were
// first asked for. The music request fails the same way and must not count as playing.
TEST_F(SdlAudioTest, AMissingOrBrokenClipIsReportedOnceByNameAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Available());
    for (int i = 0; i < 3; ++i) {
        audio.PlayOneShot("button_gone", 1.0f);
        audio.PlayOneShot("broken", 1.0f);
    }
    audio.PlayMusic("music_gone", 1.0f, true);
    audio.PlayMusic("music_gone", 1.0f, true);
    EXPECT_FALSE(audio.IsMusicPlaying());
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(logged.Problems().size(), 3u);
    EXPECT_NE(logged.Problems()[0].find("'button_gone'"), std::string::npos)
        << logged.Problems()[0];
    EXPECT_NE(logged.Problems()[1].find("'broken'"), std::string::npos) << logged.Problems()[1];
    EXPECT_NE(logged.Problems()[2].find("'music_gone'"), std::string::npos) << logged.Problems()[2];
}

TEST_F(SdlAudioTest, MusicPlaysUntilStopped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Available());
    audio.PlayMusic("beep", 0.5f, true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PlayMusic("beep", 0.5f, true);  // asking again keeps it on
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SdlAudioTest, AOneShotReachesTheMixedOutput) {
    fs::path output = folder / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Loud 16-bit samples written so far.
    const auto countLoud = [&output] {
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::size_t loud = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // The bytes pass through unsigned char to avoid sign extension. 12000 is 0x2EE0: a
            // signed low byte 0xE0 would fill the upper bits with ones, and the sample would come
            // out as -32 and not count as loud.
            std::int16_t sample =
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
            // The beep swings to 12000 either way, so 2000 leaves room for scaling by the mixer
            // while still telling sound from silence.
            if (std::abs(static_cast<int>(sample)) > 2000) ++loud;
        }
        return loud;
    };
    // Declared outside the block so that the count outlives the SdlAudio, which is destroyed
    // before the checks.
    std::size_t loud = 0;
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.Available());
        audio.PlayOneShot("beep", 1.0f);
        // The disk driver writes at the pace of real playback, which a loaded machine slows:
        // wait for the samples themselves, with a bound only a hung mixer reaches.
        for (int poll = 0; poll < 1000 && loud <= 1000; ++poll) {
            // A thousand polls of 20 ms allow at least 20 seconds, but the loop ends as soon as
            // enough samples are found.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            loud = countLoud();
        }
    }
    EXPECT_GT(loud, 1000u);
    EXPECT_TRUE(logged.Problems().empty());
}

// Polls `done` for up to ten seconds (a bound only a hung device reaches on a loaded machine).
template <typename Done>
bool Eventually(Done done) {
    for (int poll = 0; poll < 500; ++poll) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, for a change that came during the final sleep.
    return done();
}

// Short enough for a test to see an idle device close, yet well below the 400 ms of the beep, so
// that idling and playing can be told apart.
constexpr std::chrono::milliseconds ShortKeepOpen{60};

TEST_F(SdlAudioTest, TheDeviceClosesAtRestAndOpensAgainForTheNextSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(ShortKeepOpen);
    ASSERT_TRUE(audio.Available());
    // Construction itself counts as the first opening.
    EXPECT_EQ(audio.Openings(), 1);
    ASSERT_TRUE(Eventually([&] { return !audio.DeviceOpen(); }));
    // Still a device to play on: a sound asked for opens it again, once however many follow.
    audio.PlayOneShot("beep", 1.0f);
    // Asked for right behind the first, this one must share its opening: the count below is 2, not
    // 3.
    audio.PlayOneShot("beep", 0.5f);
    ASSERT_TRUE(Eventually([&] { return audio.DeviceOpen(); }));
    EXPECT_EQ(audio.Openings(), 2);
    // The beep lasts 0.4 s: the device stays open while it plays, and closes after.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // 150 ms is more than twice the keep-open time but less than the beep's length, so an open
    // device here is held by the sound still playing.
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_TRUE(Eventually([&] { return !audio.DeviceOpen(); }));
    EXPECT_EQ(audio.Openings(), 2);
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SdlAudioTest, MusicHoldsTheDeviceOpenUntilStopped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(ShortKeepOpen);
    ASSERT_TRUE(Eventually([&] { return !audio.DeviceOpen(); }));
    audio.PlayMusic("beep", 0.5f, true);
    // On its way to the device, it already counts as playing.
    EXPECT_TRUE(audio.IsMusicPlaying());
    ASSERT_TRUE(Eventually([&] { return audio.DeviceOpen(); }));
    // Looping music past its own length and many times the keep-open time.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    // Music stops counting as playing at once, while the device closes later and has to be waited
    // for.
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(Eventually([&] { return !audio.DeviceOpen(); }));
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SdlAudioTest, AOneShotAskedWhileTheDeviceIsClosedIsHeard) {
    fs::path output = folder / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    SdlAudio audio(ShortKeepOpen);
    ASSERT_TRUE(audio.Available());
    // Without this wait the sound could play on the device's first opening, and the test would not
    // show that a request made while closed survives the reopening.
    ASSERT_TRUE(Eventually([&] { return !audio.DeviceOpen(); }));
    // The reopened device writes its file anew: what it holds is this sound's.
    audio.PlayOneShot("beep", 1.0f);
    const auto loud = [&output] {
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::size_t count = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (std::abs(static_cast<int>(sample)) > 2000) ++count;
        }
        return count;
    };
    EXPECT_TRUE(Eventually([&] { return loud() > 1000; }));
    // Confirms that the samples came through a second opening.
    EXPECT_EQ(audio.Openings(), 2);
    EXPECT_TRUE(logged.Problems().empty());
}

TEST(SdlAudioVolume, LouderScalesStayLouderUpToTheMixerLimit) {
    struct Case {
        float volume;
        int expected;
    };
    // The figures fit a factor of 102.4 rounded to the nearest whole number: 0.5 gives 51.2 and so
    // 51, and 1.2 gives 122.88 and so 123. Negative volumes become 0, and 2.0 stops at 128.
    const Case cases[] = {{0.0f, 0}, {-1.0f, 0}, {0.5f, 51}, {1.0f, 102}, {1.2f, 123}, {2.0f, 128}};
    for (const Case& c : cases) EXPECT_EQ(SdlAudio::MixerVolume(c.volume), c.expected) << c.volume;
    // Full volume sits below the limit of 128 so that a scale above 1 can still be heard as
    // louder.
    EXPECT_GT(SdlAudio::MixerVolume(1.2f), SdlAudio::MixerVolume(1.0f));
}

}  // namespace
