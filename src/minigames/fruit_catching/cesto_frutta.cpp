/*
 * Runs a survival countdown around a steered basket. Two repeating calls, begun in Start whether
 * or not StartTimer is set, drop copies of the templates, and each copy gets callbacks into this
 * controller. A failure reported by a callback only raises flags; Update, idle until StartTimer is
 * set, steers, counts down and turns the flags or an empty clock into EndMinigame. Templates and
 * spawn points must be in place before the first spawn, or that spawn is skipped.
 */
#include "minigames/fruit_catching/cesto_frutta.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "minigames/minigame_session.h"
#include "minigames/fruit_catching/bomba_frutta.h"
#include "minigames/fruit_catching/frutta.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

namespace {
// Rounding up keeps "1" on show through the last second: 24.2 reads 25 and 0.3 reads 1.
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(s))); }
// Two spawn points closer than this are one point.
constexpr float kSamePointSqr = 9.9999994e-11f;
bool SamePoint(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kSamePointSqr; }
}  // namespace

CestoFrutta::CestoFrutta() : _animFruttaHash(Animator::StringToHash("Frutta")) {}

void CestoFrutta::SetTemplates(std::vector<Template*> frutta, Template* bomba) {
  _frutta = std::move(frutta);
  _bomba = bomba;
}

void CestoFrutta::Awake() {
  if (Instance && Instance != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  _currentTime = StartSeconds;
  if (Text* text = TimerText.get()) text->text = Seconds(StartSeconds);
}

void CestoFrutta::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the live
  // controller's pointer.
  if (Instance == this) Instance = nullptr;
}

void CestoFrutta::Start() {
  InvokeRepeating("SpawnFrutta", kFirstFruitSeconds, kFruitEverySeconds, [this] { SpawnFrutta(); });
  InvokeRepeating("SpawnBombaFrutta", kFirstBombSeconds, kBombEverySeconds, [this] { SpawnBombaFrutta(); });
}

void CestoFrutta::Update() {
  if (!StartTimer) return;
  const float dt = Time::deltaTime();
  // Both buttons held cancel out, also against a limit.
  const float steer = (_moveRight ? 1.f : 0.f) - (_moveLeft ? 1.f : 0.f);
  if (steer != 0) {
    Vector3 p = transform()->localPosition();
    // The inner max keeps the range valid for std::clamp if MaxX is below MinX; the basket then
    // stays at MinX.
    p.x = std::clamp(p.x + steer * kBasketSpeed * dt, MinX, std::max(MinX, MaxX));
    transform()->SetLocalPosition(p);
  }
  bool won = false;
  if (_currentTime > 0) {
    _currentTime -= dt;
    if (Image* timer = TimerImage.get()) timer->fillAmount = StartSeconds > 0 ? _currentTime / StartSeconds : 0;
    if (Text* text = TimerText.get()) text->text = Seconds(_currentTime);
  } else {
    // Reached on the frame after the clock ran down to 0, since the frame that empties it still
    // takes the branch above.
    _stopTimeCounter = true;
    EndMinigame(true);
    won = true;
  }
  _currentTime = std::clamp(_currentTime, 0.f, std::max(StartSeconds, 0.f));
  if (GameFinished && !won) EndMinigame(false);
}

void CestoFrutta::EndMinigame(bool win) {
  StartTimer = false;
  if (_ended) return;
  // A session that refuses the end leaves _ended false and shows no screen, though the clock has
  // already stopped.
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  _ended = true;
  if (GameObject* screen = (win ? VictoryText : LoseImage).get()) screen->SetActive(true);
}

bool CestoFrutta::NextSpawnPoint(Vector3& at, Transform*& parent) {
  // An empty reference counts as the origin here; the front one is checked again before use.
  auto point = [](const Ref<GameObject>& g) { return g ? g->transform()->position() : Vector3{}; };
  if (SpawnPositions.empty()) return false;
  // The cap on tries keeps this loop finite when every point equals the last one.
  for (int i = 0; i < kMaxReshuffles && SamePoint(point(SpawnPositions.front()), _lastSpawnPosition); ++i)
    TestShuffle::Shuffle(SpawnPositions);
  // Unlucky shuffles, or content with a single point: take the first point that differs.
  if (SamePoint(point(SpawnPositions.front()), _lastSpawnPosition)) {
    auto other = std::find_if(SpawnPositions.begin(), SpawnPositions.end(),
                              [&](const Ref<GameObject>& g) { return g && !SamePoint(point(g), _lastSpawnPosition); });
    if (other != SpawnPositions.end()) std::iter_swap(SpawnPositions.begin(), other);
  }
  const GameObject* first = SpawnPositions.front().get();
  if (!first) return false;
  at = first->transform()->position();
  parent = first->transform()->parent();
  if (!parent) parent = transform()->parent();
  // Fruit and bombs share this memory, so a bomb avoids the point the last fruit came from. It
  // starts at the origin, so a point there is passed over at the first spawn if another exists.
  _lastSpawnPosition = at;
  return true;
}

GameObject* CestoFrutta::Spawn(Template& t) {
  Vector3 at;
  Transform* parent = nullptr;
  if (!NextSpawnPoint(at, parent)) return nullptr;
  return gameObject()->engine().Instantiate(t, at, parent);
}

void CestoFrutta::SpawnFrutta() {
  if (_stopTimeCounter && GameFinished) return;
  if (_frutta.empty()) return;
  // Shuffling and taking the front picks a random kind; the order given to SetTemplates is not
  // kept.
  TestShuffle::Shuffle(_frutta);
  GameObject* copy = _frutta.front() ? Spawn(*_frutta.front()) : nullptr;
  Frutta* fruit = copy ? copy->GetComponentInChildren<Frutta>() : nullptr;
  if (!fruit) return;
  // The callbacks hold a Ref and test it, because a copy still falling may call back when the
  // basket is gone.
  Ref<CestoFrutta> self(this);
  fruit->Init([self](Frutta& f) { if (self) self->KillFrutta(f); },
              [self](Frutta& f) { if (self) self->HandleLife(f); });
}

void CestoFrutta::SpawnBombaFrutta() {
  if (_stopTimeCounter && GameFinished) return;
  GameObject* copy = _bomba ? Spawn(*_bomba) : nullptr;
  BombaFrutta* bomb = copy ? copy->GetComponentInChildren<BombaFrutta>() : nullptr;
  if (!bomb) return;
  Ref<CestoFrutta> self(this);
  bomb->Init([self](BombaFrutta& b) { if (self) self->KillBomba(b); });
}

void CestoFrutta::KillFrutta(Frutta&) {
  // After a failure, fruit that still lands in the basket gives no sound, stars or bounce.
  if (GameFinished) return;
  if (ParticleSystem* particle = PickupParticle.get()) particle->Play();
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && AudioFeedback) AudioFeedback->Play();
  if (Animator* animator = CestoAnimator.get()) animator->SetTrigger(_animFruttaHash);
}

void CestoFrutta::KillBomba(BombaFrutta&) {
  if (Animator* animator = CestoAnimator.get()) animator->SetTrigger(_animFruttaHash);
  // The screen comes from Update, which sees this flag once StartTimer is set; a bomb caught
  // during the intro therefore counts when the clock starts.
  GameFinished = true;
  _stopTimeCounter = true;
}

void CestoFrutta::HandleLife(Frutta&) {
  GameFinished = true;
  _stopTimeCounter = true;
}

}  // namespace ws
