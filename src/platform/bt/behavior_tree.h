// Behaviour trees: tasks with start / tick / end hooks, and the component that ticks a tree
// once per frame.
//
//   auto* bt = go->AddComponent<BehaviorTree>();
//   auto* root = bt->SetRoot<Selector>();
//   auto* hurry = root->Add<Sequence>(AbortType::LowerPriority);
//   hurry->Add<TrainIsLeaving>();
//   hurry->Add<RunToTrain>();
//   root->Add<Stroll>();
//
// A task's Tick() is sealed: on the first tick of a run it calls OnStart, then OnUpdate every
// tick; when OnUpdate reports success or failure, or when a parent interrupts the task, OnEnd
// runs. A task that does not override OnUpdate succeeds on its first tick. Only parents tick
// and interrupt their children.
#pragma once

#include <cassert>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects/game_object.h"

namespace ws {

class BehaviorTree;
class SequentialComposite;

enum class TaskStatus : uint8_t {
  Inactive,  // not run yet, or interrupted
  Running,
  Success,
  Failure,
};
const char* ToString(TaskStatus status);

class Task {
 public:
  Task() = default;
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  /// One tick: OnStart if the task is not running yet, then OnUpdate, then OnEnd if it finished.
  /// A task that throws is a bug: the tick logs which task it was and aborts the program.
  TaskStatus Tick();
  /// Ends a running task early: running children first, then this task's OnEnd. The status
  /// becomes Inactive. Does nothing to a task that is not running.
  void Interrupt();

  /// The status of the last tick: Inactive before the first, after an interruption, and
  /// once the parent starts a new run.
  TaskStatus status() const { return status_; }
  bool running() const { return status_ == TaskStatus::Running; }

  /// The tree and object this task works for; set when the task joins a tree.
  BehaviorTree* tree() const { return tree_; }
  GameObject* gameObject() const;
  Transform* transform() const;
  template <class T>
  T* GetComponent() const;

 protected:
  // The defaults only note that the hook is unused, so a tick skips the call from then on; an
  // override must not call them.
  virtual void OnStart() { unused_ |= kUnusedStart; }
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  virtual void OnEnd() { unused_ |= kUnusedEnd; }
  void RunOnStart() {
    if (!(unused_ & kUnusedStart)) OnStart();
  }
  void RunOnEnd() {
    if (!(unused_ & kUnusedEnd)) OnEnd();
  }

 private:
  friend class ParentTask;
  friend class BehaviorTree;
  friend class SequentialComposite;
  friend class Conditional;
  // What a tree may assume when it ticks straight down its running path.
  enum class Kind : uint8_t { Leaf, Conditional, Sequential, OtherParent };
  virtual void Bind(BehaviorTree* tree) { tree_ = tree; }
  virtual void InterruptChildren() {}
  virtual bool isConditional() const { return false; }
  virtual bool abortsLowerPriority() const { return false; }
  [[noreturn]] void ReportThrow(const char* what) const;
  /// Tick for a conditional that is not running and whose start and end hooks are unused.
  inline TaskStatus TickUpdateOnly();

  BehaviorTree* tree_ = nullptr;
  TaskStatus status_ = TaskStatus::Inactive;
  Kind kind_ = Kind::Leaf;
  static constexpr uint8_t kUnusedStart = 1, kUnusedEnd = 2;
  uint8_t unused_ = 0;
};

/// A task that does something over one or more ticks (walk somewhere, wait, play an effect).
class Action : public Task {};

/// A task that tests the world, mostly in OnUpdate alone (a condition that runs for a while
/// may keep state from OnStart). Composites that abort re-run their conditional children.
class Conditional : public Task {
 public:
  Conditional() { kind_ = Kind::Conditional; }

 private:
  bool isConditional() const final { return true; }
};

/// A task with children: the base of composites and decorators.
class ParentTask : public Task {
 public:
  ParentTask() { kind_ = Kind::OtherParent; }

  /// Adds a child built in place and returns it, so trees read as nested calls.
  template <class T, class... A>
  T* Add(A&&... args) {
    auto child = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = child.get();
    AddChild(std::move(child));
    return raw;
  }
  /// Takes ownership of a child. Children are added while the tree is built, not while it runs.
  Task* AddChild(std::unique_ptr<Task> child);
  size_t childCount() const { return children_.size(); }
  Task* child(size_t index) const { return children_[index].get(); }

 protected:
  /// Called after a child was added (decorators refuse a second one).
  virtual void OnChildAdded() {}
  std::vector<std::unique_ptr<Task>> children_;

 private:
  void Bind(BehaviorTree* tree) override;
  void InterruptChildren() override;
};

/// Ticks its tree once per frame, in Update. The tree is built in code (by the template or
/// scene that carries it) and owned here; it ends with its object: destroying the object
/// interrupts the running tasks, so their end hooks run. A disabled tree pauses.
class BehaviorTree : public Component {
 public:
  /// Starts the tree again on the tick after it has finished (the customers' trees repeat).
  bool restartWhenComplete = false;

  /// Replaces the tree (a running one is interrupted first) and returns the new root.
  Task* SetRoot(std::unique_ptr<Task> root);
  template <class T, class... A>
  T* SetRoot(A&&... args) {
    auto root = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = root.get();
    SetRoot(std::move(root));
    return raw;
  }
  Task* root() const { return root_.get(); }

  /// The root's status after the last tick: Running while the tree runs, Success or Failure
  /// once it has finished, Inactive before the first tick.
  TaskStatus status() const { return root_ ? root_->status() : TaskStatus::Inactive; }
  /// One tick of the tree; Update calls this. A finished tree does nothing unless it restarts.
  void Tick();
  /// Interrupts the running tasks and starts from the root on the next tick.
  void Restart();
  /// How many ticks the tree has run (a finished, non-repeating tree stops counting).
  uint64_t tickCount() const { return tickCount_; }

  void Update() override { Tick(); }
  void OnDestroy() override;

 private:
  friend class Task;
  friend class SequentialComposite;
  /// Called when a composite's running child changes, and when a task other than a
  /// conditional finishes or is interrupted (a conditional re-run in passing leaves the
  /// running path as it was).
  void RunningPathChanged() { pathStale_ = true; }
  /// One tick through the running path found after the last tick (dropped whenever the path
  /// may have changed): the same work as a tick from the root, in the same order, without
  /// the calls that only pass "running" up.
  inline void TickRunningPath();

  std::unique_ptr<Task> root_;
  uint64_t tickCount_ = 0;
  bool ticking_ = false;
  bool restartRequested_ = false;
  // The running path from the last tick: while it holds, a tick goes straight to the running
  // task instead of through every parent above it, after re-running the conditionals those
  // parents watch (top down, in their order).
  struct PathWatch {
    Task* conditional;
    uint8_t depth;  // the watching composite is path_[depth]
    uint8_t index;  // and this is its index-th watch
  };
  static constexpr size_t kMaxPath = 8;
  static constexpr size_t kMaxPathWatches = 8;
  bool pathStale_ = true;
  uint8_t pathLength_ = 0;  // 0: tick from the root
  uint8_t pathWatchCount_ = 0;
  Task* leaf_ = nullptr;
  PathWatch pathWatches_[kMaxPathWatches] = {};
  SequentialComposite* path_[kMaxPath] = {};
};

// Inline: every parent and the tree tick their children through this.
inline TaskStatus Task::Tick() {
  try {
    if (status_ != TaskStatus::Running) {
      status_ = TaskStatus::Running;
      RunOnStart();
    }
    TaskStatus s = OnUpdate();
    if (s == TaskStatus::Inactive) {
      assert(!"OnUpdate must report Running, Success or Failure; Inactive means 'not running'");
      s = TaskStatus::Failure;
    }
    if (s != TaskStatus::Running) {
      status_ = s;  // end hooks may read how the task finished
      if (kind_ != Kind::Conditional && tree_) tree_->RunningPathChanged();
      RunOnEnd();
    }
    return s;
  } catch (const std::exception& e) {
    ReportThrow(e.what());
  } catch (...) {
    ReportThrow("an exception that is not a std::exception");
  }
}

inline TaskStatus Task::TickUpdateOnly() {
  try {
    status_ = TaskStatus::Running;
    TaskStatus s = OnUpdate();
    if (s == TaskStatus::Inactive) {
      assert(!"OnUpdate must report Running, Success or Failure; Inactive means 'not running'");
      s = TaskStatus::Failure;
    }
    if (s != TaskStatus::Running) status_ = s;
    return s;
  } catch (const std::exception& e) {
    ReportThrow(e.what());
  } catch (...) {
    ReportThrow("an exception that is not a std::exception");
  }
}

template <class T>
T* Task::GetComponent() const {
  GameObject* g = gameObject();
  return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace ws
