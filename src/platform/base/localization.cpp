/*
 * Turns text keys into texts of the current language, with kFallback as the second choice and the
 * key itself as the last. Lookups go through TableFor, which reads a language's file on first use
 * and keeps the table. SetLanguage and SetTablesFolder raise onLanguageChanged only after the new
 * state is in place, so a subscriber that calls Get sees the new texts.
 */
#include "platform/base/localization.h"

#include "platform/base/game_files.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/save/atomic_file.h"

namespace ws {

Localization::Localization(Engine&) : language_(LanguageFromEnvironment()), folder_(GameFilesFolder() / "lang") {}

// Needs a running engine, unlike DataFolder::Current(), which has a default without one.
Localization& Localization::Current() { return Engine::Current()->Get<Localization>(); }

std::string Localization::NormalizeLanguage(std::string_view s) {
  // Only a bare code can become a file name: "../x" or "en/../../y" mean English.
  size_t end = s.find_first_of("_-.@");
  // Without a separator the whole string is the code. "pt_BR.UTF-8" gives "pt", while "C" and
  // "POSIX" fail the length test and mean the fallback.
  std::string_view code = s.substr(0, end);
  if (code.size() < 2 || code.size() > 3) return kFallback;
  std::string out;
  for (char c : code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return kFallback;
    out += c;
  }
  return out;
}

std::string Localization::LanguageFromEnvironment() {
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string_view first(list);
    first = first.substr(0, first.find(':'));
    // Only the first entry of the list counts; when it is empty, as in ":de", the locale variables
    // decide.
    if (!first.empty()) return NormalizeLanguage(first);
  }
  // The first variable that is set and not empty decides, even if it means the fallback: LC_ALL=C
  // wins over LANG=de_DE.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return NormalizeLanguage(v);
  return kFallback;
}

void Localization::SetLanguage(std::string_view codeOrLocale) {
  std::string code = NormalizeLanguage(codeOrLocale);
  // Compared after normalizing, so a change from "de" to "de_AT" raises nothing.
  if (code == language_) return;
  language_ = std::move(code);
  onLanguageChanged.Raise();
}

bool Localization::HasLanguage(std::string_view codeOrLocale) const {
  // A missing, unreadable or empty table counts as not having the language; asking may load the
  // file.
  return !TableFor(NormalizeLanguage(codeOrLocale)).empty();
}

void Localization::SetTablesFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // The cached tables came from the old folder and must go before the event, or subscribers would
  // read old texts.
  tables_.clear();
  onLanguageChanged.Raise();
}

const Localization::Table& Localization::TableFor(const std::string& code) const {
  auto it = tables_.find(code);
  if (it != tables_.end()) return it->second;
  // The empty table is stored before the read, so a file that fails is tried and reported once,
  // not on every lookup.
  Table& table = tables_[code];
  std::filesystem::path file = folder_ / (code + ".json");
  std::string why;
  auto text = AtomicFile::Read(file, &why);
  if (!text) {
    // An empty `why` is taken as a missing file, which is worth an error only for the fallback
    // language.
    if (code == kFallback || !why.empty())
      Log::Error("The texts '{}' cannot be read{}", file.string(), why.empty() ? "" : ": " + why);
    return table;
  }
  auto parsed = ParseTable(*text, &why);
  if (!parsed) {
    Log::Error("The texts '{}' are not a string table ({})", file.string(), why);
    return table;
  }
  table = std::move(*parsed);
  return table;
}

std::optional<Localization::Table> Localization::ParseTable(std::string_view text, std::string* why) {
  std::string error;
  auto doc = json_read::Parse(text, &error);
  // Points into `doc`, which must stay alive until the table is filled.
  const nlohmann::json* texts = nullptr;
  if (doc && doc->is_object())
    if (auto t = doc->find("texts"); t != doc->end() && t->is_object()) texts = &*t;
  if (!texts) {
    if (why) *why = doc ? "no \"texts\" object" : error;
    return std::nullopt;
  }
  Table table;
  for (auto& [key, value] : texts->items())
    if (value.is_string()) table.emplace(key, value.get<std::string>());
  return table;
}

std::string Localization::Get(std::string_view key) const {
  const Table& current = TableFor(language_);
  if (auto it = current.find(key); it != current.end()) return it->second;
  if (language_ != kFallback) {
    const Table& english = TableFor(kFallback);
    if (auto it = english.find(key); it != english.end()) return it->second;
  }
  // insert tells whether the key is new, so a missing text is not logged again on each call.
  if (reportedMissing_.insert(std::string(key)).second) Log::Warning("No text for '{}'", key);
  return std::string(key);
}

std::string Localization::FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      size_t j = i + 1, n = 0;
      while (j < pattern.size() && j - i <= 3 && pattern[j] >= '0' && pattern[j] <= '9') n = n * 10 + static_cast<size_t>(pattern[j++] - '0');
      // Takes one to three digits that name an existing argument; "{}", "{x}" or "{7}" with two
      // arguments stay as written. Inserted text is not scanned again, so braces in an argument
      // are harmless.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
        out += args[n];
        i = j + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string Localization::Format(std::string_view key, const std::vector<TextArg>& args) const {
  std::vector<std::string> values;
  values.reserve(args.size());
  // Key arguments are looked up like the pattern itself, so both follow the current language.
  for (const TextArg& a : args) values.push_back(a.isKey ? Get(a.value) : a.value);
  return FillPlaceholders(Get(key), values);
}

bool Localization::Has(std::string_view key) const {
  return TableFor(language_).count(key) || TableFor(kFallback).count(key);
}

}  // namespace ws
