// SaveSystem: the marker the station scene carries beside its save store; it has no fields or
// behaviour of its own.
#pragma once

#include "platform/objects/component.h"

namespace ws {

class SaveSystem : public Component {};

}  // namespace ws
