/*
 * Plays one visit to the settings as a small state machine, advanced by repeated calls to Act.
 * None decides on a visit and taps the button, Opening waits for the panel and flips one switch,
 * Flipped compares the saved value with the live one and taps Close. step_, waited_ and key_ carry
 * the visit from one call to the next.
 */
#include "autoplay/settings_player.h"

#include <fmt/format.h>

#include "autoplay/autoplay_bot.h"
#include "core/game_manager.h"
#include "platform/input/input.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/save/key_file.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace ws {
namespace {

GameObject* Shown(GameObject* panel, const char* child) {
  Transform* t = panel ? panel->transform()->Find("Panel") : nullptr;
  t = t ? t->Find(child) : nullptr;
  return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

bool Tap(GameObject* g) {
  RectTransform* rt = GetRectTransform(g);
  if (!rt) return false;
  Input::current().Tap(rt->worldRect().center());
  return true;
}

}  // namespace

bool SettingsPlayer::Act(bool idle, int trainsCompleted, GameObject* open, GameObject* panel, AutoplayReport& report) {
  switch (step_) {
    case Step::None: {
      // One draw per rise of the train count: visitedAfter_ is stored before the draw, so a
      // refusal also holds until another train completes.
      if (!idle || trainsCompleted <= visitedAfter_) return false;
      visitedAfter_ = trainsCompleted;
      if (random_.NextDouble() >= kVisitShare) return false;
      if (!open || !open->activeInHierarchy() || !Tap(open)) return false;
      step_ = Step::Opening;
      waited_ = 0;
      return true;
    }
    case Step::Opening: {
      // A shown Title proves that "Panel" exists, so the second Find needs no null check.
      GameObject* inner = Shown(panel, "Title") ? panel->transform()->Find("Panel")->gameObject() : nullptr;
      if (!inner || inner->transform()->localScale().x < 0.99f) {  // still growing in
        // Calls 1 to 8 without a ready panel return true and keep waiting; the 9th drops back to
        // None and returns false.
        if (++waited_ > 8) step_ = Step::None;  // the tap went elsewhere
        return step_ != Step::None;
      }
      key_ = random_.Next(2) == 0 ? "SFX" : "BGM";
      GameObject* flip = Shown(panel, key_ == "SFX" ? "SFXSwitch" : "BGMSwitch");
      if (!flip) {
        step_ = Step::None;
        return false;
      }
      Tap(flip);
      ++toggles_;
      step_ = Step::Flipped;
      return true;
    }
    case Step::Flipped: {
      // Reset first, so the visit ends here whether or not the check passes or Close is found.
      step_ = Step::None;
      const GameManager* game = GameManager::Instance;
      const bool shown = game && (key_ == "SFX" ? game->SFXOn : game->BGMOn);
      if (KeyFile(GameManager::kSettingsFile).Load<bool>(key_) != shown)
        report.invariant_violations.push_back(
            fmt::format("frame {}: the settings file does not hold the {} switch the bot set", engine_.time().frameCount, key_));
      if (GameObject* close = Shown(panel, "Close")) return Tap(close);
      return false;
    }
  }
  return false;
}

}  // namespace ws
