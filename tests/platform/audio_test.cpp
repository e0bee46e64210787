// Sound sources: plays are recorded (muted ones flagged) and reach the front end's sink.
#include <string>
#include <vector>

#include "platform/media/audio_source.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Plays clips through sources on named objects and checks what the shared AudioSystem records and
// announces. Each play goes from the source into the system's list and out through its played
// event, which stands for the front end here.
class AudioTest : public testing::EngineTest {
 protected:
  AudioSource* Source(const char* object, const char* clip) {
    auto* s = engine->CreateObject(object)->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  AudioSystem& audio() { return engine->Get<AudioSystem>(); }
};

TEST_F(AudioTest, PlaysAreRecordedAndHeardByTheSinkMutedOnesFlagged) {
  std::vector<std::string> sink;
  Event<const AudioPlay&>::Subscription listening(
      audio().played, [&](const AudioPlay& p) { sink.push_back(p.clip + (p.muted ? " (muted)" : "")); });
  AudioSource* sfx = Source("SFXCanvasAudio", "Pop");
  AudioSource* bgm = Source("BGMAudio", "Loop");
  bgm->mute = true;
  bgm->loop = true;

  sfx->Play();
  bgm->Play();
  sfx->PlayOneShot("Chime", 0.5f);
  EXPECT_EQ(sink, (std::vector<std::string>{"Pop", "Loop (muted)", "Chime"}));
  EXPECT_EQ(audio().CountPlays("Pop"), 1);
  // CountPlays matches object names as well as clips: "Pop" and "Chime" both came from this
  // object. Muted plays count only when the second argument is true.
  EXPECT_EQ(audio().CountPlays("SFXCanvasAudio"), 2);
  EXPECT_EQ(audio().CountPlays("BGMAudio"), 0);
  EXPECT_EQ(audio().CountPlays("BGMAudio", true), 1);
  EXPECT_FLOAT_EQ(audio().plays().back().volume, 0.5f);
  EXPECT_TRUE(bgm->isPlaying());  // a muted source still plays, silently
}

TEST_F(AudioTest, ASourcePlaysForItsClipLengthInRealTimeAndStopsWhenDisabled) {
  AudioSource* s = Source("Win", "Fanfare");
  s->clipLength = 1;
  int stops = 0;
  Event<AudioSource&>::Subscription listening(audio().stopped, [&](AudioSource&) { ++stops; });
  Time::SetTimeScale(0);  // a paused game still sounds
  s->Play();
  StepSeconds(0.5f);
  EXPECT_TRUE(s->isPlaying());
  StepSeconds(0.6f);
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // The clip has run out once and been cut off once, yet stopped was raised a single time.
  EXPECT_EQ(stops, 1);
  s->Play();  // an inactive source cannot play
  // The refused play is not recorded.
  EXPECT_EQ(audio().CountPlays("Fanfare"), 2);

  s->playOnAwake = true;
  // With playOnAwake set, becoming active again starts the clip.
  s->gameObject()->SetActive(true);
  EXPECT_EQ(audio().CountPlays("Fanfare"), 3);
}

}  // namespace
}  // namespace ws
