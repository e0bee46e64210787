// Owns every routine frame and every named delayed call; resumed once per frame.
#pragma once

#include <string>
#include <vector>

#include "platform/time/routine.h"

namespace ws {

class Engine;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  Engine& engine() const { return engine_; }
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  /// Starts a child routine that `parent` waits for.
  uint64_t StartChild(Routine::Handle parent, Routine::Handle child);
  void Stop(RoutineHandle h);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle h) const;
  size_t RunningCount() const;

  void Invoke(Component* owner, std::string_view name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const Component* owner, std::string_view name);  // empty name: all of owner's
  bool IsInvoking(const Component* owner, std::string_view name) const;

  /// The frame's routine phase: resumes due routines, then runs due invokes.
  void Tick();
  /// Destroys the frames of cancelled routines; only called at safe points.
  void Sweep();
  /// Ends everything at once (engine shutdown).
  void Clear();

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    uint64_t id;
    bool cancelled = false;
    bool done = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::string name;
    double due;
    float rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  bool Due(const Entry& e) const;
  void Resume(size_t index);
  bool Finished(uint64_t id) const;
  bool IsAncestorRunning(const Entry& e) const;

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<InvokeEntry> invokes_;
  uint64_t nextId_ = 1;
  uint64_t running_ = 0;  // id of the routine being resumed, 0 outside
  bool dirty_ = false;
};

}  // namespace ws
