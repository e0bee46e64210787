// Synthesised sounds and the mixer that plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/audio_out.h"
#include "app/audio_sink.h"
#include "app/synth.h"
#include "platform/media/audio_source.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

float Peak(const std::vector<float>& v) {
  float m = 0;
  for (float x : v) m = std::max(m, std::fabs(x));
  return m;
}

TEST(Synth, EveryClipIsAudibleAndInRangeAndTheMusicLoopsWithoutAClick) {
  // The rate asked for here is six times that of the other tests, so a clip's 1000 samples last
  // about 21 ms.
  auto clips = SynthesizeClips(48000);
  ASSERT_GE(clips.size(), 6u);
  for (const SoundClip& c : clips) {
    EXPECT_GT(c.samples.size(), 1000u) << c.name;
    EXPECT_GT(Peak(c.samples), 0.1f) << c.name;
    EXPECT_LE(Peak(c.samples), 1.0f) << c.name;
  }
  const SoundClip* music = PickClip(clips, "BGM");
  ASSERT_TRUE(music && music->loops);
  // A loop jumps from its last sample straight to its first, so a large gap between the two would
  // be heard as a click.
  EXPECT_LT(std::fabs(music->samples.front() - music->samples.back()), 0.01f);
}

TEST(Synth, ContentNamesPickTheClosestClip) {
  auto clips = SynthesizeClips(8000);
  // A content name need not equal a clip's name: "CoinPickSound" finds "coin", and an empty name
  // falls back to "pop".
  const struct {
    const char* sound;
    const char* clip;
  } cases[] = {{"Chime", "chime"}, {"BackgroundMusic", "music"}, {"CoinPickSound", "coin"}, {"VictorySound", "victory"},
               {"LoseSound", "lose"}, {"TrainWhoosh", "whoosh"}, {"ButtonSound", "click"}, {"Whistle", "whistle"},
               {"PurchaseSound", "purchase"}, {"LevelUp", "levelup"}, {"DecorationAppears", "sparkle"},
               {"DropSound", "drop"}, {"StartSound", "start"}, {"Pop", "pop"}, {"", "pop"}};
  for (const auto& c : cases) EXPECT_EQ(PickClip(clips, c.sound)->name, c.clip) << c.sound;
}

TEST(Synth, EachKindOfEventHasASoundOfItsOwn) {
  auto clips = SynthesizeClips(8000);
  std::vector<const std::vector<float>*> heard;
  for (const char* event : {"click", "coin", "purchase", "levelup", "sparkle", "whistle", "drop", "start", "victory", "lose"}) {
    const SoundClip* clip = PickClip(clips, event);
    // The name is checked before the samples, so an event that fell back to another clip stops the
    // test here.
    ASSERT_EQ(clip->name, event);
    // Compares with the clips of all earlier events, so ten events make 45 pairs.
    for (const std::vector<float>* other : heard) EXPECT_NE(*other, clip->samples) << event;
    heard.push_back(&clip->samples);
  }
}

TEST(Mixer, PlaysStopsLoopsAndMutes) {
  auto out = AudioOut::Offline(8000);
  // Two floats for each of 256 frames; at 8000 frames a second one block lasts 32 ms.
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
  // Twenty blocks are 0.64 s, enough to run the pop out; their peak is not wanted.
  mixPeak(20);
  EXPECT_EQ(mixPeak(1), 0.f);  // the pop is over
  EXPECT_FALSE(out->IsPlaying(1));

  out->Play(PickClip(out->clips(), "music"), 2, {.volume = 1, .loop = true});
  mixPeak(200);  // longer than the loop
  EXPECT_TRUE(out->IsPlaying(2));
  // Volume zero silences the voice without ending it, so raising the volume brings the music back
  // with no new Play.
  out->SetVolume(2, 0);
  EXPECT_EQ(mixPeak(4), 0.f);
  out->SetVolume(2, 1);
  EXPECT_GT(mixPeak(40), 0.01f);
  out->Stop(2);
  EXPECT_FALSE(out->IsPlaying(2));
  EXPECT_EQ(mixPeak(1), 0.f);
}

class AudioSinkTest : public ws::testing::EngineTest {
 protected:
  // Returns the source unplayed, so that a test can set mute before the first Play.
  AudioSource* Source(const char* clip, bool loop = false) {
    auto* s = engine->CreateObject(clip)->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }
  // Eight blocks are 2048 frames, about a quarter of a second. Mixing moves the sounds on, so a
  // second call hears the next stretch.
  float Loudness() {
    float m = 0;
    std::vector<float> buffer(2 * 256);
    for (int i = 0; i < 8; ++i) {
      out->Mix(buffer.data(), 256);
      m = std::max(m, Peak(buffer));
    }
    return m;
  }
  // Declared before sink, which is handed its raw pointer: members are destroyed in reverse order,
  // so the mixer outlives the sink.
  std::unique_ptr<AudioOut> out = AudioOut::Offline(8000);
  AudioSink sink{*engine, out.get()};
};

TEST_F(AudioSinkTest, PlaysAreHeardUnlessMuted) {
  AudioSource* pop = Source("Pop");
  pop->Play();
  EXPECT_TRUE(out->IsPlaying(pop->GetInstanceID()));
  EXPECT_GT(Loudness(), 0.05f);
  pop->mute = true;
  pop->Play();  // a new play replaces the old one, and a muted one is silent
  EXPECT_FALSE(out->IsPlaying(pop->GetInstanceID()));
  EXPECT_EQ(engine->Get<AudioSystem>().CountPlays("Pop", /*includeMuted=*/true), 2);
}

TEST_F(AudioSinkTest, MusicFollowsItsMuteFlagAndStopsWithItsSource) {
  AudioSource* music = Source("BackgroundMusic", /*loop=*/true);
  music->mute = true;
  music->Play();
  sink.Update();
  // Unlike the muted pop, muted looping music does hold a voice, at no loudness, so that unmuting
  // can bring it back.
  EXPECT_TRUE(out->IsPlaying(music->GetInstanceID()));
  EXPECT_EQ(Loudness(), 0.f);
  music->mute = false;  // the music switch turned back on
  sink.Update();
  EXPECT_GT(Loudness(), 0.01f);
  // The loop would not end by itself, so the silence below shows that the sink dropped the
  // destroyed source's voice.
  Destroy(music->gameObject());
  StepFrames(1);
  sink.Update();
  EXPECT_EQ(Loudness(), 0.f);
}

}  // namespace
}  // namespace ws::app
