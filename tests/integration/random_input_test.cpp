// Seeded random input on the real scenes, through the engine's Input as the front end feeds it:
// touches that begin, move, end and are cancelled out of order, drags, pinches, mouse buttons
// and wheel, keys, focus loss, odd time steps and clock jumps. Every frame the game's
// invariants hold; afterwards the save it wrote loads without a repair.
// WS_RANDOM_EVENTS sets the events of each case (50,000 by default; scripts/soak runs more).
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/coin_town.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "customers/customer.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/save/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "scenes/station_scene.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "real_game.h"

namespace ws {
namespace {

// Must match the screen size that Start sets, because the random points are drawn from these
// bounds.
constexpr float kW = 1280, kH = 720;

// atol gives 0 for text that is no number, so an unset, empty, zero, negative or unreadable value
// falls back to 50000, while "200" gives 200.
size_t EventsPerCase() {
  const char* v = std::getenv("WS_RANDOM_EVENTS");
  return v && std::atol(v) > 0 ? static_cast<size_t>(std::atol(v)) : 50000;
}

// Each case plays one start scene. All choices come from a single generator seeded with the
// scene's name, so adding, removing or reordering one draw changes the whole sequence after it.
class RandomInputTest : public testing::RealGameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  RandomInputTest() : random_(std::hash<std::string>{}(GetParam())) {
    // Keeps only the first error line, which CheckInvariants then reports together with the event
    // number. The sink captures `this`, so the destructor has to remove it.
    errors_ = Log::AddSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error && firstError_.empty()) firstError_ = line;
    });
  }
  ~RandomInputTest() override { Log::RemoveSink(errors_); }

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
  // Gives 0 to n - 1, so n must be at least 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  // Somewhere worth touching: anywhere (a little off the screen too), or something the game
  // answers: a button, a wish bubble, a customer, a coin.
  Vector2 Target() {
    if (Chance(0.4f)) return {Uniform(-40, kW + 40), Uniform(-40, kH + 40)};
    // The list is rebuilt once the frame count moves on, so events fed between two frames share
    // one scan of the objects.
    if (targets_.empty() || engine->time().frameCount != targetsFrame_) {
      targetsFrame_ = engine->time().frameCount;
      targets_.clear();
      Camera* cam = Camera::main();
      auto onScreen = [&](Vector3 world) {
        if (!cam) return;
        const Vector3 p = cam->WorldToScreenPoint(world);
        targets_.push_back({p.x, p.y});
      };
      for (Button* b : engine->FindObjectsOfType<Button>()) {
        RectTransform* rt = GetRectTransform(b->gameObject());
        if (!rt) continue;
        const Vector2 c = rt->worldRect().center();
        Canvas* canvas = b->GetComponentInParent<Canvas>();
        // A button on a world-space canvas has its rect in world units and must go through the
        // camera; on a screen canvas the centre is already in pixels.
        if (canvas && !canvas->isScreenSpace()) onScreen({c.x, c.y, 0});
        else targets_.push_back(c);
      }
      for (auto& o : engine->objects())
        if (!o->destroyRequested() && o->activeInHierarchy() && (o->name == "Wishbar" || o->GetComponent<CoinTown>() || o->GetComponent<Customer>()))
          onScreen(o->transform()->position());
    }
    if (targets_.empty()) return {Uniform(0, kW), Uniform(0, kH)};
    return targets_[static_cast<size_t>(Pick(static_cast<int>(targets_.size())))] + Vector2{Uniform(-6, 6), Uniform(-6, 6)};
  }

  // Each threshold is cumulative, so a branch's chance is the gap to the one before it: r = 0.5
  // passes 0.40 and falls below 0.55, a touch end with a 15 percent chance. No record is kept of
  // which fingers, keys or buttons are down, so ends without a begin and repeated begins occur.
  void FeedOne(Input& in) {
    const int finger = Pick(5);
    const float r = Uniform(0, 1);
    if (r < 0.24f) {
      in.FeedTouchBegin(finger, Target());
    } else if (r < 0.40f) {
      in.FeedTouchMove(finger, Chance(0.7f) ? last_ + Vector2{Uniform(-60, 60), Uniform(-60, 60)} : Target());
    } else if (r < 0.55f) {
      in.FeedTouchEnd(finger, Chance(0.8f) ? last_ : Target());
    } else if (r < 0.58f) {
      in.FeedTouchCancel(finger);
    } else if (r < 0.67f) {
      // Yields codes 1 to Count - 1, leaving out 0 and Count itself.
      in.FeedKey(static_cast<KeyCode>(1 + Pick(static_cast<int>(KeyCode::Count) - 1)), Chance(0.5f));
    } else if (r < 0.74f) {
      in.FeedMousePosition(Target());
      in.FeedMouseButton(Pick(3), Chance(0.5f));
    } else if (r < 0.77f) {
      in.FeedMouseWheel({Uniform(-3, 3), Uniform(-6, 6)});
    } else if (r < 0.78f) {
      in.FeedReleaseAll();
    } else if (r < 0.79f) {
      in.FeedAxis(Chance(0.5f) ? "Horizontal" : "Vertical", Uniform(-2, 2));
    } else if (r < 0.85f) {
      // A pinch, or two fingers that land on the same point.
      const Vector2 c = Target();
      const float d = Chance(0.1f) ? 0 : Uniform(10, 600);
      // Fingers 5 and 6 lie outside the 0 to 4 of Pick(5), so the single-touch branches never move
      // or lift them. With d = 100 and e = 300 the fingers spread to three times their distance; d
      // = 0 tests a pinch that starts with no distance.
      in.FeedTouchBegin(5, c - Vector2{d / 2, 0});
      in.FeedTouchBegin(6, c + Vector2{d / 2, 0});
      const float e = Chance(0.1f) ? 0 : Uniform(0, 900);
      in.FeedTouchMove(5, c - Vector2{e / 2, 0});
      in.FeedTouchMove(6, c + Vector2{e / 2, 0});
      // Only one of the two is lifted; the other stays down into later events.
      in.FeedTouchEnd(Chance(0.5f) ? 5 : 6, c);
    } else {
      in.FeedFrameBreak();
    }
    last_ = Target();
  }

  // Three quarters of the frames are ordinary. The others include a step of zero and one of a
  // microsecond, which expose code that divides by the frame time.
  float OddStep() {
    const float r = Uniform(0, 1);
    if (r < 0.75f) return 1.0f / 60;
    if (r < 0.80f) return 0;
    if (r < 0.85f) return 1e-6f;
    if (r < 0.92f) return Uniform(0.02f, 0.2f);
    return Uniform(0.2f, 5.0f);  // a stall; the engine bounds what one frame may take
  }

  // `fail` records a failure and goes on, so one call can report several broken rules. The
  // managers are tested for null because not every scene need have them.
  void CheckInvariants(size_t event) {
    auto fail = [&](const std::string& what) { ADD_FAILURE() << what << " after event " << event << " of " << GetParam(); };
    ASSERT_NE(engine->GetActiveScene(), nullptr);
    if (TicketManager* t = TicketManager::Instance; t && t->CurrentTickets < 0) fail("tickets below zero");
    if (Salvadanaio* b = Salvadanaio::Instance; b && b->Guadagno < 0) fail("piggy bank below zero");
    if (StationManager* s = StationManager::Instance; s && s->NumOfCustomersOnScene < 0) fail("customer count below zero");
    if (GameManager* g = GameManager::Instance; g && (g->NumberOfShopsOccupied < 0 || g->NumberOfShopsOccupied > 2))
      fail("NumberOfShopsOccupied outside [0, 2]");
    int claimed = 0;
    for (ShopState* s : engine->FindObjectsOfType<ShopState>()) claimed += s->ShopCustomer ? 1 : 0;
    if (claimed > 1) fail("more than one shop claimed");
    std::set<int32_t> kinds;
    for (Customer* c : engine->FindObjectsOfType<Customer>())
      if (!kinds.insert(c->ID).second) fail("a customer kind twice on the station");
    // The finite check is needed beside the comparison, since NaN <= 0 is false and would slip
    // through.
    if (Camera* cam = Camera::main()) {
      const Vector3 p = cam->transform()->position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(cam->orthographicSize) || cam->orthographicSize <= 0)
        fail("the camera left the finite world");
    }
    if (!firstError_.empty()) fail("an error was logged: " + firstError_);
  }

  std::mt19937 random_;
  std::vector<Vector2> targets_;
  // A frame number that no run reaches, so the first use of the list counts as out of date.
  uint64_t targetsFrame_ = ~0ull;
  Vector2 last_{kW / 2, kH / 2};
  int errors_ = 0;
  std::string firstError_;
};

TEST_P(RandomInputTest, NoSequenceOfInputBreaksTheGameOrItsSave) {
  Start(GetParam());
  Input& in = Input::current();
  in.SetMousePresent(true);
  const size_t events = EventsPerCase();
  for (size_t e = 0; e < events; ++e) {
    FeedOne(in);
    // About three events share a frame on average (1 / 0.35), and the limit on pending events
    // keeps an unlucky streak from growing the queue.
    if (Chance(0.35f) || in.pendingEvents() > 12) {
      // The jump ranges from about 2.3 days back to 23 days ahead.
      if (Chance(0.002f)) clock->AdvanceSeconds(Uniform(-2e5f, 2e6f));  // the device's clock jumps
      StepFrames(1, OddStep());
      CheckInvariants(e);
      // Stops at the first broken frame; otherwise the same failure could repeat for thousands of
      // events. It also catches an ASSERT in CheckInvariants, which returns only from that method.
      if (HasFailure()) return;
    }
  }
  StepFrames(3);
  CheckInvariants(events);

  // What the game saved after all that is a save it can play on as it is.
  log.lines.clear();
  // The log was cleared just before, so only messages from this load count. Both cases restart in
  // the station scene, and Restart sets a new clock to its fixed time, so saved times may lie in
  // the future.
  Restart(scenes::kStationScene);
  StepFrames(2);
  EXPECT_FALSE(log.Contains("Saved field")) << log.lines.front();
  EXPECT_FALSE(log.Contains("damaged"));
}

INSTANTIATE_TEST_SUITE_P(StartScenes, RandomInputTest, ::testing::Values(scenes::kConsentScene, scenes::kStationScene),
                         [](const auto& tc) {
                           // Test names may hold only letters, digits and underscores, so "Main 1"
                           // becomes "Main_1". The cast is needed because isalnum is undefined for
                           // negative char values.
                           std::string n = tc.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace ws
