// "Main 1": the station scene, built from the content (scenes/content.h). The names of its
// objects are what the save keys on, so they stay stable: "Shops/<shop name>",
// "Shops/<shop name>/Decorations/<card name>", the managers under their class names.
#pragma once

#include <array>

#include "platform/objects/component.h"
#include "station/train_customers_data.h"

namespace ws {

class Engine;
class Scene;

/// Holds the five train records for as long as the station lives (the game manager points at them).
class StationRecords : public Component {
 public:
  std::array<TrainCustomersData, 5> records;
};

namespace scenes {

inline constexpr const char* kStationScene = "Main 1";
void BuildStation(Engine& engine, Scene& scene);

}  // namespace scenes
}  // namespace ws
