#include "platform/bt_composites.h"

#include <algorithm>

namespace ws {

void SequentialComposite::OnStart() {
  current_ = 0;
  hasPending_ = false;
  results_.assign(children_.size(), TaskStatus::Inactive);
}

TaskStatus SequentialComposite::OnUpdate() {
  const size_t n = children_.size();
  if (n == 0) return TaskStatus::Success;
  if (!hasPending_) CheckAborts();
  while (current_ < n) {
    TaskStatus s;
    if (hasPending_) {
      s = pending_;
      hasPending_ = false;
    } else {
      s = children_[current_]->Tick();
    }
    results_[current_] = s;
    if (s == TaskStatus::Running) return s;
    if (s != continueOn_) return s;
    ++current_;
  }
  return continueOn_;
}

bool SequentialComposite::ReevaluateChild(size_t k, TaskStatus& result) {
  Task* c = children_[k].get();
  if (!c->isConditional() || results_[k] == TaskStatus::Inactive) return false;
  TaskStatus s = c->Tick();
  if (s == TaskStatus::Running) {
    // A conditional that needs several ticks cannot be re-run in passing; close it.
    c->Interrupt();
    return false;
  }
  result = s;
  return s != results_[k];
}

bool SequentialComposite::Reevaluate(size_t& index, TaskStatus& result) {
  for (size_t k = 0; k < results_.size(); ++k) {
    if (ReevaluateChild(k, result)) {
      index = k;
      return true;
    }
  }
  return false;
}

void SequentialComposite::ResumeFrom(size_t index, TaskStatus result) {
  status_ = TaskStatus::Running;
  std::fill(results_.begin() + static_cast<std::ptrdiff_t>(index), results_.end(), TaskStatus::Inactive);
  current_ = index;
  hasPending_ = true;
  pending_ = result;
}

void SequentialComposite::CheckAborts() {
  // Earlier children have the higher priority, so the first change found wins.
  for (size_t j = 0; j < current_ && current_ < children_.size(); ++j) {
    Task* c = children_[j].get();
    size_t k = 0;
    TaskStatus s = TaskStatus::Inactive;
    if (abortsSelf() && c->isConditional()) {
      if (!ReevaluateChild(j, s)) continue;
      children_[current_]->Interrupt();
      ResumeFrom(j, s);
      return;
    }
    if (c->abortsLowerPriority()) {
      auto* higher = static_cast<SequentialComposite*>(c);
      if (!higher->Reevaluate(k, s)) continue;
      children_[current_]->Interrupt();
      std::fill(results_.begin() + static_cast<std::ptrdiff_t>(j), results_.end(), TaskStatus::Inactive);
      higher->ResumeFrom(k, s);
      current_ = j;
      return;
    }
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
  return allDone ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace ws
