/*
 * Each update ticks the one child at most once and maps its status to the decorator's own, with
 * Running passed straight through, so a child that needs several ticks keeps its decorator
 * running.
 */
#include "platform/bt/bt_decorators.h"

#include <cassert>

#include "platform/base/log.h"

namespace ws {

void Decorator::OnChildAdded() {
  if (children_.size() <= 1) return;
  assert(!"a decorator takes one child; wrap several in a composite");
  Log::Error("a decorator's second child was ignored");
  // The newcomer is last in the list, so dropping it leaves child() as the first one added.
  children_.pop_back();
}

TaskStatus Repeater::OnUpdate() {
  Task* c = child();
  if (!c) return TaskStatus::Success;
  if (!repeatForever && count <= 0) return TaskStatus::Success;
  TaskStatus s = c->Tick();
  if (s == TaskStatus::Running) return s;
  ++runs_;
  if (s == TaskStatus::Failure && endOnFailure) return s;
  // With count 3, the first two finishes give Running and the third returns the child's own
  // result.
  if (!repeatForever && runs_ >= count) return s;
  return TaskStatus::Running;
}

TaskStatus Inverter::OnUpdate() {
  Task* c = child();
  if (!c) return TaskStatus::Success;
  switch (c->Tick()) {
    case TaskStatus::Success: return TaskStatus::Failure;
    case TaskStatus::Failure: return TaskStatus::Success;
    default: return TaskStatus::Running;
  }
}

TaskStatus UntilFailure::OnUpdate() {
  Task* c = child();
  if (!c) return TaskStatus::Success;
  return c->Tick() == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus ReturnSuccess::OnUpdate() {
  Task* c = child();
  if (!c) return TaskStatus::Success;
  return c->Tick() == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
}

}  // namespace ws
