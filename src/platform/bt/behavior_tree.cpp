/*
 * Runs a behaviour tree one tick at a time and ends its tasks when they are interrupted, replaced
 * or destroyed. A tick starts at the root, or, while the remembered running path holds, goes
 * straight to the running leaf after the watched conditionals above it are re-run. Results then
 * climb from parent to parent until one is still running. Changes to the path mark it stale, and
 * the end of the tick looks for it again.
 */
#include "platform/bt/behavior_tree.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "platform/base/log.h"
#include "platform/bt/bt_composites.h"

namespace ws {

const char* ToString(TaskStatus status) {
  switch (status) {
    case TaskStatus::Inactive: return "Inactive";
    case TaskStatus::Running: return "Running";
    case TaskStatus::Success: return "Success";
    case TaskStatus::Failure: return "Failure";
  }
  return "?";
}

GameObject* Task::gameObject() const { return tree_ ? tree_->gameObject() : nullptr; }
Transform* Task::transform() const { return tree_ ? tree_->transform() : nullptr; }

void Task::Interrupt() {
  if (status_ != TaskStatus::Running) return;
  if (kind_ != Kind::Conditional && tree_) tree_->RunningPathChanged();
  try {
    InterruptChildren();
    // The status changes before the end hook, so OnEnd can tell an interruption (Inactive) from a
    // finish, and a nested Interrupt returns at once.
    status_ = TaskStatus::Inactive;
    RunOnEnd();
  } catch (const std::exception& e) {
    ReportThrow(e.what());
  } catch (...) {
    ReportThrow("an exception that is not a std::exception");
  }
}

void Task::ReportThrow(const char* what) const {
  // Swallowing the exception would leave the tree half-run; the task's author must fix it.
  int rc = 0;
  // The demangler allocates the name with malloc, so it is released with free; on failure the raw
  // type name is used.
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &rc);
  std::string type = rc == 0 && demangled ? demangled : typeid(*this).name();
  std::free(demangled);
  GameObject* g = gameObject();
  std::string line = fmt::format("behaviour task '{}' of '{}' threw: {} (a task must not throw)", type,
                                 g ? g->name : std::string("no object"), what);
  Log::Error("{}", line);
  // Written directly as well, because the log's echo may be off when the program aborts.
  std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}

Task* ParentTask::AddChild(std::unique_ptr<Task> child) {
  assert(child && "AddChild: null child");
  assert(!running() && "AddChild: build the tree before it runs");
  if (!child) return nullptr;
  // The tree may still be null here; SetRoot later binds the whole subtree.
  child->Bind(tree());
  children_.push_back(std::move(child));
  OnChildAdded();
  return children_.back().get();
}

void ParentTask::Bind(BehaviorTree* tree) {
  Task::Bind(tree);
  for (auto& c : children_) c->Bind(tree);
}

void ParentTask::InterruptChildren() {
  for (auto& c : children_) c->Interrupt();
}

Task* BehaviorTree::SetRoot(std::unique_ptr<Task> root) {
  if (ticking_) {
    assert(!"SetRoot: a tree cannot replace itself while it ticks; do it from outside the tree");
    Log::Error("BehaviorTree '{}': SetRoot refused while the tree ticks", name());
    return root_.get();
  }
  // The old tasks must end while they still exist, since their end hooks run here.
  if (root_) root_->Interrupt();
  root_ = std::move(root);
  restartRequested_ = false;
  // The path holds raw pointers into the old tree, so it is dropped and the next tick starts from
  // the root.
  pathLength_ = 0;
  pathStale_ = true;
  if (root_) root_->Bind(this);
  return root_.get();
}

inline void BehaviorTree::TickRunningPath() {
  // Top down, as a tick from the root: each composite re-runs its watched conditionals
  // before its running child ticks; one that takes over runs on from there.
  const size_t length = pathLength_;
  // i is the depth where ticking resumes; i == length means the leaf.
  size_t i = length;
  for (size_t k = 0; k < pathWatchCount_; ++k) {
    const PathWatch& w = pathWatches_[k];
    TaskStatus result;
    if (SequentialComposite::Reevaluate(w.conditional, result)) {
      SequentialComposite* c = path_[w.depth];
      c->TakeOver(c->watches()[w.index], result);
      i = w.depth;
      // The first takeover wins: it has interrupted the branch that the deeper watches belong to.
      break;
    }
  }
  TaskStatus s = i < length ? path_[i]->TickAfterCheck() : leaf_->Tick();
  // Bottom up, each composite takes its child's result as a tick from the root would.
  while (i-- > 0 && s != TaskStatus::Running) {
    // The waiting result makes the composite skip its child's tick and its abort checks, so
    // nothing runs twice in one tick. With a path of two, a finished leaf goes to path_[1], and
    // path_[0] is reached only if path_[1] finishes too.
    path_[i]->hasPending_ = true;
    path_[i]->pending_ = s;
    s = path_[i]->Tick();
  }
}

void BehaviorTree::Tick() {
  const bool onPath = !pathStale_ && pathLength_ != 0;  // then the root is running
  if (!onPath) {
    if (!root_) return;
    TaskStatus s = root_->status();
    if ((s == TaskStatus::Success || s == TaskStatus::Failure) && !restartWhenComplete) return;
  }
  ticking_ = true;
  if (onPath)
    TickRunningPath();
  else
    root_->Tick();
  // Cleared before the requested restart below, which would otherwise only postpone itself again.
  ticking_ = false;
  ++tickCount_;
  if (pathStale_) SequentialComposite::FindRunningPath(*this);
  if (restartRequested_) Restart();
}

void BehaviorTree::Restart() {
  if (!root_) return;
  if (ticking_) {
    restartRequested_ = true;
    return;
  }
  restartRequested_ = false;
  root_->Interrupt();
  // Interrupt leaves a finished root alone; this reset lets it run again even without
  // restartWhenComplete.
  root_->status_ = TaskStatus::Inactive;
}

void BehaviorTree::OnDestroy() {
  if (root_) root_->Interrupt();
}

}  // namespace ws
