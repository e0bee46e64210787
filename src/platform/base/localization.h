// Localized texts: one string table per language in data/lang/<code>.json
// ({"language": "English", "texts": {"key": "text", …}}). The current language comes from the
// environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) or the front end's --lang; a text missing
// in it falls back to English, then to its key. Texts are resolved when they are asked for, so
// a language change reaches every text asked for afterwards; keyed interface texts (Text::SetKey)
// answer the language-changed event and show the new language at once.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/text_arg.h"
#include "platform/objects/engine.h"

namespace ws {

class Localization : public Subsystem {
 public:
  explicit Localization(Engine&);
  /// The current engine's texts.
  static Localization& Current();

  const std::string& language() const { return language_; }
  /// A language code ("it") or a locale name ("it_IT.UTF-8"); anything else means English.
  /// Raises onLanguageChanged when the language is another one.
  void SetLanguage(std::string_view codeOrLocale);
  /// The text of `key` in the current language, else in English, else the key itself.
  std::string Get(std::string_view key) const;
  /// The same with {0}, {1}, … replaced by `args` (key arguments resolved in the same
  /// language); a placeholder without an argument stays as written.
  std::string Format(std::string_view key, const std::vector<TextArg>& args) const;
  bool Has(std::string_view key) const;
  /// Whether there is a table of texts for the language (a code or locale name).
  bool HasLanguage(std::string_view codeOrLocale) const;

  /// Raised after the language (or the tables folder) changed.
  Event<> onLanguageChanged;

  /// data/lang unless set (tests).
  void SetTablesFolder(std::filesystem::path folder);

  /// "it" from "it_IT.UTF-8", "pt" from "pt-BR"; "en" for "C", "POSIX", empty or odd values.
  static std::string NormalizeLanguage(std::string_view codeOrLocale);
  /// The language the environment asks for, normalised.
  static std::string LanguageFromEnvironment();
  /// `pattern` with {0}, {1}, … replaced by `args`.
  static std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

  static constexpr const char* kFallback = "en";

  using Table = std::map<std::string, std::string, std::less<>>;
  /// The texts of a language file's text; nullopt, with `why`, unless it is an object with a
  /// "texts" object. Entries that are not texts are skipped.
  static std::optional<Table> ParseTable(std::string_view text, std::string* why = nullptr);

 private:
  const Table& TableFor(const std::string& code) const;

  std::string language_;
  std::filesystem::path folder_;
  mutable std::map<std::string, Table> tables_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

/// A text of a string table, resolved in the current language each time it is read.
struct LocalizedString {
  std::string key;
  std::string GetLocalizedString() const { return Localization::Current().Get(key); }
};

}  // namespace ws
