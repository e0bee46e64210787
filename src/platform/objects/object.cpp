/*
 * Numbers each new object from one of two counters and, on destruction, clears the shared flag its
 * Refs test.
 */
#include "platform/objects/object.h"

namespace ws {
namespace {
uint64_t g_nextId = 1;
uint64_t g_nextPrototypeId = uint64_t{1} << 62;
// A count, so that nested PrototypeIds scopes work.
int g_prototypeDepth = 0;
}  // namespace
Object::Object() : life_(std::make_shared<ObjectLife>()), id_(g_prototypeDepth > 0 ? g_nextPrototypeId++ : g_nextId++) {}
Object::PrototypeIds::PrototypeIds() { ++g_prototypeDepth; }
Object::PrototypeIds::~PrototypeIds() { --g_prototypeDepth; }
uint64_t Object::NextInstanceID() { return g_nextId; }
Object::~Object() { life_->alive = false; }
}  // namespace ws
