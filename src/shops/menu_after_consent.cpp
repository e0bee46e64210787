/*
 * Sets the menu's visibility from the stored answer at the start, then, while the menu is hidden,
 * watches the popup each frame.
 */
#include "shops/menu_after_consent.h"

#include "platform/objects/game_object.h"
#include "platform/save/preferences.h"
#include "shops/loading.h"

namespace ws {

void MenuAfterConsent::Start() {
  const bool answered = Preferences::GetInt(Loading::kConsentKey, -1) != -1;
  if (GameObject* menu = Menu.get()) menu->SetActive(answered);
}

void MenuAfterConsent::Update() {
  GameObject* menu = Menu.get();
  GameObject* popup = Popup.get();
  if (!menu || menu->activeSelf() || !popup) return;
  // A popup not yet opened looks the same as one already answered; _asked tells them apart.
  if (popup->activeSelf()) {
    _asked = true;
  } else if (_asked) {
    menu->SetActive(true);
  }
}

}  // namespace ws
