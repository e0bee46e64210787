// Composites: children run one after another (sequence, selector) or side by side (parallel).
// A composite without children succeeds.
#pragma once

#include <vector>

#include "platform/behavior_tree.h"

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
  SequentialComposite(TaskStatus continueOn, AbortType abort) : abortType(abort), continueOn_(continueOn) {}

 private:
  // Read every tick, so they sit beside the children at the front of the object.
  TaskStatus continueOn_;
  bool hasPending_ = false;
  TaskStatus pending_ = TaskStatus::Inactive;
  uint32_t current_ = 0;
  uint32_t firstWatch_ = kNone;  // the lowest index in watch_
  static constexpr uint32_t kNone = ~0u;

 private:
  void OnStart() final;
  TaskStatus OnUpdate() final;
  void OnChildAdded() final;
  bool abortsSelf() const { return abortType == AbortType::Self || abortType == AbortType::Both; }
  bool abortsLowerPriority() const final {
    return abortType == AbortType::LowerPriority || abortType == AbortType::Both;
  }
  /// Re-runs conditional child k if it ran in this run; true when its result changed.
  bool ReevaluateChild(size_t k, TaskStatus& result);
  /// Re-runs the conditionals that ran in the last run; the first whose result changed is
  /// returned with its new result.
  bool Reevaluate(size_t& index, TaskStatus& result);
  /// Continues a finished run from child `index`, whose new result is already known.
  void ResumeFrom(size_t index, TaskStatus result);
  void CheckAborts();

  // What CheckAborts re-runs, in priority order: own conditionals (Self) and children that
  // abort lower priority; rebuilt at the start of each run, so a changed abortType counts.
  struct Watch {
    uint32_t index;
    bool lowerPriority;
  };
  std::vector<Watch> watch_;
  std::vector<uint32_t> conditionals_;  // indices of the conditional children
};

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
