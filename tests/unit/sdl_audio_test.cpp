// Sound on the mixer, with the dummy audio driver (no sound card needed) and
// with no driver at all.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdl_audio.h"
#include "sdl_test_support.h"

namespace vesk::platform::sdl {
namespace {

using testing::RecordingLog;
using testing::TempDir;

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeWav(content.file("audio/long.wav"), 3.0);
    testing::writeWav(content.file("audio/short.wav"), 0.05);
  }
  TempDir content;
  RecordingLog log;
};

TEST_F(SdlAudioTest, ClipsByContentPath) {
  AudioDriver driver("dummy");
  SdlAudio audio(content.path(), &log);
  ASSERT_FALSE(audio.silent()) << (log.lines.empty() ? "" : log.lines[0]);
  ClipId a = audio.clip("audio/long.wav");
  EXPECT_NE(a, 0u);
  EXPECT_EQ(audio.clip("audio/long.wav"), a);
  EXPECT_NE(audio.clip("audio/short.wav"), a);
  EXPECT_EQ(audio.clip("audio/none.wav"), 0u);
  EXPECT_EQ(log.count("audio/none.wav"), 1);
  // Nothing to play: harmless.
  audio.playOneShot(0, 1.0f);
  EXPECT_EQ(audio.play(0, 1.0f, true), 0u);
  EXPECT_FALSE(audio.playing(0));
}

TEST_F(SdlAudioTest, OneShotsOverlapWithoutCuttingAnything) {
  AudioDriver driver("dummy");
  SdlAudio audio(content.path(), &log, AudioOptions{4, 256, 44100});
  ASSERT_FALSE(audio.silent());
  ClipId longClip = audio.clip("audio/long.wav");
  VoiceId music = audio.play(longClip, 0.5f, true);
  VoiceId first = audio.play(longClip, 1.0f, false);
  ASSERT_NE(music, 0u);
  ASSERT_NE(first, 0u);
  // Far more sounds at once than the channels opened at start.
  for (int i = 0; i < 40; ++i) audio.playOneShot(longClip, 1.0f);
  EXPECT_GE(audio.channelCount(), 42);
  EXPECT_TRUE(audio.playing(music));
  EXPECT_TRUE(audio.playing(first));
  EXPECT_NE(music, first);
}

TEST_F(SdlAudioTest, VoicesStopAndChangeVolume) {
  AudioDriver driver("dummy");
  SdlAudio audio(content.path(), &log);
  ASSERT_FALSE(audio.silent());
  ClipId clip = audio.clip("audio/long.wav");
  VoiceId a = audio.play(clip, 1.0f, true), b = audio.play(clip, 1.0f, true);
  audio.setVolume(a, 0.25f);
  audio.setVolume(a, 7.0f);  // out of range: held at full
  audio.setVolume(b, -1.0f);
  audio.stop(a);
  EXPECT_FALSE(audio.playing(a));
  EXPECT_TRUE(audio.playing(b));
  // A sound started later on the freed channel is not the stopped voice.
  VoiceId c = audio.play(clip, 1.0f, false);
  EXPECT_TRUE(audio.playing(c));
  EXPECT_FALSE(audio.playing(a));
  audio.stop(a);  // again: nothing happens
  EXPECT_TRUE(audio.playing(c));
}

TEST_F(SdlAudioTest, VoiceThatDoesNotLoopEnds) {
  AudioDriver driver("dummy");
  SdlAudio audio(content.path(), &log);
  ASSERT_FALSE(audio.silent());
  VoiceId v = audio.play(audio.clip("audio/short.wav"), 1.0f, false);
  ASSERT_TRUE(audio.playing(v));
  // The dummy device consumes sound at the real rate: 50 ms of sound ends well within 5 s.
  for (int i = 0; i < 500 && audio.playing(v); ++i) SDL_Delay(10);
  EXPECT_FALSE(audio.playing(v));
}

// A decoded sound keeps its samples at the mixer's format and nothing more:
// the game's longest pieces of music are played whole from memory.
TEST_F(SdlAudioTest, DecodedSoundTakesOnlyItsSamples) {
  AudioDriver driver("dummy");
  for (int rate : {22050, 44100}) {
    SdlAudio audio(content.path(), &log, AudioOptions{4, 256, rate});
    ASSERT_FALSE(audio.silent());
    VoiceId v = audio.play(audio.clip("audio/long.wav"), 1.0f, false);
    ASSERT_NE(v, 0u);
    // Three seconds of 16-bit samples on the mixer's channels at its rate, with a page or two of slack.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
    ASSERT_EQ(SDL_AUDIO_BITSIZE(format), 16);
    const double samples = 3.0 * freq * channels * 2;
    EXPECT_LE(audio.decodedBytes(), samples * 1.01 + 8192) << rate;
    EXPECT_GE(audio.decodedBytes(), samples * 0.99) << rate;
  }
}

// The window's loop opens the device after its first frame: what the game plays
// before then is not lost. It starts when the device opens, under the voice
// it was given, at the volume last set; what was stopped meanwhile never plays.
TEST_F(SdlAudioTest, SoundsAskedForBeforeTheDeviceOpensPlayWhenItDoes) {
  for (const char* driver : {"dummy", "no-such-audio-driver"}) {
    AudioDriver d(driver);
    const bool device = std::string(driver) == "dummy";
    AudioOptions later;
    later.openLater = true;
    SdlAudio audio(content.path(), &log, later);
    ClipId longClip = audio.clip("audio/long.wav");
    ASSERT_NE(longClip, 0u);
    VoiceId music = audio.play(longClip, 1.0f, true);
    VoiceId once = audio.play(longClip, 1.0f, false);
    VoiceId dropped = audio.play(longClip, 1.0f, true);
    audio.playOneShot(longClip, 1.0f);
    audio.setVolume(music, 0.25f);
    audio.stop(dropped);
    EXPECT_TRUE(audio.playing(music)) << driver;
    EXPECT_TRUE(audio.playing(once)) << driver;
    EXPECT_FALSE(audio.playing(dropped)) << driver;
    EXPECT_EQ(audio.decodedBytes(), 0u) << driver << ": nothing decoded before the device";

    audio.warmUp();  // the loop's first idle moment after a frame opens the device
    EXPECT_EQ(audio.silent(), !device) << driver;
    EXPECT_TRUE(audio.playing(music)) << driver;
    EXPECT_FALSE(audio.playing(dropped)) << driver;
    // Without a device a voice that does not loop is over at once, as always.
    EXPECT_EQ(audio.playing(once), device) << driver;
    audio.stop(music);
    EXPECT_FALSE(audio.playing(music)) << driver;
    audio.open();  // once only
    EXPECT_EQ(log.count("silent"), device ? 0 : 1) << driver;
    log.lines.clear();
  }
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndHarmless) {
  AudioDriver driver("no-such-audio-driver");
  SdlAudio audio(content.path(), &log);
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.count("silent"), 1);
  ClipId clip = audio.clip("audio/long.wav");
  EXPECT_NE(clip, 0u);
  EXPECT_EQ(audio.clip("audio/none.wav"), 0u);
  for (int i = 0; i < 100; ++i) audio.playOneShot(clip, 1.0f);
  VoiceId loop = audio.play(clip, 1.0f, true), once = audio.play(clip, 1.0f, false);
  EXPECT_NE(loop, 0u);
  EXPECT_NE(once, 0u);
  EXPECT_NE(loop, once);
  EXPECT_TRUE(audio.playing(loop));
  EXPECT_FALSE(audio.playing(once));
  audio.setVolume(loop, 0.3f);
  audio.stop(loop);
  EXPECT_FALSE(audio.playing(loop));
  // Only the missing clip was reported after the first line.
  EXPECT_EQ(log.count("silent"), 1);
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace vesk::platform::sdl
