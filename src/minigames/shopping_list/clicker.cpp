/*
 * Runs a round of finding items against the clock. Start shuffles spots and items, pairs them by
 * index through Place and launches Intro, which starts the clock after a pause. From then on
 * Update counts down and turns presses into hits on items. ShoppingList holds the names still
 * wanted and tes the objects placed for them; Tap removes a found item from both, so what is left
 * in tes at the end is what Reveal collects.
 */
#include "minigames/shopping_list/clicker.h"

#include <algorithm>
#include <cmath>

#include "core/test_shuffle.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

bool Clicker::IsInShoppingList(const std::string& foodName) const {
  return std::find(ShoppingList.begin(), ShoppingList.end(), foodName) != ShoppingList.end();
}

void Clicker::StartTimer() { _timerRunning = true; }

int32_t Clicker::ShownSeconds(float remaining) {
  // Rounding to whole milliseconds first keeps float error from losing a second: 2.9999998 becomes
  // 3000 and shows 3, while 2.9994 becomes 2999 and shows 2.
  const double milliseconds = std::round(static_cast<double>(remaining) * 1000.0);
  return static_cast<int32_t>(std::trunc(milliseconds / 1000.0));
}

void Clicker::Start() {
  TestShuffle::Shuffle(positions);
  TestShuffle::Shuffle(ObjectsToFind);
  if (positions.size() < kWantedItems || ObjectsToFind.size() < kWantedItems)
    Log::Error("Shopping list '{}': needs {} spots and {} items, has {} and {}", name(), kWantedItems, kWantedItems,
               positions.size(), ObjectsToFind.size());
  for (int i = 0; i < kWantedItems; ++i) Place(i);
  _currentTime = static_cast<float>(StartSeconds);
  StartRoutine(Intro());
}

void Clicker::Place(int index) {
  const size_t i = static_cast<size_t>(index);
  // Start has already logged a shortage; the round goes on with fewer items.
  if (i >= positions.size() || i >= ObjectsToFind.size()) return;
  Transform* spot = positions[i].get();
  Template* itemTemplate = ObjectsToFind[i].ObjectTemplate;
  if (!spot || !itemTemplate) return;
  GameObject* item = Instantiate(*itemTemplate, spot->position());
  if (RectTransform* panel = CanvasTransform.get(); panel && ObjectUITemplate) {
    GameObject* entry = Instantiate(*ObjectUITemplate, panel->position(), panel);
    if (Image* picture = entry->GetComponentInChildren<Image>(true)) {
      picture->sprite = ObjectsToFind[i].ObjectSprite;
      picture->SetNativeSize();
    }
  }
  // Has to equal the name of the placed copy, because Tap finds the entry by the object's name.
  ShoppingList.push_back(itemTemplate->name() + "(Clone)");
  tes.push_back(item);
}

Routine Clicker::Intro() {
  co_await WaitSeconds(kIntroSeconds);
  _timerRunning = true;
  if (GameObject* task = TaskUI.get()) task->SetActive(false);
}

void Clicker::Update() {
  Countdown();
  if (Input::GetMouseButtonDown(0)) Tap();
  if (GameFinished && !tes.empty() && _revealPending) {
    // Cleared first, or the next Update would start a second Reveal.
    _revealPending = false;
    StartRoutine(Reveal());
  }
}

void Clicker::Countdown() {
  if (!_timerRunning || _timerStopped) return;
  _currentTime -= Time::deltaTime();
  const int32_t shown = ShownSeconds(_currentTime);
  if (Text* text = TimerText.get(); text && shown != _shown) text->text = std::to_string(std::max(shown, 0));
  _shown = shown;
  if (Image* fill = TimerImage.get()) fill->fillAmount = StartSeconds > 0 ? _currentTime / static_cast<float>(StartSeconds) : 0;
  // The shown number is truncated, so the round ends once less than a second is left: 0.9 already
  // shows 0.
  if (shown <= 0) {
    _timerStopped = true;
    GameFinished = true;
  }
}

void Clicker::Tap() {
  Camera* camera = SceneCamera ? SceneCamera.get() : Camera::main();
  if (!camera) return;
  const Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  // A ray of no length tests just the point under the pointer.
  const RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, Vector2::zero(), 0);
  if (!hit) return;
  // Counted before the name is checked, so wanted and unwanted items alike cost a chance; a press
  // that hits nothing has returned above.
  --Chances;
  GameObject* item = hit.collider->gameObject();
  auto name = std::find(ShoppingList.begin(), ShoppingList.end(), item->name);
  if (name == ShoppingList.end()) return;
  ShoppingList.erase(name);
  std::erase_if(tes, [item](const Ref<GameObject>& placed) { return placed.get() == item; });
  // Keeps further presses from hitting the item while it flies.
  hit.collider->SetEnabled(false);
  if (auto* look = item->GetComponent<SpriteRenderer>()) look->sortingOrder = kFoundSortingOrder;
  Collect(item);
}

void Clicker::Collect(GameObject* item) {
  Transform* t = item->transform();
  Sequence sequence = DOSequence(item);
  sequence.Append(DOMove(t, TargetPosition, kFlightSeconds).SetEase(ease));
  sequence.AppendInterval(kGrowDelaySeconds);
  sequence.Append(DOScale(t, kGrownScale, kGrowSeconds).SetEase(ScaleEase));
  sequence.OnComplete([item] { item->SetActive(false); });
  // Reveal watches this sequence to send the items off one after another.
  _currentSequence = sequence;
}

Routine Clicker::Reveal() {
  _revealing = true;
  // Goes by index and reads the size afresh, since Tap may erase from tes while this routine waits
  // for a frame.
  for (size_t i = 0; i < tes.size(); ++i) {
    GameObject* item = tes[i].get();
    if (!item) continue;
    if (auto* look = item->GetComponent<SpriteRenderer>()) look->sortingOrder = kFoundSortingOrder;
    Collect(item);
    while (_currentSequence.IsPlaying()) co_await NextFrame();
  }
  _revealing = false;
}

}  // namespace ws
