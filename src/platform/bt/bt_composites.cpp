/*
 * Runs children in order or side by side, and lets conditionals that were already passed take
 * control back. A sequential composite lists its watches when it starts, re-runs those before the
 * current child on each tick, and on a takeover interrupts that child and resumes at the watched
 * one. The re-run result is left pending, so RunChildren uses it instead of ticking the
 * conditional again. FindRunningPath records the chain of running composites, which lets the tree
 * skip the walk from the root.
 */
#include "platform/bt/bt_composites.h"

#include <algorithm>
#include <exception>

namespace ws {

void SequentialComposite::OnChildAdded() {
  if (children_.back()->isConditional()) conditionals_.push_back(static_cast<uint32_t>(children_.size() - 1));
}

void SequentialComposite::AddWatch(const Watch& w) {
  if (watchCount_ < kInlineWatches) {
    inlineWatch_[watchCount_++] = w;
    return;
  }
  // Once the inline array is full, its entries are copied too, so the vector holds the complete
  // list in order.
  if (watchCount_ == kInlineWatches) moreWatch_.assign(inlineWatch_, inlineWatch_ + kInlineWatches);
  moreWatch_.push_back(w);
  ++watchCount_;
}

void SequentialComposite::OnStart() {
  SetCurrent(0);
  hasPending_ = false;
  for (auto& c : children_) c->status_ = TaskStatus::Inactive;  // none has run in this run yet
  // Rebuilt each run, so a changed abortType counts; the lists do not change while it runs.
  watchCount_ = 0;
  moreWatch_.clear();
  const bool self = abortsSelf();
  for (size_t j = 0; j < children_.size(); ++j) {
    Task* c = children_[j].get();
    const auto index = static_cast<uint32_t>(j);
    if (c->abortsLowerPriority()) {
      auto* higher = static_cast<SequentialComposite*>(c);
      // These conditionals sit one level down: the watch keeps their place in the child (k) and
      // the child's place here (index).
      for (uint32_t k : higher->conditionals_) AddWatch({higher->children_[k].get(), higher, k, index});
    } else if (self && c->isConditional()) {
      AddWatch({c, this, index, index});
    }
  }
  // Watches are added in child order, so the first has the lowest index and one comparison can
  // rule out any check.
  firstWatch_ = watchCount_ == 0 ? kNone : watches()[0].index;
}

TaskStatus SequentialComposite::OnUpdate() {
  if (children_.empty()) return TaskStatus::Success;
  // A pending result means the watches were already re-run in this tick.
  if (!hasPending_ && firstWatch_ < current_) CheckAborts();
  return RunChildren();
}

TaskStatus SequentialComposite::RunChildren() {
  const size_t n = children_.size();
  while (current_ < n) {
    TaskStatus s;
    if (hasPending_) {
      s = pending_;
      hasPending_ = false;
    } else {
      s = currentTask_->Tick();
    }
    if (s == TaskStatus::Running) return s;
    // Only continueOn_ moves to the next child. If it is Success, one Failure ends the run with
    // Failure, and passing the last child gives Success.
    if (s != continueOn_) return s;
    SetCurrent(current_ + 1);
  }
  return continueOn_;
}

void SequentialComposite::CloseUnfinished(Task* c, TaskStatus before) {
  // A conditional that needs several ticks cannot be re-run in passing; close it.
  c->Interrupt();
  // Interrupt left the status Inactive; the result from before the re-run is put back.
  c->status_ = before;
}

void SequentialComposite::ResumeFrom(size_t index, TaskStatus result) {
  // Marked running so that the next Tick skips OnStart, which would go back to child 0 and drop
  // the pending result.
  status_ = TaskStatus::Running;
  for (size_t i = index + 1; i < children_.size(); ++i) children_[i]->status_ = TaskStatus::Inactive;
  SetCurrent(index);
  hasPending_ = true;
  pending_ = result;
}

void SequentialComposite::TakeOver(const Watch& w, TaskStatus result) {
  const size_t j = w.index;
  // Must come before SetCurrent, while currentTask_ still points to the child that loses control.
  currentTask_->Interrupt();
  if (w.owner == this) {
    ResumeFrom(j, result);
    return;
  }
  for (size_t i = j + 1; i < children_.size(); ++i) children_[i]->status_ = TaskStatus::Inactive;
  // The owner is child j and resumes at its own conditional. If child 2 runs and a watch of child
  // 0 fires, child 2 is interrupted, 1 and 2 become Inactive, and child 0 runs on.
  w.owner->ResumeFrom(w.ownerIndex, result);
  SetCurrent(j);
}

TaskStatus SequentialComposite::TickAfterCheck() {
  try {
    // Goes past OnUpdate because the tree has already checked the watches; the composite must be
    // running.
    TaskStatus s = RunChildren();
    if (s != TaskStatus::Running) {
      status_ = s;
      if (tree_) tree_->RunningPathChanged();
      RunOnEnd();
    }
    return s;
  } catch (const std::exception& e) {
    ReportThrow(e.what());
  } catch (...) {
    ReportThrow("an exception that is not a std::exception");
  }
}

void SequentialComposite::FindRunningPath(BehaviorTree& tree) {
  tree.pathStale_ = false;
  // The length stays 0 until the whole path is known, so each early return below leaves the tree
  // ticking from the root.
  tree.pathLength_ = 0;
  tree.pathWatchCount_ = 0;
  size_t length = 0, watches = 0;
  Task* t = tree.root_.get();
  while (t && t->kind_ == Kind::Sequential && t->running()) {
    auto* c = static_cast<SequentialComposite*>(t);
    // A result waiting would be taken instead of ticking the child.
    if (length == BehaviorTree::kMaxPath || c->hasPending_) return;
    // The watches CheckAborts would re-run: those before the running child.
    const Watch* w = c->watches();
    // The list is sorted by index, so the loop can stop at the first watch that is not before the
    // running child.
    for (uint32_t k = 0; k < c->watchCount_ && w[k].index < c->current_; ++k) {
      if (watches == BehaviorTree::kMaxPathWatches) return;
      tree.pathWatches_[watches++] = {w[k].conditional, static_cast<uint8_t>(length), static_cast<uint8_t>(k)};
    }
    tree.path_[length++] = c;
    t = c->currentTask_;
  }
  // Other parents, such as Parallel, may have several running children, so no single path leads
  // through them.
  if (!t || (t->kind_ != Kind::Leaf && t->kind_ != Kind::Conditional) || !t->running()) return;
  tree.leaf_ = t;
  tree.pathWatchCount_ = static_cast<uint8_t>(watches);
  tree.pathLength_ = static_cast<uint8_t>(length);
}

void Parallel::OnStart() { results_.assign(children_.size(), TaskStatus::Inactive); }

TaskStatus Parallel::OnUpdate() {
  bool allDone = true;
  for (size_t i = 0; i < children_.size(); ++i) {
    // A child that succeeded waits for the others and is not ticked again in this run.
    if (results_[i] == TaskStatus::Success) continue;
    TaskStatus s = children_[i]->Tick();
    results_[i] = s;
    if (s == TaskStatus::Failure) {
      // Finished children ignore this; those still running from earlier ticks end now, and later
      // ones are not ticked.
      for (auto& c : children_) c->Interrupt();
      return TaskStatus::Failure;
    }
    if (s == TaskStatus::Running) allDone = false;
  }
  return allDone ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace ws
