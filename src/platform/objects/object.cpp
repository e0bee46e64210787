#include "platform/objects/object.h"

namespace ws {
namespace {
uint64_t g_nextId = 1;
}
Object::Object() : life_(std::make_shared<ObjectLife>()), id_(g_nextId++) {}
uint64_t Object::NextInstanceID() { return g_nextId; }
Object::~Object() { life_->alive = false; }
}  // namespace ws
