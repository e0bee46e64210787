// Composites: children run one after another (sequence, selector) or side by side (parallel).
// A composite without children succeeds.
#pragma once

#include <vector>

#include "platform/bt/behavior_tree.h"

namespace ws {

/// Which running tasks a composite's conditional children may cut short. The composite
/// re-runs those conditionals every tick, and when one reports a different result from last
/// time, the running task is interrupted (its end hooks run) and the composite takes over
/// from that conditional with its new result.
enum class AbortType : uint8_t {
  None,
  /// The composite's own running child, later in its list than the conditional.
  Self,
  /// The running later siblings of this composite in its parent (a higher-priority branch
  /// taking over a lower one: "the train is leaving" cuts a stroll short).
  LowerPriority,
  Both,
};

/// Runs its children in order; a child's result either lets the next one run or ends the
/// composite with that result.
class SequentialComposite : public ParentTask {
 public:
  AbortType abortType;

 protected:
  SequentialComposite(TaskStatus continueOn, AbortType abort) : abortType(abort), continueOn_(continueOn) {
    kind_ = Kind::Sequential;
  }

 private:
  // A conditional that CheckAborts re-runs, with the composite that owns it: this one (Self)
  // or the child at `index` that aborts lower priority. Kept as direct pointers, so a tick
  // does not walk each owner's child list.
  struct Watch {
    Task* conditional;
    SequentialComposite* owner;
    uint32_t ownerIndex;  // the conditional's index in its owner
    uint32_t index;       // the index in this composite of the child that watches
  };
  static constexpr uint32_t kNone = ~0u;
  static constexpr size_t kInlineWatches = 2;

  // Read every tick, so they sit together near the front of the object.
  TaskStatus continueOn_;
  bool hasPending_ = false;
  TaskStatus pending_ = TaskStatus::Inactive;
  uint32_t current_ = 0;
  uint32_t firstWatch_ = kNone;  // the lowest `index` among the watches
  uint32_t watchCount_ = 0;
  Task* currentTask_ = nullptr;  // children_[current_] while current_ is in range
  Watch inlineWatch_[kInlineWatches];
  std::vector<Watch> moreWatch_;  // all the watches, when they do not fit inline

  void OnStart() final;
  TaskStatus OnUpdate() final;
  void OnChildAdded() final;
  bool abortsSelf() const { return abortType == AbortType::Self || abortType == AbortType::Both; }
  bool abortsLowerPriority() const final {
    return abortType == AbortType::LowerPriority || abortType == AbortType::Both;
  }
  void SetCurrent(size_t index) {
    current_ = static_cast<uint32_t>(index);
    currentTask_ = index < children_.size() ? children_[index].get() : nullptr;
    if (tree_) tree_->RunningPathChanged();
  }
  const Watch* watches() const { return watchCount_ <= kInlineWatches ? inlineWatch_ : moreWatch_.data(); }
  void AddWatch(const Watch& w);
  /// Re-runs a conditional if it ran in this run; true when its result changed.
  static bool Reevaluate(Task* conditional, TaskStatus& result);
  static void CloseUnfinished(Task* conditional, TaskStatus before);
  /// Continues a finished run from child `index`, whose new result is already known.
  void ResumeFrom(size_t index, TaskStatus result);
  /// True when a conditional's change took over; the composite then runs on from it.
  bool CheckAborts();
  /// Interrupts the running child and lets the changed conditional's owner run on from it.
  void TakeOver(const Watch& w, TaskStatus result);
  /// Ticks the children from current_ on: OnUpdate after the abort check.
  TaskStatus RunChildren();
  /// Task::Tick for a running composite whose abort check has already run this tick.
  TaskStatus TickAfterCheck();

  friend class BehaviorTree;
  /// Records the tree's running path: its composites from the root down, the conditionals
  /// they re-run each tick, and the running task at the bottom. Records none when the path
  /// is not made of sequences and selectors above a task without children (such a tree
  /// always ticks from its root).
  static void FindRunningPath(BehaviorTree& tree);

  std::vector<uint32_t> conditionals_;  // indices of the conditional children
};

// Inline: the tree's tick along its running path runs these for every watching composite.
inline bool SequentialComposite::Reevaluate(Task* c, TaskStatus& result) {
  // Only conditionals that ran in this run (or the last one) count.
  const TaskStatus before = c->status_;
  if (before == TaskStatus::Inactive) return false;
  TaskStatus s;
  if ((c->unused_ & (kUnusedStart | kUnusedEnd)) == (kUnusedStart | kUnusedEnd) && before != TaskStatus::Running) {
    // A test without start or end hooks: its update is all a tick would run.
    s = c->TickUpdateOnly();
  } else {
    s = c->Tick();
  }
  if (s == TaskStatus::Running) {
    CloseUnfinished(c, before);
    return false;
  }
  result = s;
  return s != before;
}

inline bool SequentialComposite::CheckAborts() {
  // Earlier children have the higher priority, so the first change found wins.
  const Watch* w = watches();
  for (const Watch* end = w + watchCount_; w != end; ++w) {
    if (w->index >= current_ || current_ >= children_.size()) return false;
    TaskStatus s = TaskStatus::Inactive;
    if (!Reevaluate(w->conditional, s)) continue;
    TakeOver(*w, s);
    return true;
  }
  return false;
}

/// Succeeds when every child succeeds; fails with the first child that fails.
class Sequence : public SequentialComposite {
 public:
  explicit Sequence(AbortType abort = AbortType::None) : SequentialComposite(TaskStatus::Success, abort) {}
};

/// Priority fallback: succeeds with the first child that succeeds; fails when all fail.
class Selector : public SequentialComposite {
 public:
  explicit Selector(AbortType abort = AbortType::None) : SequentialComposite(TaskStatus::Failure, abort) {}
};

/// Ticks every unfinished child each tick. Succeeds when all have succeeded; fails as soon
/// as one fails, interrupting the others.
class Parallel : public ParentTask {
 private:
  void OnStart() final;
  TaskStatus OnUpdate() final;
  std::vector<TaskStatus> results_;
};

}  // namespace ws
