/*
 * Keeps the state of marked scene objects as JSON and moves it between the scenes and the save
 * file. The first Restore or AutoSave reads the file through EnsureLoaded; Restore then fills a
 * loaded scene's objects from the records, and AutoSave updates the records from live objects and
 * writes the whole document. Records of objects that are not loaded stay in memory and are written
 * again, so saving in one scene keeps the progress of the others. An object's identity is its path
 * when first restored or saved, and both directions use it as the key.
 */
#include "platform/save/save_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "platform/base/data_folder.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/save/atomic_file.h"

namespace ws {

using nlohmann::json;

namespace {

bool Scalar(const json& v) { return v.is_primitive(); }

// Only the shapes our records can have survive, so nothing read from disk can be deeper than a
// property's flat array when it is written back.
bool UsableProperty(const json& p) {
  // A property is two strings and a value: ["a", "b", [1, 2]] passes, while ["a", "b", [[1]]] is
  // dropped because its array is not flat.
  if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !p[1].is_string()) return false;
  const json& v = p[2];
  if (Scalar(v)) return true;
  if (!v.is_array()) return false;
  for (const json& e : v)
    if (!Scalar(e)) return false;
  return true;
}

// JSON text as dump(-1) writes it, faster for a save's plain ASCII names: only a string that
// needs escaping or holds other bytes goes through the library (which replaces invalid UTF-8).
void WriteString(const std::string& s, std::string& out) {
  // Nothing has been appended when the scan stops, so the library can write the whole string. A
  // name like "Decoration#2" takes the quick way.
  for (unsigned char c : s)
    if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
      out += json(s).dump(-1, ' ', false, json::error_handler_t::replace);
      return;
    }
  out += '"';
  out += s;
  out += '"';
}

void WriteCompact(const json& v, std::string& out) {
  // Large enough for each number written here: a 64-bit integer needs at most 20 characters and
  // the shortest form of a double at most 24, so the result of to_chars is not checked.
  char buf[32];
  switch (v.type()) {
    case json::value_t::object: {
      out += '{';
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it != v.begin()) out += ',';
        WriteString(it.key(), out);
        out += ':';
        WriteCompact(it.value(), out);
      }
      out += '}';
      return;
    }
    case json::value_t::array: {
      out += '[';
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it != v.begin()) out += ',';
        WriteCompact(*it, out);
      }
      out += ']';
      return;
    }
    case json::value_t::string: return WriteString(v.get_ref<const std::string&>(), out);
    case json::value_t::number_integer:
      out.append(buf, std::to_chars(buf, buf + sizeof buf, v.get<int64_t>()).ptr);
      return;
    // Kept apart from the signed case so that values above the int64_t maximum do not turn
    // negative.
    case json::value_t::number_unsigned:
      out.append(buf, std::to_chars(buf, buf + sizeof buf, v.get<uint64_t>()).ptr);
      return;
    case json::value_t::number_float: {
      const double d = v.get<double>();
      // JSON has no NaN or infinity; null is what the library's own dump writes for them too.
      if (!std::isfinite(d)) {
        out += "null";
        return;
      }
      // The shortest text that reads back as the same double.
      out.append(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
      return;
    }
    case json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
    case json::value_t::null: out += "null"; return;
    default: out += v.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

// The kind key of the n-th component of one kind on an object: "Decoration", "Decoration#2".
std::string KindKey(std::string_view kind, int n) {
  std::string k(kind);
  if (n > 1) {
    k += '#';
    k += std::to_string(n);
  }
  return k;
}

// Calls f with each live saveable component and its kind key. The key's number comes from the
// order of the components: of two with the kind "Decoration", the first gets "Decoration" and the
// second "Decoration#2", so changing their order changes which record each one reads. Components
// on their way out are neither visited nor counted.
template <class F>
void ForEachSaveable(const GameObject& o, F&& f) {
  const auto& comps = o.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (comps[i]->destroyRequested_) continue;  // a duplicate singleton on its way out
    auto* s = dynamic_cast<Saveable*>(comps[i].get());
    if (!s) continue;
    std::string_view kind = s->SaveName();
    int n = 1;
    for (size_t j = 0; j < i; ++j)
      if (auto* before = dynamic_cast<Saveable*>(comps[j].get()); before && !comps[j]->destroyRequested_ && before->SaveName() == kind) ++n;
    f(*s, KindKey(kind, n));
  }
}

}  // namespace

SaveStore::SaveStore(Engine& engine) : engine_(engine) {
  onLoaded_ = {engine.sceneLoaded, [this](Scene& s, LoadSceneMode) { Restore(s); }};
  // The flush runs even when saveOnQuit is off, since an earlier save may still be waiting for the
  // disk.
  onQuit_ = {engine.quitting, [this] {
               if (saveOnQuit) AutoSave();
               FlushToDisk();
             }};
  onPause_ = {engine.pausing, [this](bool paused) {
                // The event also comes with false, when there is nothing to save.
                if (!paused || !saveOnPause) return;
                AutoSave();
                FlushToDisk();  // a paused game may be closed without a word
              }};
  // These let a schema store a reference to another object as its identity and find that object
  // again.
  refs_.identify = [this](const GameObject& o) { return IdentityOf(o); };
  refs_.find = [this](std::string_view id) { return FindByIdentity(id); };
}

// Lets code that has no store at hand ask for a save; false when there is no current engine.
bool SaveStore::RequestAutoSave() {
  Engine* e = Engine::Current();
  if (!e) return false;
  return e->Get<SaveStore>().AutoSave();
}

std::filesystem::path SaveStore::filePath() const {
  return path_.empty() ? engine_.Get<DataFolder>().path() / "autosave.json" : path_;
}

// Counts component records, not objects: an object with two saved kinds adds 2.
size_t SaveStore::recordCount() const {
  size_t n = 0;
  for (auto& [id, kinds] : records_.items()) n += kinds.size();
  return n;
}

// Separates a bad document from bad entries. A wrong format, or "records" or "shown" that is not
// an object, refuses the whole text, and Load then treats the file as damaged; a malformed entry
// inside is dropped alone and the rest is kept.
std::optional<json> SaveStore::ParseDocument(std::string_view text) {
  auto parsed = json_read::Parse(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  json& doc = *parsed;
  auto format = doc.find("format");
  if (format == doc.end() || *format != kFormat) return std::nullopt;
  // Both members exist from the start, so a document lacking either still gives EnsureLoaded an
  // object to take.
  json out = {{"records", json::object()}, {"shown", json::object()}};
  if (auto r = doc.find("records"); r != doc.end()) {
    if (!r->is_object()) return std::nullopt;
    // Pruned in place: most of a save is well formed, and copying it costs more than the check.
    auto& identities = r->get_ref<json::object_t&>();
    for (auto id = identities.begin(); id != identities.end();) {
      if (!id->second.is_object()) {
        // erase returns the following entry, so the loop steps forward itself only past entries it
        // keeps.
        id = identities.erase(id);
        continue;
      }
      auto& kinds = id->second.get_ref<json::object_t&>();
      for (auto k = kinds.begin(); k != kinds.end();) {
        if (!k->second.is_array()) {
          k = kinds.erase(k);
          continue;
        }
        std::erase_if(k->second.get_ref<json::array_t&>(), [](const json& p) { return !UsableProperty(p); });
        ++k;
      }
      ++id;
    }
    out["records"] = std::move(*r);
  }
  if (auto sh = doc.find("shown"); sh != doc.end()) {
    if (!sh->is_object()) return std::nullopt;
    auto& marks = sh->get_ref<json::object_t&>();
    // Restore reads these marks with get<bool>, which would throw on another type.
    for (auto m = marks.begin(); m != marks.end();) m = m->second.is_boolean() ? std::next(m) : marks.erase(m);
    out["shown"] = std::move(*sh);
  }
  return out;
}

void SaveStore::ReadRecord(const json& record, Saveable& target, const SaveSchema::References* refs,
                           SaveRepairs* repairs, std::string_view where) {
  // The same DeclareSaved serves loading and saving; the kind of schema passed in decides which
  // way the values go.
  SaveSchema reader = SaveSchema::Reader(record, refs, repairs, where);
  target.DeclareSaved(reader);
}

void SaveStore::StopSaving(std::string reason) {
  // The first reason stands. From then on AutoSave returns false before it reaches the file.
  if (!stopped_.empty()) return;
  stopped_ = std::move(reason);
  Log::Error("Progress is not saved in this run: {}", stopped_);
}

// The cause is an errno, and each one is logged once: a disk that stays full over a hundred saves
// gives one line, while a later permission error still gets its own.
void SaveStore::Failed(int cause, const std::string& message) {
  failing_ = true;
  if (firstFailure_.empty()) firstFailure_ = message;
  if (reportedCauses_.insert(cause).second)
    Log::Error("Could not save the game: {}; the previous file is kept (later failures for this reason are not logged)",
               message);
}

void SaveStore::ReportFlushFailures() {
  for (auto& [cause, message] : AtomicFile::TakeFlushFailures()) Failed(cause, message);
}

void SaveStore::FlushToDisk() {
  // Waiting first means the failures of the pending flushes are already in the list when it is
  // taken.
  AtomicFile::Flush();
  ReportFlushFailures();
}

void SaveStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before the read, so an unsuccessful load is not repeated at each save; Reload clears it.
  loaded_ = true;
  std::filesystem::path path = filePath();
  std::error_code ec;
  // Asked before Load, which may rename a damaged file away. Afterwards a first start could not be
  // told from a save that was lost.
  bool anyFile = std::filesystem::exists(path, ec) || std::filesystem::exists(AtomicFile::BackupPath(path), ec);
  auto source = AtomicFile::Load(path, "save", [&](std::string_view text) {
    auto doc = ParseDocument(text);
    if (!doc) return false;
    records_ = std::move((*doc)["records"]);
    shown_ = std::move((*doc)["shown"]);
    // The text is kept unchanged for Restore, which stores a copy of it if values had to be
    // repaired.
    asRead_ = text;
    return true;
  });
  if (source == AtomicFile::Source::Unreadable)
    StopSaving("the save cannot be read, so it is neither used nor replaced; the game starts from the beginning");
  else if (source == AtomicFile::Source::Nothing && anyFile)
    Log::Error("No usable save was found; starting a new game");
}

// The slot is the component's index in the list, so Untrack finds it without a search.
void SaveStore::Track(Saveable* s) {
  s->slot_ = static_cast<int>(saveables_.size());
  saveables_.push_back(s);
}
void SaveStore::Untrack(Saveable* s) {
  if (s->slot_ < 0) return;
  // The entry is emptied rather than erased, because erasing would shift the later components and
  // make their slots wrong. ForEachMarkedObject closes the gaps.
  saveables_[static_cast<size_t>(s->slot_)] = nullptr;
  s->slot_ = -1;
  holes_ = true;
}
void SaveStore::Track(SaveActiveState* m) {
  m->slot_ = static_cast<int>(marks_.size());
  marks_.push_back(m);
}
void SaveStore::Untrack(SaveActiveState* m) {
  if (m->slot_ < 0) return;
  marks_[static_cast<size_t>(m->slot_)] = nullptr;
  m->slot_ = -1;
  holes_ = true;
}

template <class F>
void SaveStore::ForEachMarkedObject(F&& f) {
  // Closes the gaps left by Untrack and renumbers the rest: in [A, null, B], B moves from slot 2
  // to slot 1.
  if (holes_) {
    holes_ = false;
    std::erase(saveables_, nullptr);
    std::erase(marks_, nullptr);
    for (size_t i = 0; i < saveables_.size(); ++i) saveables_[i]->slot_ = static_cast<int>(i);
    for (size_t i = 0; i < marks_.size(); ++i) marks_[i]->slot_ = static_cast<int>(i);
  }
  // Each object once, in the order of its first marked component: sorted by object to drop
  // repeats (no set to fill: this runs on every save).
  std::vector<std::pair<GameObject*, size_t>> seen;
  seen.reserve(saveables_.size() + marks_.size());
  auto consider = [&](const Component* c) {
    GameObject* o = c ? c->gameObject() : nullptr;
    if (!o || o->isPrototype() || o->destroyRequested() || c->destroyRequested_) return;
    // Skips only repeats that follow each other; the sort below finds the others. The second
    // number remembers when the object was seen.
    if (seen.empty() || seen.back().first != o) seen.emplace_back(o, seen.size());
  };
  for (Saveable* s : saveables_) consider(dynamic_cast<const Component*>(s));
  for (SaveActiveState* m : marks_) consider(m);
  // Objects seen as A, B, A give (A,0), (B,1), (A,2). Sorting brings the two A entries together
  // with the earlier one first, unique keeps (A,0), and the last sort by number restores the order
  // A, B.
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first == b.first; }), seen.end());
  std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // Collected first: the hooks run by f (showing an object) may make or remove components.
  std::vector<Ref<GameObject>> objects;
  objects.reserve(seen.size());
  for (auto& [o, order] : seen) objects.emplace_back(o);
  for (auto& ref : objects)
    if (GameObject* o = ref.get()) f(*o);
}

// A recorded identity wins over the current path, so an object moved since it was restored or
// first saved keeps its key. An object not yet recorded is named by its present path without being
// recorded.
std::string SaveStore::IdentityOf(const GameObject& o) {
  auto it = identities_.find(o.GetInstanceID());
  if (it != identities_.end()) return it->second;
  return o.ScenePath();
}

GameObject* SaveStore::FindByIdentity(std::string_view identity) {
  // Built on the first lookup and reused for the following ones, so restoring many references does
  // not search all objects each time.
  if (findIndex_.empty()) {
    for (auto& o : engine_.objects()) {
      if (o->destroyRequested()) continue;
      findIndex_.try_emplace(IdentityOf(*o), o.get());  // the first of a shared path, like Find
    }
  }
  auto it = findIndex_.find(std::string(identity));
  return it == findIndex_.end() ? nullptr : it->second;
}

void SaveStore::Restore(Scene& scene) {
  EnsureLoaded();
  Scene* keepAlive = engine_.keepAliveScene();
  std::vector<GameObject*> showHide;
  SaveRepairs repairs;
  ForEachMarkedObject([&](GameObject& o) {
    // Objects of other loaded scenes are left alone. Kept-alive ones are let through because they
    // may have been made along with this scene.
    if (o.scene() != &scene && o.scene() != keepAlive) return;
    // Kept alive and restored with an earlier scene: its fields have moved on since.
    if (!identities_.emplace(o.GetInstanceID(), o.ScenePath()).second) return;
    // The path was recorded before this object's own fields are read, since restoring its parent
    // could change it.
    const std::string& identity = identities_[o.GetInstanceID()];
    auto rec = records_.find(identity);
    if (rec != records_.end()) {
      ForEachSaveable(o, [&](Saveable& s, const std::string& kind) {
        if (auto k = rec->find(kind); k != rec->end())
          ReadRecord(*k, s, &refs_, &repairs, fmt::format("{} '{}'", kind, identity));
      });
    }
    // Only noted here; showing or hiding waits until the fields of all objects have been read.
    if (o.GetComponent<SaveActiveState>()) showHide.push_back(&o);
  });
  // The index holds bare pointers and the paths of this moment, so it must not outlive the
  // restore.
  findIndex_.clear();
  // The next save writes the repaired values over the file, so the text as it was read is copied
  // aside first. This is tried once per load, and the text is released afterwards whether or not
  // the copy worked.
  if (repairs.count() > 0 && !originalKept_ && !asRead_.empty()) {
    originalKept_ = true;
    std::filesystem::path kept = AtomicFile::KeepCopy(filePath(), asRead_, "original");
    if (!kept.empty()) Log::Warning("The save as it was read is kept in '{}'", kept.string());
    asRead_.clear();
    asRead_.shrink_to_fit();
  }
  // After every field is in place, so the hooks of an object shown here see restored values.
  std::vector<Ref<GameObject>> pending(showHide.begin(), showHide.end());
  // Showing an object can run hooks that destroy another one in the list, hence the references and
  // the null check.
  for (auto& ref : pending) {
    GameObject* o = ref.get();
    if (!o) continue;
    // An object without a stored mark keeps the state its scene gave it.
    auto s = shown_.find(identities_[o->GetInstanceID()]);
    if (s != shown_.end()) o->SetActive(s->get<bool>());
  }
}

// Forgets what was read, so the next Restore or AutoSave loads the file again. Clearing the
// identities matters too: Restore skips an object that already has one.
void SaveStore::Reload() {
  loaded_ = false;
  originalKept_ = false;
  asRead_.clear();
  records_ = json::object();
  shown_ = json::object();
  identities_.clear();
}

bool SaveStore::AutoSave() {
  // Needed before the first write, or the records of scenes not visited in this run would be
  // missing from the new file.
  EnsureLoaded();
  if (!stopped_.empty()) return false;
  ++saveCount_;
  ForEachMarkedObject([&](GameObject& o) {
    // The path is built only for an object not seen before.
    auto [it, fresh] = identities_.try_emplace(o.GetInstanceID(), std::string());
    if (fresh) it->second = o.ScenePath();
    const std::string& identity = it->second;
    uint64_t& lastSave = writtenIn_[identity];
    // The save's number marks identities already written, so no set has to be cleared each time.
    // In save 7 the first object at a path stores 7 and a second one finds 7 and is skipped; in
    // save 8 the old 7 no longer matches.
    if (lastSave == saveCount_) {
      if (sharedPaths_.insert(identity).second)
        Log::Warning("Two saved objects share the path '{}'; only the first is saved", identity);
      return;
    }
    lastSave = saveCount_;
    ForEachSaveable(o, [&](Saveable& s, const std::string& kind) {
      json& kinds = records_[identity];
      if (!kinds.is_object()) kinds = json::object();
      json& record = kinds[kind];
      if (!record.is_array()) record = json::array();
      // Works on the existing record in place. Records of kinds the object no longer has are not
      // touched.
      SaveSchema writer = SaveSchema::Rewriter(record, &refs_);
      s.DeclareSaved(writer);
      writer.Finish();
    });
    if (o.GetComponent<SaveActiveState>()) shown_[identity] = o.activeSelf();
  });
  json doc = {{"format", kFormat}, {"version", kVersion}, {"saved", DateTime::Now().ToString()}};
  // Moved in and back out again to avoid copying the whole save. Until they return, the members
  // hold nothing usable and must not be read.
  doc["records"] = std::move(records_);
  doc["shown"] = std::move(shown_);
  std::string text;
  // Sized from the previous save with some room to grow, so the text usually needs a single
  // allocation.
  text.reserve(lastSize_ + 256);
  AppendText(doc, text);
  records_ = std::move(doc["records"]);
  shown_ = std::move(doc["shown"]);
  text += '\n';
  lastSize_ = text.size();
  std::string message;
  // Returns before the disk flush is done, so a flush that fails is reported by a later call. If
  // the write itself fails, the records stay updated in memory and the next save includes them.
  const int cause = AtomicFile::TryWrite(filePath(), text, AtomicFile::Durability::Background, message);
  ReportFlushFailures();
  if (cause != 0) {
    Failed(cause, message);
    return false;
  }
  if (failing_) {
    failing_ = false;
    Log::Info("The game is saved again");
  }
  return true;
}

void SaveStore::AppendText(const json& doc, std::string& out) { WriteCompact(doc, out); }

// Only the link from the instance to its identity goes. The record stays, so the object gets its
// state back when its scene is loaded again.
void SaveStore::ObjectDestroyed(GameObject& object) { identities_.erase(object.GetInstanceID()); }

}  // namespace ws
