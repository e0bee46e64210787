/*
 * Turns a component's declared fields into [name, type, value] triples and back, with one Field
 * overload per type serving both directions. Writer, Rewriter and Reader choose the mode: writing
 * ends in Put, while reading goes through Find and a type check before the field is assigned.
 * Stored values that are refused or clamped reach SaveRepairs through Repaired, if the reader was
 * given one. A schema keeps pointers to its record, references and repairs and a view of the
 * record's name, so all of these must outlive it. The mixin constructors and destructors at the
 * end add components to the save store and take them out.
 */
#include "platform/save/saved_property.h"

#include <algorithm>

#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/save/save_store.h"

namespace ws {

using nlohmann::json;

SaveSchema SaveSchema::Writer(json& record, const References* refs) {
  // An array that already has entries is kept, and a plain writer appends after them; anything
  // else is replaced by an empty array.
  if (!record.is_array()) record = json::array();
  return SaveSchema(false, &record, nullptr, refs);
}

SaveSchema SaveSchema::Reader(const json& record, const References* refs, SaveRepairs* repairs, std::string_view where) {
  SaveSchema s(true, nullptr, &record, refs);
  s.repairs_ = repairs;
  s.where_ = where;
  return s;
}

void SaveRepairs::Note(std::string_view where, std::string_view field, std::string_view what) {
  ++count_;
  Log::Warning("Saved field '{}' of {}: {}", field, where, what);
}

void SaveSchema::Repaired(std::string_view name, std::string_view what) const {
  // Does nothing while writing or when the reader was given no repairs, so callers need not check
  // first.
  if (reading_ && repairs_) repairs_->Note(where_, name, what);
}

void SaveSchema::Unusable(std::string_view name, std::string_view type, const json& value) const {
  Repaired(name, fmt::format("{} is no {} value; the game's value is kept", json_read::Preview(value), type));
}

const json* SaveSchema::Find(std::string_view name, std::string_view type) const {
  if (!in_ || !in_->is_array()) return nullptr;
  // The last entry of a name wins, as if the stored properties were read one after another.
  for (auto it = in_->rbegin(); it != in_->rend(); ++it) {
    const json& p = *it;
    // The order of these tests matters: the size is known before p[0] is read, and the string
    // check precedes get_ref, which throws on another type. A malformed entry is skipped and the
    // search goes on to earlier ones.
    if (!p.is_array() || p.size() != 3 || !p[0].is_string() || p[0].get_ref<const std::string&>() != name) continue;
    if (!p[1].is_string() || p[1].get_ref<const std::string&>() != type) {
      Repaired(name, fmt::format("stored as {}, not {}; the game's value is kept", json_read::Preview(p[1]), type));
      // A wrong type ends the search, so an earlier entry of the right type is not used: with
      // ["a", "int32", 1] followed by ["a", "float", 2], reading "a" as int32 finds nothing.
      return nullptr;
    }
    return &p[2];
  }
  return nullptr;
}

SaveSchema SaveSchema::Rewriter(json& record, const References* refs) {
  SaveSchema s = Writer(record, refs);
  s.inPlace_ = true;
  return s;
}

void SaveSchema::Finish() {
  // With three old triples and two fields written, at_ is 2 and the third triple is dropped. A
  // plain writer is left alone.
  if (inPlace_ && out_->size() > at_) out_->get_ref<json::array_t&>().resize(at_);
}

void SaveSchema::Put(std::string_view name, std::string_view type, json value) {
  // Rewriting compares the next field with the triple at at_ and replaces just the value on a
  // match. For old fields a, b, c and new fields a, x, c, a is reused, the record is cut to one
  // triple at x, and x and c are appended. After a cut at_ equals the size, so later fields append
  // too.
  if (inPlace_ && at_ < out_->size()) {
    json& p = (*out_)[at_];
    if (p.is_array() && p.size() == 3 && p[0].is_string() && p[0].get_ref<const std::string&>() == name &&
        p[1].is_string() && p[1].get_ref<const std::string&>() == type) {
      p[2] = std::move(value);
      ++at_;
      return;
    }
    out_->get_ref<json::array_t&>().resize(at_);  // another shape from here on: written afresh
  }
  out_->push_back(json::array({name, type, std::move(value)}));
  ++at_;
}

bool SaveSchema::Field(std::string_view name, int32_t& value) {
  if (!reading_) return Put(name, "int32", value), true;
  const json* v = Find(name, "int32");
  auto r = v ? json_read::Int32(*v) : std::nullopt;
  if (v && !r) Unusable(name, "int32", *v);
  if (r) value = *r;
  return r.has_value();
}

bool SaveSchema::Field(std::string_view name, int32_t& value, int32_t min, int32_t max) {
  if (!reading_) return Field(name, value);
  // Read into a local first, so a missing or unusable value leaves the field untouched.
  int32_t stored = value;
  if (!Field(name, stored)) return false;
  // std::clamp is undefined when its lower bound exceeds the upper, hence the inner max: a range
  // of 5 to 3 acts as 5 to 5. With 0 to 10, a stored 12 becomes 10 and is reported.
  value = std::clamp(stored, min, std::max(min, max));
  if (value != stored) Repaired(name, fmt::format("{} is outside {} to {}; it is now {}", stored, min, max, value));
  return true;
}

bool SaveSchema::Field(std::string_view name, bool& value) {
  if (!reading_) return Put(name, "bool", value), true;
  const json* v = Find(name, "bool");
  auto r = v ? json_read::Bool(*v) : std::nullopt;
  if (v && !r) Unusable(name, "bool", *v);
  if (r) value = *r;
  return r.has_value();
}

bool SaveSchema::Field(std::string_view name, float& value) {
  // A value JSON cannot hold (NaN, infinity) is written as null and so never read back.
  if (!reading_) return Put(name, "float", std::isfinite(value) ? json(value) : json(nullptr)), true;
  const json* v = Find(name, "float");
  auto r = v ? json_read::Float(*v) : std::nullopt;
  if (v && !r && !v->is_null()) Unusable(name, "float", *v);  // null: written for NaN or infinity
  if (r) value = *r;
  return r.has_value();
}

bool SaveSchema::Field(std::string_view name, std::string& value) {
  if (!reading_) return Put(name, "string", value), true;
  const json* v = Find(name, "string");
  if (v && !v->is_string()) Unusable(name, "string", *v);
  if (!v || !v->is_string()) return false;
  value = v->get<std::string>();
  return true;
}

bool SaveSchema::Field(std::string_view name, std::vector<std::string>& value) {
  if (!reading_) return Put(name, "string[]", value), true;
  const json* v = Find(name, "string[]");
  if (!v) return false;
  if (!v->is_array()) return Unusable(name, "string[]", *v), false;
  // Built aside so that one bad element, as in ["a", 3], rejects the whole list and leaves the
  // field's current contents intact.
  std::vector<std::string> list;
  list.reserve(v->size());
  for (const json& e : *v) {
    if (!e.is_string()) return Unusable(name, "string[]", *v), false;
    list.push_back(e.get<std::string>());
  }
  value = std::move(list);
  return true;
}

bool SaveSchema::Field(std::string_view name, DateTime& value) {
  if (!reading_) return Put(name, "datetime", value.ToString()), true;
  const json* v = Find(name, "datetime");
  if (!v) return false;
  auto d = v->is_string() ? DateTime::Parse(v->get_ref<const std::string&>()) : std::nullopt;
  if (!d) Unusable(name, "datetime", *v);
  if (d) value = *d;
  return d.has_value();
}

bool SaveSchema::Field(std::string_view name, Vector2& value) {
  if (!reading_) return Put(name, "vector2", json::array({value.x, value.y})), true;
  const json* v = Find(name, "vector2");
  float f[2];
  if (!v) return false;
  // f is uninitialized until Floats succeeds, so it must not be used before this check.
  if (!json_read::Floats(*v, f, 2)) return Unusable(name, "vector2", *v), false;
  value = {f[0], f[1]};
  return true;
}

bool SaveSchema::Field(std::string_view name, Vector3& value) {
  if (!reading_) return Put(name, "vector3", json::array({value.x, value.y, value.z})), true;
  const json* v = Find(name, "vector3");
  float f[3];
  if (!v) return false;
  if (!json_read::Floats(*v, f, 3)) return Unusable(name, "vector3", *v), false;
  value = {f[0], f[1], f[2]};
  return true;
}

bool SaveSchema::Field(std::string_view name, Quaternion& value) {
  // The order x, y, z, w is part of the stored form and must match the order read back below.
  if (!reading_) return Put(name, "quaternion", json::array({value.x, value.y, value.z, value.w})), true;
  const json* v = Find(name, "quaternion");
  float f[4];
  if (!v) return false;
  if (!json_read::Floats(*v, f, 4)) return Unusable(name, "quaternion", *v), false;
  value = {f[0], f[1], f[2], f[3]};
  return true;
}

bool SaveSchema::Field(std::string_view name, Ref<GameObject>& value) {
  if (!reading_) {
    GameObject* target = value.get();
    if (!target) return Put(name, "ref", nullptr), true;
    // Without an identify function the object's current scene path is stored instead.
    Put(name, "ref", refs_ && refs_->identify ? refs_->identify(*target) : target->ScenePath());
    return true;
  }
  const json* v = Find(name, "ref");
  if (!v) return false;
  if (v->is_null()) {
    value = nullptr;
    return true;
  }
  if (!v->is_string()) return Unusable(name, "ref", *v), false;
  if (!refs_ || !refs_->find) return false;
  GameObject* target = refs_->find(v->get_ref<const std::string&>());
  // An unresolved target keeps the field and returns false without a repair note, unlike a value
  // that is no string.
  if (!target) return false;
  value = target;
  return true;
}

// The engine is remembered so the destructor leaves the same store even if another engine is
// current by then. The derived part does not exist yet, so Track must not call SaveName or
// DeclareSaved here; the same holds for Untrack in the destructor.
Saveable::Saveable() : engine_(Engine::Current()) {
  if (engine_) engine_->Get<SaveStore>().Track(this);
}

Saveable::~Saveable() {
  // The store goes before the prototypes when an engine shuts down; then there is none.
  if (SaveStore* store = engine_ ? engine_->TryGet<SaveStore>() : nullptr) store->Untrack(this);
}

SaveActiveState::SaveActiveState() : engine_(Engine::Current()) {
  if (engine_) engine_->Get<SaveStore>().Track(this);
}

SaveActiveState::~SaveActiveState() {
  if (SaveStore* store = engine_ ? engine_->TryGet<SaveStore>() : nullptr) store->Untrack(this);
}

}  // namespace ws
