// The build list of this binary. The game's scene builders are registered here in build
// order; the built-in demo scene comes last, so it is the start scene only while the game
// has none of its own.
#pragma once

#include <iosfwd>

namespace ws {
class Engine;
}

namespace ws::app {

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterScenes(Engine& engine);
/// Reads the designer's content once; false, with one line on `err`, when a file is bad.
bool LoadContent(std::ostream& err);

}  // namespace ws::app
