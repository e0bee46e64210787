// Decorators: one child whose result they repeat, invert or replace. A decorator without a
// child succeeds. A decorator that runs its child again does so on the next tick, so a child
// that finishes at once cannot spin a frame.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

/// A task with at most one child.
class Decorator : public ParentTask {
 public:
  Task* child() const { return children_.empty() ? nullptr : children_.front().get(); }

 protected:
  void OnChildAdded() override;
};

/// Runs its child `count` times, or forever; returns the child's last result.
class Repeater : public Decorator {
 public:
  static constexpr int kForever = -1;
  /// `Repeater(Repeater::kForever)` repeats until interrupted.
  explicit Repeater(int times = 1) : count(times), repeatForever(times == kForever) {}

  int count = 1;
  bool repeatForever = false;
  /// Stop repeating (and fail) as soon as the child fails.
  bool endOnFailure = false;

 private:
  void OnStart() final { runs_ = 0; }
  TaskStatus OnUpdate() final;
  int runs_ = 0;
};

/// Success becomes failure and failure success.
class Inverter : public Decorator {
 private:
  TaskStatus OnUpdate() final;
};

/// Runs its child again and again until it fails, then succeeds.
class UntilFailure : public Decorator {
 private:
  TaskStatus OnUpdate() final;
};

/// Succeeds whenever its child finishes, whatever the child's result.
class ReturnSuccess : public Decorator {
 private:
  TaskStatus OnUpdate() final;
};

}  // namespace ws
