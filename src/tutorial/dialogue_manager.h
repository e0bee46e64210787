// DialogueManager: types the captain's sentences into the dialogue panel, one character per
// frame. An advance (the panel's control) abandons the rest of a sentence being typed and
// starts the next; after the last sentence the talk ends: the tutorial's stage goes up by one
// and the camera is free again. An advance while no talk runs does nothing, so a panel still
// reachable after its talk cannot raise the stage twice.
#pragma once

#include <deque>
#include <string>

#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/time/routine.h"
#include "tutorial/dialogue.h"

namespace ws {

class GameObject;
class Text;
class TutorialManager;

class DialogueManager : public Singleton<DialogueManager> {
 public:
  /// The tutorial whose stage the talks advance.
  Ref<TutorialManager> Tutorial;
  /// Where the sentences are typed.
  Ref<Text> DialogueText;
  /// The "tap to continue" sign, shown once a sentence is typed out; may be absent.
  Ref<GameObject> ContinueHint;

  /// Starts a talk: every sentence in the current language, then the first one.
  void StartDialogue3(const Dialogue& dialogue);
  /// The panel's advance control: the next sentence, or the end of the talk.
  void DisplayNextSentence();

  /// A talk has started and not yet ended.
  bool dialogueRunning() const { return _running; }
  /// The sentence on the panel is typed out.
  bool sentenceTyped() const { return _typed; }

 private:
  void EndDialogue();
  Routine TypeSentence(std::string sentence);
  void ShowContinueHint(bool shown);

  std::deque<std::string> _sentences;
  bool _running = false;
  bool _typed = false;
};

}  // namespace ws
