/*
 * Runs children by index and lets conditionals that already ran cut a running child short. OnStart
 * clears the old statuses and lists what to watch; OnUpdate first re-runs those watches, then
 * ticks from current_ until a child is still running or ends the composite. A takeover does not
 * tick anything itself: it moves current_ back and leaves the conditional's new result pending for
 * the loop to consume.
 */
#include "platform/bt_composites.h"

#include <algorithm>

namespace ws {

void SequentialComposite::OnChildAdded() {
  if (children_.back()->isConditional()) conditionals_.push_back(static_cast<uint32_t>(children_.size() - 1));
}

void SequentialComposite::OnStart() {
  current_ = 0;
  hasPending_ = false;
  for (auto& c : children_) c->status_ = TaskStatus::Inactive;  // none has run in this run yet
  watch_.clear();
  for (size_t j = 0; j < children_.size(); ++j) {
    if (children_[j]->abortsLowerPriority())
      watch_.push_back({static_cast<uint32_t>(j), true});
    else if (abortsSelf() && children_[j]->isConditional())
      watch_.push_back({static_cast<uint32_t>(j), false});
  }
  // With nothing to watch this is the largest uint32_t, so the test against current_ in OnUpdate
  // fails and the check is skipped.
  firstWatch_ = watch_.empty() ? kNone : watch_.front().index;
}

TaskStatus SequentialComposite::OnUpdate() {
  const size_t n = children_.size();
  if (n == 0) return TaskStatus::Success;
  // A pending result means the conditional was already re-run this tick by the parent, so it is
  // not checked again.
  if (!hasPending_ && firstWatch_ < current_) CheckAborts();
  while (current_ < n) {
    TaskStatus s;
    if (hasPending_) {
      s = pending_;
      hasPending_ = false;
    } else {
      s = children_[current_]->Tick();
    }
    if (s == TaskStatus::Running) return s;
    if (s != continueOn_) return s;
    ++current_;
  }
  return continueOn_;
}

bool SequentialComposite::ReevaluateChild(size_t k, TaskStatus& result) {
  // Only conditionals that ran in this run (or the last one) count.
  Task* c = children_[k].get();
  const TaskStatus before = c->status_;
  if (before == TaskStatus::Inactive) return false;
  TaskStatus s = c->Tick();
  if (s == TaskStatus::Running) {
    // A conditional that needs several ticks cannot be re-run in passing; close it.
    c->Interrupt();
    // The interrupted re-run must not replace the last finished result, which the next check
    // compares with.
    c->status_ = before;
    return false;
  }
  result = s;
  return s != before;
}

bool SequentialComposite::Reevaluate(size_t& index, TaskStatus& result) {
  for (uint32_t k : conditionals_) {
    if (ReevaluateChild(k, result)) {
      index = k;
      return true;
    }
  }
  return false;
}

// Later children go back to Inactive so that their results from the abandoned pass are not
// re-evaluated. For a Sequence whose child 0 turns from Success to Failure while child 1 runs,
// current_ becomes 0 and the pending Failure ends it.
void SequentialComposite::ResumeFrom(size_t index, TaskStatus result) {
  status_ = TaskStatus::Running;
  for (size_t i = index + 1; i < children_.size(); ++i) children_[i]->status_ = TaskStatus::Inactive;
  current_ = static_cast<uint32_t>(index);
  hasPending_ = true;
  pending_ = result;
}

void SequentialComposite::CheckAborts() {
  // Earlier children have the higher priority, so the first change found wins.
  for (const Watch& w : watch_) {
    const size_t j = w.index;
    // Watches are in ascending order, so the first one at or past the running child ends the
    // search.
    if (j >= current_ || current_ >= children_.size()) return;
    size_t k = 0;
    TaskStatus s = TaskStatus::Inactive;
    if (!w.lowerPriority) {
      if (!ReevaluateChild(j, s)) continue;
      children_[current_]->Interrupt();
      ResumeFrom(j, s);
      return;
    }
    // The cast relies on SequentialComposite being the one kind of task that answers true to
    // abortsLowerPriority.
    auto* higher = static_cast<SequentialComposite*>(children_[j].get());
    if (!higher->Reevaluate(k, s)) continue;
    children_[current_]->Interrupt();
    for (size_t i = j + 1; i < children_.size(); ++i) children_[i]->status_ = TaskStatus::Inactive;
    higher->ResumeFrom(k, s);
    current_ = static_cast<uint32_t>(j);
    return;
  }
}

void Parallel::OnStart() { results_.assign(children_.size(), TaskStatus::Inactive); }

TaskStatus Parallel::OnUpdate() {
  bool allDone = true;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (results_[i] == TaskStatus::Success) continue;
    TaskStatus s = children_[i]->Tick();
    results_[i] = s;
    if (s == TaskStatus::Failure) {
      for (auto& c : children_) c->Interrupt();
      return TaskStatus::Failure;
    }
    if (s == TaskStatus::Running) allDone = false;
  }
  // A failure has already returned, so a running child is all that can hold this back.
  return allDone ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace ws
