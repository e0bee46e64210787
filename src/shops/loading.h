// Loading: the first scene's consent question and the start of the game.
//
// The answer lives in the preferences store under "npa": absent (-1) until the player answers,
// 0 after accept, 1 after decline. Until then the popup holds the time scale at 0.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

class Loading : public Component {
 public:
  static constexpr const char* kConsentKey = "npa";
  /// Seconds of game time after the scene starts before the question is asked.
  static constexpr float kCheckDelay = 1.0f;

  /// The consent popup (inactive) with its accept, decline and privacy controls.
  Ref<GameObject> GDPR_Popup;

  void Start() override;
  /// Shows the popup and freezes scaled time when the player has never answered.
  void CheckForGDPR();
  /// Controls of the popup.
  void OnUserClickAccept();
  void OnUserClickCancel();
  void OnUserClickPrivacyPolicy();
  /// Control of the first scene: loads build position 1 (the loading scene), single mode.
  void StartGame();

 private:
  void Answer(int value);
};

}  // namespace ws
