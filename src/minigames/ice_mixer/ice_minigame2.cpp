/*
 * Runs the round: two repeating timers throw balls and bombs while Update counts the time down to
 * a win. Thrown things report a loss through EndMinigame, the same way out that the clock uses.
 * StartTimer ties it together: clearing it stops the clock, the throws and the judging at once.
 */
#include "minigames/ice_mixer/ice_minigame2.h"

#include <string>

#include "core/game_manager.h"
#include "minigames/kit/countdown.h"
#include "minigames/minigame_session.h"
#include "core/test_shuffle.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/ui_text.h"

namespace ws {

namespace {

bool TutorialDone() {
  // Without a GameManager the tutorial counts as done, so the round can still run.
  GameManager* game = GameManager::Instance;
  return !game || game->IceMinigame2TutDone;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* g = object.get()) g->SetActive(shown);
}

}  // namespace

void IceMinigame2::OnAwake() {
  if (Text* text = TimeText.get()) text->text = std::to_string(StartSeconds);
  _currentTime = static_cast<float>(StartSeconds);
}

void IceMinigame2::Start() {
  if (isDuplicate()) return;
  if (!TutorialDone()) {
    SetShown(HandTut, true);
    SetShown(TutText, true);
  }
  // Both timers tick from here on, whatever the state: balls at 0, 1, 2 s and bombs at 1, 3, 5 s.
  // A tick that finds CanThrow false is dropped, not made up later.
  InvokeRepeating("InstantiateFruitMixer", 0, kBallRate, [this] { InstantiateFruitMixer(); });
  InvokeRepeating("InstantiateBombMixer", kBombDelay, kBombRate, [this] { InstantiateBombMixer(); });
}

void IceMinigame2::OpenMixer() {
  // Comes before the animator check, so the tutorial ends even when no animator is set.
  SetTutorialDone();
  if (Animator* animator = MixerAnimator.get()) animator->SetTrigger(_openMixer);
}

void IceMinigame2::CloseMixer() {
  if (Animator* animator = MixerAnimator.get()) animator->SetTrigger(_closeMixer);
}

void IceMinigame2::SetTutorialDone() {
  GameManager* game = GameManager::Instance;
  if (!game || game->IceMinigame2TutDone) return;
  SetShown(HandTut, false);
  SetShown(TutText, false);
  game->IceMinigame2TutDone = true;
}

bool IceMinigame2::CanThrow() const { return !StopSpawn && StartTimer && TutorialDone(); }

void IceMinigame2::InstantiateFruitMixer() {
  if (!CanThrow() || IceBall.empty()) return;
  // Shuffling before taking the front is what varies the kind of ball from throw to throw.
  TestShuffle::Shuffle(IceBall);
  if (Template* ball = IceBall.front()) Throw(*ball);
}

void IceMinigame2::InstantiateBombMixer() {
  if (!CanThrow() || !BombMixer) return;
  Throw(*BombMixer);
}

// Throws join the spawn point's parent, so they belong to the minigame's scene and go with it.
void IceMinigame2::Throw(Template& what) {
  Transform* spawn = SpawnPos.get();
  if (!spawn) return;
  Instantiate(what, spawn->position(), spawn->parent());
}

void IceMinigame2::Update() {
  if (!StartTimer || !TutorialDone()) return;
  if (!CountDown(_currentTime, StartSeconds, TimerImage.get(), TimeText.get())) EndMinigame(true);
}

bool IceMinigame2::ended() const { return _ended || (Session && Session->ended()); }

void IceMinigame2::EndMinigame(bool win) {
  // Cleared ahead of both early returns, so play stops even if the session refuses the end; in
  // that case _ended stays false and no screen is shown.
  StartTimer = false;
  if (_ended) return;
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  _ended = true;
  SetShown(win ? VictoryText : LoseImage, true);
}

}  // namespace ws
