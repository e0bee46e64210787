// The captain's talks: typed one character per frame, an advance that abandons the rest of a
// sentence, the end that raises the stage once and frees the camera, and sentences looked up
// in the language of the moment a talk starts.
#include <fstream>

#include "platform/base/localization.h"
#include "tutorial/tutorial_fixture.h"

namespace ws::testing {
namespace {

class DialogueTest : public TutorialTest {
 protected:
  void SetUp() override {
    std::ofstream(dataDir.path() / "en.json") << R"({"texts": {"a": "Ciao è", "b": "Second", "hello": "Hello"}})";
    std::ofstream(dataDir.path() / "it.json") << R"({"texts": {"hello": "Ciao", "b": "Secondo"}})";
    Localization& texts = engine->Get<Localization>();
    texts.SetTablesFolder(dataDir.path());
    texts.SetLanguage("en");
    LoadStation();
    StepFrames(1);
  }
  static Dialogue Lines(std::initializer_list<const char*> keys) {
    Dialogue d;
    for (const char* k : keys) d.Sentencess.push_back({k});
    return d;
  }
  const std::string& Shown() const { return dialogueText->text; }
};

TEST_F(DialogueTest, ATalkWithoutSentencesEndsInTheSameCallAndALaterAdvanceDoesNothing) {
  camera->CameraCanMove = false;
  talk->StartDialogue3(Dialogue{});
  EXPECT_EQ(tutorial->CurrentTutorialLevel, 1);
  EXPECT_TRUE(camera->CameraCanMove);
  EXPECT_FALSE(talk->dialogueRunning());

  camera->CameraCanMove = false;
  talk->DisplayNextSentence();  // the panel tapped again after its talk
  EXPECT_EQ(tutorial->CurrentTutorialLevel, 1);
  EXPECT_FALSE(camera->CameraCanMove);
}

TEST_F(DialogueTest, SentencesAreTypedACharacterAFrameAndAnAdvanceStartsTheNextFromItsFirst) {
  talk->StartDialogue3(Lines({"a", "b"}));
  EXPECT_EQ(Shown(), "C");
  StepFrames(4);
  EXPECT_EQ(Shown(), "Ciao ");
  EXPECT_FALSE(talk->sentenceTyped());
  StepFrames(1);
  EXPECT_EQ(Shown(), "Ciao è");  // an accented letter comes whole
  EXPECT_TRUE(talk->sentenceTyped());

  talk->StartDialogue3(Lines({"a", "b"}));  // a talk started over
  StepFrames(2);
  EXPECT_EQ(Shown(), "Cia");
  talk->DisplayNextSentence();
  EXPECT_EQ(Shown(), "S");
  StepFrames(20);
  EXPECT_EQ(Shown(), "Second");
  EXPECT_EQ(tutorial->CurrentTutorialLevel, 0);
  talk->DisplayNextSentence();
  EXPECT_EQ(tutorial->CurrentTutorialLevel, 1);
  talk->DisplayNextSentence();
  EXPECT_EQ(tutorial->CurrentTutorialLevel, 1);
}

TEST_F(DialogueTest, ALanguageChangeReachesOnlyTheTalksThatStartAfterIt) {
  talk->StartDialogue3(Lines({"hello", "b"}));
  engine->Get<Localization>().SetLanguage("it");
  talk->DisplayNextSentence();
  StepFrames(10);
  EXPECT_EQ(Shown(), "Second");
  talk->DisplayNextSentence();

  talk->StartDialogue3(Lines({"hello"}));
  StepFrames(10);
  EXPECT_EQ(Shown(), "Ciao");
}

}  // namespace
}  // namespace ws::testing
