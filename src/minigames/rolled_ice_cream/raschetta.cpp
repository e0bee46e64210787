/*
 * Turns control presses into tweens of the scraper, with _canMoveHor as the lock that refuses a
 * new step while it is false. Step clears it and the tween's completion sets it again; MoveUp
 * clears it for the way up and back, and switches its own control off for the same time.
 */
#include "minigames/rolled_ice_cream/raschetta.h"

#include <algorithm>

#include "minigames/rolled_ice_cream/interface_sound.h"
#include "platform/input/input.h"
#include "platform/objects/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween_transform.h"

namespace ws {

void Raschetta::MoveRight() { Step(MoveX); }
void Raschetta::MoveLeft() { Step(-MoveX); }

void Raschetta::Step(float dx) {
  PlayInterfaceSound();
  if (!_canMoveHor) return;
  _canMoveHor = false;
  float x = transform()->position().x + dx;
  if (BoxCollider2D* machine = IceMachineCollider.get()) {
    const Bounds b = machine->bounds();
    // Holds the scraper's middle within the machine's width: from x 1.8 with MoveX 0.5 and a right
    // bound of 2, it stops at 2.
    x = std::clamp(x, b.min().x, b.max().x);
  }
  DOMoveX(transform(), x, kStepSeconds).SetEase(ease).OnComplete([this] { _canMoveHor = true; });
}

void Raschetta::MoveUp() {
  PlayInterfaceSound();
  if (TouchButton* button = touch.get()) button->SetInteractable(false);
  _canMoveHor = false;
  float y = transform()->position().y + MoveY;
  BoxCollider2D* machine = IceMachineCollider.get();
  BoxCollider2D* own = RaschettaCollider.get();
  if (machine) {
    const Bounds b = machine->bounds();
    // Half the scraper's height keeps its edges, not just its middle, inside the machine.
    const float half = own ? own->bounds().extents.y : 0;
    // A machine lower than the scraper leaves no room: the bottom bound wins.
    y = std::max(std::min(y, b.max().y - half), b.min().y + half);
  }
  DOMoveY(transform(), y, kScrapeSeconds).OnComplete([this] {
    DOMoveY(transform(), transform()->position().y - MoveY, kScrapeSeconds).OnComplete([this] {
      _canMoveHor = true;
      if (TouchButton* button = touch.get()) button->SetInteractable(true);
    });
  });
}

}  // namespace ws
