/*
 * Types a talk one character per frame. StartDialogue3 looks up and queues the sentences,
 * DisplayNextSentence types the next one, and the call that finds the queue empty ends the talk.
 * That raises the tutorial level, on which the captain's talk tasks wait.
 */
#include "tutorial/dialogue_manager.h"

#include <algorithm>

#include "camera_ui/camera_system.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_text.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

namespace {
// The bytes of the UTF-8 character that starts with `lead`: an accented letter is typed whole.
size_t CharacterLength(unsigned char lead) {
  // The lead byte gives the length: "é" starts with 0xC3 and takes 2 bytes.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void DialogueManager::StartDialogue3(const Dialogue& dialogue) {
  _sentences.clear();
  for (const LocalizedString& sentence : dialogue.Sentencess) _sentences.push_back(sentence.GetLocalizedString());
  _running = true;
  DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
  // Once the talk has ended, further calls must not raise the tutorial level again.
  if (!_running) return;
  if (_sentences.empty()) {
    EndDialogue();
    return;
  }
  std::string sentence = std::move(_sentences.front());
  _sentences.pop_front();
  // Stops a sentence still being typed, so that two routines never write into the same text.
  StopAllRoutines();
  StartRoutine(TypeSentence(std::move(sentence)));
}

Routine DialogueManager::TypeSentence(std::string sentence) {
  _typed = false;
  ShowContinueHint(false);
  if (Text* text = DialogueText.get()) text->text.clear();
  for (size_t at = 0; at < sentence.size();) {
    // The cap keeps a character cut off at the end from pushing the position past the size.
    const size_t length = std::min(CharacterLength(static_cast<unsigned char>(sentence[at])), sentence.size() - at);
    if (Text* text = DialogueText.get()) text->text.append(sentence, at, length);
    at += length;
    if (at == sentence.size()) {
      _typed = true;
      ShowContinueHint(true);
    }
    co_await NextFrame{};
  }
  // Needed for an empty sentence, which never enters the loop.
  _typed = true;
  ShowContinueHint(true);
}

void DialogueManager::EndDialogue() {
  _running = false;
  StopAllRoutines();  // an advance during the last sentence leaves the rest of it unsaid
  ShowContinueHint(false);
  TutorialManager* tutorial = Tutorial ? Tutorial.get() : TutorialManager::Instance;
  if (tutorial) tutorial->CurrentTutorialLevel += 1;
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = true;
}

void DialogueManager::ShowContinueHint(bool shown) {
  if (GameObject* hint = ContinueHint.get()) hint->SetActive(shown);
}

}  // namespace ws
