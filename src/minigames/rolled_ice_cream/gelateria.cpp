/*
 * Runs an order from the draw to the result. Start shuffles the containers and flavours and shows
 * the order, ShowInitialIce sets the clock going, and Update counts down first the look phase and
 * then the play phase. Both phases share _currentTime; _startInitialTimer says that the clock
 * runs, and StartTimer that play has begun. Containers append to PlayerRolls, which Check compares
 * with Rolls after each tick, and EndMinigame shows the result.
 */
#include "minigames/rolled_ice_cream/gelateria.h"

#include <algorithm>
#include <string>

#include "core/test_shuffle.h"
#include "minigames/kit/countdown.h"
#include "minigames/minigame_session.h"
#include "minigames/rolled_ice_cream/ice_container_main.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* g = object.get()) g->SetActive(shown);
}

}  // namespace

void Gelateria::Awake() {
  if (Instance && Instance != this) {
    Destroy(this);
    return;
  }
  Instance = this;
  if (Text* text = TimerText.get()) text->text = std::to_string(StartSeconds);
  _currentTime = static_cast<float>(StartSeconds);
}

void Gelateria::OnDestroy() {
  // A duplicate that destroys itself must not clear the pointer to the live controller.
  if (Instance == this) Instance = nullptr;
}

void Gelateria::Start() {
  if (Instance != this) return;
  SetUpOrder();
}

void Gelateria::SetUpOrder() {
  if (BaseIceTypes.empty() || IceRollsPos1.empty() || IceRollsPos2.empty()) {
    Log::Error("Gelateria '{}': no container or no flavour to order", name());
    return;
  }
  // After a shuffle the front entry is the choice; OrderedBase reads the same front later, so the
  // list must not be reordered during play.
  TestShuffle::Shuffle(BaseIceTypes);
  TestShuffle::Shuffle(IceRollsPos1);
  PickSecondFlavour();
  const RollIceType& first = IceRollsPos1.front();
  const RollIceType& second = IceRollsPos2.front();
  if (IceContainerMain* display = BaseIceTypes.front().BaseIce.get()) {
    _iceContainer = display->gameObject();
    display->gameObject()->SetActive(true);
    display->Init(first.RollIceSprite, second.RollIceSprite);
  }
  Rolls.clear();
  Rolls.push_back(first.RollName);
  Rolls.push_back(second.RollName);
}

// Reshuffles until the two flavours differ, as the design asks, but never forever: content the
// loader let through always has a differing name, so the search after the last try finds one.
void Gelateria::PickSecondFlavour() {
  const std::string& first = IceRollsPos1.front().RollName;
  for (int tries = 0; tries < kMaxReshuffles; ++tries) {
    TestShuffle::Shuffle(IceRollsPos2);
    if (IceRollsPos2.front().RollName != first) return;
  }
  auto other = std::find_if(IceRollsPos2.begin(), IceRollsPos2.end(), [&](const RollIceType& r) { return r.RollName != first; });
  if (other == IceRollsPos2.end()) {
    Log::Error("Gelateria '{}': every second flavour is '{}', the order repeats it", name(), first);
    return;
  }
  Log::Warning("Gelateria '{}': no second flavour apart from '{}' after {} reshuffles; taking '{}'", name(), first,
               kMaxReshuffles, other->RollName);
  // SetUpOrder takes the front entry, so the find is moved there. This follows the log line
  // because after the swap the iterator points at the old front.
  std::iter_swap(IceRollsPos2.begin(), other);
}

const std::string& Gelateria::OrderedBase() const {
  // The function returns a reference, so the empty name needs an object that outlives the call.
  static const std::string none;
  return BaseIceTypes.empty() ? none : BaseIceTypes.front().BaseName;
}

// A visit ended before the look phase (the leave control) stays over.
void Gelateria::ShowInitialIce() {
  if (MinigameSession* session = Session.get(); session && !session->Begin()) return;
  _startInitialTimer = true;
  _currentTime = PlayerLookTime;
}

void Gelateria::StartGameTimer() {
  StartTimer = true;
  _currentTime = static_cast<float>(StartSeconds);
}

void Gelateria::Update() {
  if (!_startInitialTimer) return;
  if (!StartTimer) {
    // The frame that uses up the look time still returns; the next one ends the phase and takes
    // the first play tick in the same call. A look time of 0 goes straight to play.
    if (_currentTime > 0) {
      _currentTime -= Time::deltaTime();
      Check();
      return;
    }
    EndLookPhase();
  }
  TickPlayClock();
  Check();
}

void Gelateria::EndLookPhase() {
  SetShown(_iceContainer, false);
  if (RectTransform* backdrop = InitialBackground.get()) backdrop->gameObject()->SetActive(false);
  SetShown(PrepareTheIceText, false);
  SetShown(HandTut, true);
  SetShown(TouchButtons, true);
  // Refills _currentTime, which the look phase has left at or below zero.
  StartGameTimer();
}

void Gelateria::TickPlayClock() {
  if (!GameFinished && !CountDown(_currentTime, StartSeconds, TimerImage.get(), TimerText.get())) GameFinished = true;
}

// A catch is wrong once it names a flavour more often than the order does.
bool Gelateria::WrongCatch() const {
  for (size_t i = 0; i < PlayerRolls.size(); ++i) {
    const std::string& caught = PlayerRolls[i];
    // Counts this name up to and including the current catch. For an order of A and B, catching A,
    // A gives 2 against 1 and is wrong, while B, A stays within the order.
    const auto soFar = std::count(PlayerRolls.begin(), PlayerRolls.begin() + static_cast<std::ptrdiff_t>(i) + 1, caught);
    if (soFar > std::count(Rolls.begin(), Rolls.end(), caught)) return true;
  }
  return false;
}

// Equal sizes with no name in excess mean the same rolls in any order. The empty test keeps an
// order not yet set up from matching zero catches.
bool Gelateria::OrderMatched() const { return !Rolls.empty() && PlayerRolls.size() == Rolls.size() && !WrongCatch(); }

void Gelateria::Check() {
  // Tested before the time, so an order completed in the frame the clock runs out still wins.
  if (OrderMatched()) {
    EndMinigame(true);
    return;
  }
  const size_t caught = PlayerRolls.size();
  if ((caught == 1 || caught == 2) && WrongCatch()) {
    EndMinigame(false);
    return;
  }
  if (GameFinished) EndMinigame(false);
}

// The session can end without EndMinigame having run, so both are asked.
bool Gelateria::ended() const { return _ended || (Session && Session->ended()); }

void Gelateria::EndMinigame(bool win) {
  _startInitialTimer = false;
  if (_ended) return;
  // When the session refuses the end, neither screen is shown, but the clock has already been
  // stopped above.
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  _ended = true;
  SetShown(VictoryText, win);
  SetShown(LoseImage, !win);
}

}  // namespace ws
