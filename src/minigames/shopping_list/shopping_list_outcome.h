// ShoppingListOutcome: how the market's visit ends, since the shopping-list search reports no
// result of its own. Both wanted items found before the time is up: the victory screen, once
// the second one has flown to the collection point and grown. Otherwise: the lose screen, once
// the time is up and the reveal of the missing items has ended (an item tapped during the
// reveal still flies, but does not win). It decides once. The scene's session runs from the
// moment the countdown starts.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Clicker;
class GameObject;
class MinigameSession;

class ShoppingListOutcome : public Component {
 public:
  Ref<Clicker> Search;
  /// The scene's session: it begins with the countdown; the result screens end it.
  Ref<MinigameSession> Session;
  /// The scene's result screens (UIVictory, MinigameLoseUI), hidden until the end.
  Ref<GameObject> VictoryScreen;
  Ref<GameObject> LoseScreen;

  /// Decided: the list was completed in time (shown, or about to be shown).
  bool won() const { return _won; }
  /// A result screen is showing.
  bool ended() const { return _ended; }

  /// After every Update of the frame, so a tap and the end of the countdown in the same frame
  /// are seen in the order the search saw them.
  void LateUpdate() override;

 private:
  void Show(GameObject* screen);
  bool _sawList = false;
  bool _begun = false;
  bool _won = false;
  bool _ended = false;
};

}  // namespace ws
