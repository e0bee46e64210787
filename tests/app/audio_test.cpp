// Synthesised sounds and the mixer that plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/audio_out.h"
#include "app/synth.h"

namespace ws::app {
namespace {

float Peak(const std::vector<float>& v) {
  float m = 0;
  for (float x : v) m = std::max(m, std::fabs(x));
  return m;
}

TEST(Synth, EveryClipIsAudibleAndInRangeAndTheMusicLoopsWithoutAClick) {
  auto clips = SynthesizeClips(48000);
  ASSERT_GE(clips.size(), 6u);
  for (const SoundClip& c : clips) {
    EXPECT_GT(c.samples.size(), 1000u) << c.name;
    EXPECT_GT(Peak(c.samples), 0.1f) << c.name;
    EXPECT_LE(Peak(c.samples), 1.0f) << c.name;
  }
  const SoundClip* music = PickClip(clips, "BGM");
  ASSERT_TRUE(music && music->loops);
  EXPECT_LT(std::fabs(music->samples.front() - music->samples.back()), 0.01f);
}

TEST(Synth, ContentNamesPickTheClosestClip) {
  auto clips = SynthesizeClips(8000);
  const struct {
    const char* sound;
    const char* clip;
  } cases[] = {{"Chime", "chime"}, {"BackgroundMusic", "music"}, {"CoinPickSound", "coin"}, {"VictorySound", "victory"},
               {"LoseSound", "lose"}, {"TrainWhoosh", "whoosh"}, {"ButtonSound", "pop"}, {"", "pop"}};
  for (const auto& c : cases) EXPECT_EQ(PickClip(clips, c.sound)->name, c.clip) << c.sound;
}

TEST(Mixer, PlaysStopsLoopsAndMutes) {
  auto out = AudioOut::Offline(8000);
  std::vector<float> buffer(2 * 256);
  auto mixPeak = [&](int blocks) {
    float m = 0;
    for (int i = 0; i < blocks; ++i) {
      out->Mix(buffer.data(), 256);
      m = std::max(m, Peak(buffer));
    }
    return m;
  };
  EXPECT_EQ(mixPeak(1), 0.f);
  out->Play(PickClip(out->clips(), "pop"), 1, {});
  EXPECT_GT(mixPeak(1), 0.05f);
  mixPeak(20);
  EXPECT_EQ(mixPeak(1), 0.f);  // the pop is over
  EXPECT_FALSE(out->IsPlaying(1));

  out->Play(PickClip(out->clips(), "music"), 2, {.volume = 1, .loop = true});
  mixPeak(200);  // longer than the loop
  EXPECT_TRUE(out->IsPlaying(2));
  out->SetVolume(2, 0);
  EXPECT_EQ(mixPeak(4), 0.f);
  out->SetVolume(2, 1);
  EXPECT_GT(mixPeak(40), 0.01f);
  out->Stop(2);
  EXPECT_FALSE(out->IsPlaying(2));
  EXPECT_EQ(mixPeak(1), 0.f);
}

}  // namespace
}  // namespace ws::app
