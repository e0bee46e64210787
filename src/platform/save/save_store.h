// The auto-save: one JSON file in the data folder holding a record of every component marked
// for saving (see saved_property.h) and the shown / hidden state of every object carrying
// SaveActiveState. Records are keyed by the object's scene path ("Main 1/Shops/Pizza"), then
// by the component's SaveName, so the many shops and decorations stay apart.
//
// - Restore: when a scene has loaded (its objects built and awakened, before any Start), the
//   store reads the records into that scene's components, then sets the saved shown / hidden
//   states. Objects kept alive across loads are restored once, with the scene they came from.
// - Save: RequestAutoSave() writes every marked component of every loaded scene at once,
//   before it returns. Records of objects that are not loaded are kept as they were.
// - The file is written atomically with the previous one kept as a backup; a damaged file is
//   set aside and the backup, else a new game, is used (atomic_file.h). A save that cannot be
//   read (permission, I/O) is left alone and saving stops for the run, so it is never replaced
//   by a new game. The write and the rename happen before a save returns; the flush to the
//   disk follows on a writer thread and is waited for at quit and pause.
// - A stored value of the wrong type or out of its range (the components declare ranges and
//   checks in DeclareSaved) is logged with its field, and the file as it was read is kept
//   beside the save once ("autosave.json.original-…").
// - A failed save is logged once per cause.
//
// The store is created with the first saveable component; a front end may create it earlier
// (SaveStore::Of(engine)) to set its options.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/event.h"
#include "platform/objects/engine.h"
#include "platform/save/saved_property.h"

namespace ws {

class SaveStore : public Subsystem {
 public:
  explicit SaveStore(Engine& engine);
  static SaveStore& Of(Engine& engine) { return engine.Get<SaveStore>(); }

  /// The auto-save of the current engine; false when there is no engine or the file could not
  /// be written (logged; the previous save stays in place).
  static bool RequestAutoSave();
  bool AutoSave();
  /// Runs by itself on every scene load.
  void Restore(Scene& scene);
  /// Forgets the file as read and which objects were restored: the next Restore reads the
  /// file again and fills every marked object of its scene and of the kept-alive set.
  void Reload();

  /// Save by itself after every component's OnApplicationQuit, and when the game is paused.
  bool saveOnQuit = true;
  bool saveOnPause = true;

  /// "autosave.json" in the engine's data folder unless set.
  std::filesystem::path filePath() const;
  void SetFilePath(std::filesystem::path path) { path_ = std::move(path); }

  /// Number of records in the store (loaded and written).
  size_t recordCount() const;

  /// Stops saving for this run, logging `reason` once; the files stay as they are.
  void StopSaving(std::string reason);
  bool saving() const { return stopped_.empty(); }
  /// Why progress was not saved this run: the reason saving stopped, or the cause of the first
  /// failed save; empty while every save was written.
  const std::string& problem() const { return stopped_.empty() ? firstFailure_ : stopped_; }

  /// The file's contents in a form safe to read: nullopt unless it is one of our saves;
  /// malformed records and properties are dropped. Used by the loader and its fuzz target.
  static std::optional<nlohmann::json> ParseDocument(std::string_view text);
  /// The text a save writes for `doc`: compact JSON, as the library would write it.
  static void AppendText(const nlohmann::json& doc, std::string& out);
  /// Reads one stored record (an array of [name, type, value]) into a component.
  static void ReadRecord(const nlohmann::json& record, Saveable& target, const SaveSchema::References* refs = nullptr,
                         SaveRepairs* repairs = nullptr, std::string_view where = {});

  void ObjectDestroyed(GameObject& object) override;

  // Saveable and SaveActiveState join and leave here.
  void Track(Saveable* s);
  void Untrack(Saveable* s);
  void Track(SaveActiveState* m);
  void Untrack(SaveActiveState* m);

  static constexpr const char* kFormat = "whistlestop-autosave";
  static constexpr int kVersion = 1;

 private:
  void EnsureLoaded();
  /// Logs a failure once per cause (errno) and remembers the first.
  void Failed(int cause, const std::string& message);
  void ReportFlushFailures();
  void FlushToDisk();
  std::string IdentityOf(const GameObject& object);
  GameObject* FindByIdentity(std::string_view identity);
  /// Every live object in the scenes with a saved component or SaveActiveState, once each, in
  /// the order they were made.
  template <class F>
  void ForEachMarkedObject(F&& f);

  Engine& engine_;
  std::filesystem::path path_;
  bool loaded_ = false;
  std::string asRead_;         // the file's text as loaded, kept beside it once if repaired
  bool originalKept_ = false;
  std::string stopped_;        // why saving stopped; empty while it runs
  std::string firstFailure_;
  std::unordered_set<int> reportedCauses_;
  bool failing_ = false;
  nlohmann::json records_ = nlohmann::json::object();  // identity -> kind -> [[name, type, value], …]
  nlohmann::json shown_ = nlohmann::json::object();    // identity -> bool
  // Identity of each marked object the store has seen, fixed when first seen so that a later
  // move (to the kept-alive set, to another parent) does not change its key.
  std::unordered_map<uint64_t, std::string> identities_;
  std::unordered_map<std::string, GameObject*> findIndex_;  // filled while restoring
  std::unordered_set<std::string> sharedPaths_;             // reported once each
  std::unordered_map<std::string, uint64_t> writtenIn_;     // identity -> the save that last wrote it
  uint64_t saveCount_ = 0;
  size_t lastSize_ = 0;  // of the text last written, to reserve the next
  // Cleared slots are removed at the next walk, so the order of making is kept.
  std::vector<Saveable*> saveables_;
  std::vector<SaveActiveState*> marks_;
  bool holes_ = false;
  SaveSchema::References refs_;
  Event<Scene&, LoadSceneMode>::Subscription onLoaded_;
  Event<>::Subscription onQuit_;
  Event<bool>::Subscription onPause_;
};

}  // namespace ws
