#include "platform/save/saved_property.h"

#include "platform/base/json_read.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/save/save_store.h"

namespace ws {

using nlohmann::json;

SaveSchema SaveSchema::Writer(json& record, const References* refs) {
  if (!record.is_array()) record = json::array();
  return SaveSchema(false, &record, nullptr, refs);
}

SaveSchema SaveSchema::Reader(const json& record, const References* refs) {
  return SaveSchema(true, nullptr, &record, refs);
}

const json* SaveSchema::Find(std::string_view name, std::string_view type) const {
  if (!in_ || !in_->is_array()) return nullptr;
  // The last entry of a name wins, as if the stored properties were read one after another.
  for (auto it = in_->rbegin(); it != in_->rend(); ++it) {
    const json& p = *it;
    if (!p.is_array() || p.size() != 3 || !p[0].is_string() || p[0].get_ref<const std::string&>() != name) continue;
    if (!p[1].is_string() || p[1].get_ref<const std::string&>() != type) return nullptr;  // another type: skipped
    return &p[2];
  }
  return nullptr;
}

void SaveSchema::Put(std::string_view name, std::string_view type, json value) {
  out_->push_back(json::array({name, type, std::move(value)}));
}

bool SaveSchema::Field(std::string_view name, int32_t& value) {
  if (!reading_) return Put(name, "int32", value), true;
  const json* v = Find(name, "int32");
  auto r = v ? json_read::Int32(*v) : std::nullopt;
  if (r) value = *r;
  return r.has_value();
}

bool SaveSchema::Field(std::string_view name, bool& value) {
  if (!reading_) return Put(name, "bool", value), true;
  const json* v = Find(name, "bool");
  auto r = v ? json_read::Bool(*v) : std::nullopt;
  if (r) value = *r;
  return r.has_value();
}

bool SaveSchema::Field(std::string_view name, float& value) {
  // A value JSON cannot hold (NaN, infinity) is written as null and so never read back.
  if (!reading_) return Put(name, "float", std::isfinite(value) ? json(value) : json(nullptr)), true;
  const json* v = Find(name, "float");
  auto r = v ? json_read::Float(*v) : std::nullopt;
  if (r) value = *r;
  return r.has_value();
}

bool SaveSchema::Field(std::string_view name, std::string& value) {
  if (!reading_) return Put(name, "string", value), true;
  const json* v = Find(name, "string");
  if (!v || !v->is_string()) return false;
  value = v->get<std::string>();
  return true;
}

bool SaveSchema::Field(std::string_view name, std::vector<std::string>& value) {
  if (!reading_) return Put(name, "string[]", value), true;
  const json* v = Find(name, "string[]");
  if (!v || !v->is_array()) return false;
  std::vector<std::string> list;
  list.reserve(v->size());
  for (const json& e : *v) {
    if (!e.is_string()) return false;
    list.push_back(e.get<std::string>());
  }
  value = std::move(list);
  return true;
}

bool SaveSchema::Field(std::string_view name, DateTime& value) {
  if (!reading_) return Put(name, "datetime", value.ToString()), true;
  const json* v = Find(name, "datetime");
  if (!v || !v->is_string()) return false;
  auto d = DateTime::Parse(v->get_ref<const std::string&>());
  if (d) value = *d;
  return d.has_value();
}

bool SaveSchema::Field(std::string_view name, Vector2& value) {
  if (!reading_) return Put(name, "vector2", json::array({value.x, value.y})), true;
  const json* v = Find(name, "vector2");
  float f[2];
  if (!v || !json_read::Floats(*v, f, 2)) return false;
  value = {f[0], f[1]};
  return true;
}

bool SaveSchema::Field(std::string_view name, Vector3& value) {
  if (!reading_) return Put(name, "vector3", json::array({value.x, value.y, value.z})), true;
  const json* v = Find(name, "vector3");
  float f[3];
  if (!v || !json_read::Floats(*v, f, 3)) return false;
  value = {f[0], f[1], f[2]};
  return true;
}

bool SaveSchema::Field(std::string_view name, Quaternion& value) {
  if (!reading_) return Put(name, "quaternion", json::array({value.x, value.y, value.z, value.w})), true;
  const json* v = Find(name, "quaternion");
  float f[4];
  if (!v || !json_read::Floats(*v, f, 4)) return false;
  value = {f[0], f[1], f[2], f[3]};
  return true;
}

bool SaveSchema::Field(std::string_view name, Ref<GameObject>& value) {
  if (!reading_) {
    GameObject* target = value.get();
    if (!target) return Put(name, "ref", nullptr), true;
    Put(name, "ref", refs_ && refs_->identify ? refs_->identify(*target) : target->ScenePath());
    return true;
  }
  const json* v = Find(name, "ref");
  if (!v) return false;
  if (v->is_null()) {
    value = nullptr;
    return true;
  }
  if (!v->is_string() || !refs_ || !refs_->find) return false;
  GameObject* target = refs_->find(v->get_ref<const std::string&>());
  if (!target) return false;
  value = target;
  return true;
}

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
