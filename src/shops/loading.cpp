/*
 * Asks for consent once, shortly after the scene starts, and stores the answer so that later
 * starts skip the question. Both answer buttons go through Answer, which closes the popup and sets
 * time running again.
 */
#include "shops/loading.h"

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/save/preferences.h"
#include "platform/services/build_settings.h"
#include "platform/services/services.h"
#include "platform/services/web_browser.h"

namespace ws {

void Loading::Start() {
  Invoke("CheckForGDPR", kCheckDelay, [this] { CheckForGDPR(); });
}

void Loading::CheckForGDPR() {
  if (Preferences::GetInt(kConsentKey, -1) != -1) return;
  if (GameObject* popup = GDPR_Popup.get()) popup->SetActive(true);
  Time::SetTimeScale(0);
}

void Loading::Answer(int value) {
  Preferences::SetInt(kConsentKey, value);
  if (GameObject* popup = GDPR_Popup.get()) popup->SetActive(false);
  Time::SetTimeScale(1);
}

void Loading::OnUserClickAccept() { Answer(0); }
void Loading::OnUserClickCancel() { Answer(1); }

void Loading::OnUserClickPrivacyPolicy() {
  // Opening the policy stores no answer and leaves time frozen, so the popup still waits for a
  // choice.
  Services::Current().webBrowser().OpenURL(BuildSettings::PrivacyUrl());
}

void Loading::StartGame() { gameObject()->engine().LoadSceneAsync(1, LoadSceneMode::Single); }

}  // namespace ws
