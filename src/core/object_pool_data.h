// ObjectPoolData: the designer's recipe for one pool, a data asset shared by the pools that use it.
#pragma once

#include <cstdint>

namespace ws {

class Template;

struct ObjectPoolData {
  /// The template each copy is made from; owned by the engine.
  Template* ObjectToPool = nullptr;
  /// Copies made up front, when the pool is created.
  int32_t AmountToPool = 0;
  /// Whether the pool may make another copy when every copy is in use.
  bool ShouldExpand = false;
};

}  // namespace ws
