/*
 * Switches the game's language, stores the choice in the settings file and keeps the mark of the
 * current language lit. While the panel is enabled it also listens for pages that failed to open
 * and shows a notice.
 */
#include "widgets/settings_panel.h"

#include "platform/base/localization.h"
#include "platform/objects/game_object.h"
#include "platform/save/key_file.h"

namespace ws {

void SettingsPanel::ChooseLanguage(const std::string& code) {
  Localization::Current().SetLanguage(code);
  // Saves the language the localization reports after the switch, not the code that was asked for.
  KeyFile(settingsPath).Save(kLanguageKey, Localization::Current().language());
  ShowMarks();
}

bool SettingsPanel::ApplySavedLanguage(const std::string& settingsPath) {
  const auto code = KeyFile(settingsPath).Load<std::string>(kLanguageKey);
  // A file edited by hand may name a language the game has no texts in: it is left alone.
  if (!code || !Localization::Current().HasLanguage(*code)) return false;
  Localization::Current().SetLanguage(*code);
  return true;
}

void SettingsPanel::OnEnable() {
  if (GameObject* notice = PageNotice.get()) notice->SetActive(false);
  // The handler captures this panel, so the subscription is held only until OnDisable resets it.
  pageNotOpened_ = Event<>::Subscription(GameManager::OnPageNotOpened, [this] {
    if (GameObject* notice = PageNotice.get()) notice->SetActive(true);
  });
  ShowMarks();
}

void SettingsPanel::OnDisable() { pageNotOpened_.Reset(); }

void SettingsPanel::ShowMarks() {
  const std::string& current = Localization::Current().language();
  for (auto& [code, mark] : LanguageMarks)
    if (GameObject* m = mark.get()) m->SetActive(code == current);
}

}  // namespace ws
