// TutorialManager: the captain tutorial's progress. Its done flag gates ticket regeneration,
// the station interface, the station's reset and several hints.
#pragma once

#include "platform/base/singleton.h"
#include "platform/save/saved_property.h"

namespace ws {

class TutorialManager : public Singleton<TutorialManager>, public Saveable {
 public:
  /// The tutorial has been completed; never goes back to false. Saved.
  bool TutorialDone = false;

  std::string_view SaveName() const override { return "TutorialManager"; }
  void DeclareSaved(SaveSchema& schema) override;
};

}  // namespace ws
