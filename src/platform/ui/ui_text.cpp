/*
 * Fills a label from a localization key and resolves it again after each language change.
 * Comparing text with the last resolved string tells a keyed label from one overwritten with a
 * literal.
 */
#include "platform/ui/ui_text.h"

#include "platform/base/localization.h"
#include "platform/objects/game_object.h"

namespace ws {

void Text::SetKey(std::string key, std::vector<TextArg> args) {
  if (key.empty()) {
    languageChanged_.Reset();
    key_.clear();
    args_.clear();
    resolved_.clear();
    text.clear();
    return;
  }
  // Setting the same key again over a literal fails the text test, so the keyed words come back.
  if (key == key_ && args == args_ && text == resolved_ && languageChanged_.active()) return;
  key_ = std::move(key);
  args_ = std::move(args);
  Resolve();
  if (!languageChanged_.active())
    languageChanged_ = Event<>::Subscription(gameObject()->engine().Get<Localization>().onLanguageChanged,
                                             [this] { OnLanguageChanged(); });
}

void Text::Resolve() { text = resolved_ = gameObject()->engine().Get<Localization>().Format(key_, args_); }

void Text::OnLanguageChanged() {
  if (key_.empty()) return;
  if (text != resolved_) {
    // A literal was written over the keyed text: it stays as it is.
    key_.clear();
    args_.clear();
    return;
  }
  Resolve();
}

}  // namespace ws
