// LoadSceneAdditive: controls that put a named scene on top of the current one, or take the
// second minigame scene away again.
#pragma once

#include <string>

#include "platform/objects/component.h"

namespace ws {

class LoadSceneAdditive : public Component {
 public:
  static constexpr const char* kSecondMiniGame = "SecondMiniGame";

  std::string SceneName;

  /// Controls.
  void LoadScene();
  void ReturnToMainScene();
};

}  // namespace ws
