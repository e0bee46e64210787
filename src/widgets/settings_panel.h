// SettingsPanel: the settings panel's own controls beside the two sound switches: the language
// choice, saved under "Language" in the settings file and shown at once in every keyed text,
// and the notice shown when the maker's pages cannot be opened (no browser on this machine).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

class SettingsPanel : public Component {
 public:
  static constexpr const char* kLanguageKey = "Language";

  /// Per language code, the mark shown beside the language in use.
  std::vector<std::pair<std::string, Ref<GameObject>>> LanguageMarks;
  /// Shown when a page could not be opened; hidden each time the panel opens.
  Ref<GameObject> PageNotice;
  std::string settingsPath = GameManager::kSettingsFile;

  /// Bound to a language's button.
  void ChooseLanguage(const std::string& code);
  /// The language saved by an earlier choice, applied to the current engine's texts; false
  /// when none was saved.
  static bool ApplySavedLanguage(const std::string& settingsPath = GameManager::kSettingsFile);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowMarks();
  Event<>::Subscription pageNotOpened_;
};

}  // namespace ws
