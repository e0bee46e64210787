// Scenes: named builders in a build list, loaded single or additive, with async operations.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ws {

class Engine;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  uint64_t handle() const { return handle_; }

 private:
  friend class Engine;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  uint64_t handle_ = 0;
};

/// An asynchronous load or unload. Progress stops at 0.9 until `allowSceneActivation` is true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  /// Called once, when the operation has completed.
  std::function<void()> completed;

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
  bool unload_ = false;
  bool failed_ = false;
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Single;
  uint64_t requestedFrame = 0;
};

/// Builds a scene's objects; runs while the engine defers every Awake.
using SceneBuilder = std::function<void(Engine&, Scene&)>;

}  // namespace ws
