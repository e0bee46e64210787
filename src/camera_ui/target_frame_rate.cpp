/*
 * Writes the frame rate into the engine when the component awakes.
 */
#include "camera_ui/target_frame_rate.h"

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"

namespace ws {

void TargetFrameRate::Awake() { gameObject()->engine().targetFrameRate = kFramesPerSecond; }

}  // namespace ws
