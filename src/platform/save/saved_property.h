// What a component keeps in the auto-save. A component marked for saving mixes in Saveable and
// declares its saved fields by name and type, in write order; the same declaration writes the
// record and reads it back:
//
//   class TicketManager : public Singleton<TicketManager>, public Saveable {
//     std::string_view SaveName() const override { return "TicketManager"; }
//     void DeclareSaved(SaveSchema& s) override {
//       s.Field("MaxTickets", MaxTickets);  // private fields are saved like public ones
//       s.Field("CurrentTickets", CurrentTickets);
//       s.Field("nextEnergyTime", nextEnergyTime);
//     }
//   };
//
// Objects whose shown / hidden state is saved carry a SaveActiveState component.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/time/clock.h"

namespace ws {

class GameObject;

/// Collects what a restore could not take as it was stored: a value of another type, out of
/// its range or unknown to the game. Each is logged once with its field; the save store keeps
/// the file as it was read when any was found.
class SaveRepairs {
 public:
  /// `where` names the record ("TicketManager 'Main 1/TicketManager'").
  void Note(std::string_view where, std::string_view field, std::string_view what);
  size_t count() const { return count_; }

 private:
  size_t count_ = 0;
};

/// Visits a component's saved fields, either writing them into a record or reading them back.
/// Reading: a name missing from the record leaves the field as it is; one stored with another
/// type or an unusable value does too, and is reported; names the component does not declare
/// are ignored.
class SaveSchema {
 public:
  bool reading() const { return reading_; }

  // Each returns true when the value was written, or found and read back.
  bool Field(std::string_view name, int32_t& value);
  /// Reading: a stored value outside [min, max] is brought to the nearer end and reported.
  bool Field(std::string_view name, int32_t& value, int32_t min, int32_t max);
  bool Field(std::string_view name, bool& value);
  bool Field(std::string_view name, float& value);
  bool Field(std::string_view name, std::string& value);
  bool Field(std::string_view name, std::vector<std::string>& value);
  bool Field(std::string_view name, DateTime& value);
  bool Field(std::string_view name, Vector2& value);
  bool Field(std::string_view name, Vector3& value);
  bool Field(std::string_view name, Quaternion& value);
  /// A reference by identity: the target object's scene path. A stored target that is not in
  /// the loaded scenes leaves the field as it is; a stored null clears it.
  bool Field(std::string_view name, Ref<GameObject>& value);

  /// A value behind accessors (a transform's local position): `set` runs only when reading
  /// found a usable value.
  template <class T, class Setter>
  bool Property(std::string_view name, const T& current, Setter&& set) {
    T value = current;
    if (!Field(name, value)) return false;
    if (reading_) set(value);
    return true;
  }

  /// Reading: reports a value the component could not take as stored (what it did instead).
  void Repaired(std::string_view name, std::string_view what) const;

  /// How references are written and found; the save store supplies both.
  struct References {
    std::function<std::string(const GameObject&)> identify;
    std::function<GameObject*(std::string_view identity)> find;
  };
  /// A schema that appends [name, type, value] triples to `record` (a JSON array).
  static SaveSchema Writer(nlohmann::json& record, const References* refs = nullptr);
  /// A schema that writes `record` afresh, reusing the triples it already has where the names
  /// and types match (a save writes the same shapes again and again); call Finish after.
  static SaveSchema Rewriter(nlohmann::json& record, const References* refs = nullptr);
  /// Drops what a rewritten record held beyond the fields just written.
  void Finish();
  /// A schema that reads from `record` (an array of triples; anything else reads as empty).
  /// Repairs go to `repairs` under the name `where`, when given.
  static SaveSchema Reader(const nlohmann::json& record, const References* refs = nullptr, SaveRepairs* repairs = nullptr,
                           std::string_view where = {});

 private:
  SaveSchema(bool reading, nlohmann::json* out, const nlohmann::json* in, const References* refs)
      : reading_(reading), out_(out), in_(in), refs_(refs) {}
  /// Reports a stored value of `name` that is no usable `type`.
  void Unusable(std::string_view name, std::string_view type, const nlohmann::json& value) const;
  /// The stored value of `name` with type `type`, or null when there is none.
  const nlohmann::json* Find(std::string_view name, std::string_view type) const;
  void Put(std::string_view name, std::string_view type, nlohmann::json value);

  bool reading_;
  nlohmann::json* out_;
  const nlohmann::json* in_;
  const References* refs_;
  SaveRepairs* repairs_ = nullptr;
  std::string_view where_;
  bool inPlace_ = false;
  size_t at_ = 0;  // rewriting: the triple the next field goes to
};

class Engine;

/// Mixed into a component whose fields the auto-save keeps. It joins the save store of the
/// engine current when it is made (creating the store, so the scene being built is restored).
class Saveable {
 public:
  Saveable();
  virtual ~Saveable();
  Saveable(const Saveable&) = delete;
  Saveable& operator=(const Saveable&) = delete;
  /// The record's kind, stable across versions: the class name ("GameManager").
  virtual std::string_view SaveName() const = 0;
  /// Declares the saved fields in write order.
  virtual void DeclareSaved(SaveSchema& schema) = 0;

 private:
  friend class SaveStore;
  Engine* engine_ = nullptr;
  int slot_ = -1;  // place in the store's list
};

/// Marks an object whose shown / hidden state the auto-save keeps (a bought decoration).
class SaveActiveState : public Component {
 public:
  SaveActiveState();
  ~SaveActiveState() override;

 private:
  friend class SaveStore;
  Engine* engine_ = nullptr;
  int slot_ = -1;
};

}  // namespace ws
