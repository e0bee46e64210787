// Clicker: the shopping-list search. Two wanted items are placed at shuffled spots among the
// scene's other objects, their pictures make the list on screen, and after a 2 s intro a
// countdown runs. A tap on a wanted item sends it to the collection point, where it grows and
// disappears; when the time is up, the items still missing are shown the same way, one after
// the other. Clicker reports no result: the scene decides how the visit ends
// (ShoppingListOutcome).
//
// The countdown shows and ends on the whole seconds left (75 shows "75"), so a countdown of a
// minute or more runs its full length; below a minute it counts 9, 8, …, 0 and ends when less
// than a second is left.
//
// Units: world units for the scene's objects, seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/shopping_list/object_to_find.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace ws {

class Camera;
class GameObject;
class Image;
class RectTransform;
class Template;
class Text;
class Transform;

class Clicker : public Component {
 public:
  /// Names of the placed items still to be found ("<template>(Clone)"); filled at the start.
  std::vector<std::string> ShoppingList;
  /// The countdown has reached its end.
  bool GameFinished = false;
  /// Ease of the flight to the collection point, and of the growth there.
  Ease ease = kDefaultEase;
  Ease ScaleEase = kDefaultEase;
  /// The collection point, world units.
  Vector3 TargetPosition;

 private:
  /// The flight-and-growth sequence started last (the reveal waits on it).
  Sequence _currentSequence;

 public:
  /// Candidate spots for the wanted items (at least 2).
  std::vector<Ref<Transform>> positions;
  /// Candidate wanted items (at least 2).
  std::vector<ObjectToFind> ObjectsToFind;
  /// The list panel: one entry per wanted item.
  Ref<RectTransform> CanvasTransform;
  /// A list entry; its first image (itself, then its children) shows the item's picture.
  Template* ObjectUITemplate = nullptr;
  /// Length of the countdown.
  int32_t StartSeconds = 0;
  Ref<Text> TimerText;
  /// Its fill shows the fraction of time left.
  Ref<Image> TimerImage;

 private:
  float _currentTime = 0;
  bool _timerRunning = false;
  bool _timerStopped = false;
  bool _revealPending = true;

 public:
  /// The placed wanted items not yet found.
  std::vector<Ref<GameObject>> tes;
  /// The instruction panel of the intro.
  Ref<GameObject> TaskUI;
  /// Lowered by one on every tap that hits a collider; nothing reads it.
  int32_t Chances = 0;
  /// The camera that draws the scene's world, through which taps are read (the main camera
  /// when none is set).
  Ref<Camera> SceneCamera;

  static constexpr int kWantedItems = 2;
  static constexpr float kIntroSeconds = 2;
  static constexpr float kFlightSeconds = 0.2f;
  static constexpr float kGrowDelaySeconds = 1;
  static constexpr float kGrowSeconds = 0.4f;
  static constexpr float kGrownScale = 2.3f;
  /// Drawn above the rest of the scene once found or revealed.
  static constexpr int kFoundSortingOrder = 109;

  bool IsInShoppingList(const std::string& foodName) const;
  /// Starts the countdown (a control may call it; the intro does after 2 s).
  void StartTimer();

  float remainingTime() const { return _currentTime; }
  bool timerRunning() const { return _timerRunning; }
  bool timerStopped() const { return _timerStopped; }
  /// The end-of-time reveal is running.
  bool revealing() const { return _revealing; }
  const Sequence& currentSequence() const { return _currentSequence; }
  /// The whole seconds the countdown shows for `remaining` seconds left (rounded to the
  /// millisecond first).
  static int32_t ShownSeconds(float remaining);

  void Start() override;
  void Update() override;

 private:
  void Place(int index);
  void Countdown();
  void Tap();
  /// Flies `item` to the collection point, grows it and hides it; the current sequence.
  void Collect(GameObject* item);
  Routine Intro();
  Routine Reveal();
  bool _revealing = false;
  int32_t _shown = -1;
};

}  // namespace ws
