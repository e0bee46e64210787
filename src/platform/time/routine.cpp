/*
 * Runs coroutines and delayed calls, once per Tick. Each co_await stores a RoutineWait in the
 * coroutine's promise; Tick asks Due about it and calls Resume when it is met. The scheduler owns
 * the coroutine frames from Start or StartChild on. Stopping or cancelling only sets a flag, and
 * Sweep does the removal at the end of Tick, so indices hold and a routine can stop itself while
 * it runs.
 */
#include "platform/time/routine.h"

#include <algorithm>
#include <cassert>

#include "platform/objects/component.h"
#include "platform/objects/engine.h"
#include "platform/time/routine_scheduler.h"

namespace ws {

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  // Resetting the whole wait also releases the previous one's predicate and whatever it captured.
  p.wait = {};
  p.wait.kind = WaitKind::Seconds;
  // An absolute deadline: waiting 0.5 s at time 2.0 stores 2.5.
  p.wait.until = p.scheduler ? p.scheduler->engine().time().time + seconds : 0;
}
void WaitRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = {};
  p.wait.kind = WaitKind::Realtime;
  p.wait.until = p.scheduler ? p.scheduler->engine().time().unscaledTime + seconds : 0;
}
void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = {};
  p.wait.kind = WaitKind::NextFrame;
  p.wait.frame = p.scheduler ? p.scheduler->engine().time().frameCount : 0;
}
void WaitUntil::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = {};
  p.wait.kind = WaitKind::Until;
  p.wait.pred = std::move(pred);
}
void Routine::await_suspend(Handle parent) {
  auto& p = parent.promise();
  assert(p.scheduler && "a routine can only await another inside a started routine");
  p.wait = {};
  p.wait.kind = WaitKind::Routine;
  // Release hands the child's frame to the scheduler, so the awaited Routine no longer destroys
  // it. The child runs up to its first wait inside this call.
  p.wait.child = p.scheduler->StartChild(parent, Release());
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // An empty routine gives the null handle, id 0, which no entry ever has because ids start at 1.
  if (!h) return {};
  h.promise().scheduler = this;
  h.promise().owner = owner;
  uint64_t id = nextId_++;
  entries_.push_back({h, owner, id});
  // The routine runs up to its first wait before Start returns, so it may already be finished when
  // the caller gets the handle.
  Resume(entries_.size() - 1);
  return {id};
}

uint64_t RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
  if (!child) return 0;
  child.promise().scheduler = this;
  // Sharing the parent's owner lets StopAll end the children too.
  child.promise().owner = parent.promise().owner;
  uint64_t id = nextId_++;
  entries_.push_back({child, parent.promise().owner, id});
  Resume(entries_.size() - 1);
  return id;
}

void RoutineScheduler::Resume(size_t index) {
  Entry& e = entries_[index];
  if (e.cancelled || e.done) return;
  Routine::Handle h = e.handle;
  uint64_t id = e.id;
  // Resumes nest when a routine starts another, so the outer id is saved and restored afterwards.
  uint64_t prev = running_;
  running_ = id;
  h.promise().wait.kind = WaitKind::None;
  h.resume();
  running_ = prev;
  // entries_ may have grown; find the entry again by position (it never moves during a tick).
  Entry& after = entries_[index];
  if (h.done()) after.done = true;
  if (after.done || after.cancelled) dirty_ = true;
}

bool RoutineScheduler::Finished(uint64_t id) const {
  for (auto& e : entries_)
    if (e.id == id) return e.done || e.cancelled;
  // Ids are not reused and Sweep removes only ended routines, so an unknown id means finished. Id
  // 0, from an empty child, also counts as finished.
  return true;
}

bool RoutineScheduler::Due(const Entry& e) const {
  const auto& w = e.handle.promise().wait;
  const auto& t = engine_.time();
  switch (w.kind) {
    case WaitKind::None: return true;
    // The small tolerance stops rounding in the summed frame times from costing an extra frame.
    case WaitKind::Seconds: return t.time >= w.until - 1e-9;
    case WaitKind::Realtime: return t.unscaledTime >= w.until - 1e-9;
    case WaitKind::NextFrame: return t.frameCount > w.frame;
    case WaitKind::Until: return !w.pred || w.pred();
    case WaitKind::Routine: return Finished(w.child);
  }
  return true;
}

void RoutineScheduler::Tick() {
  // The count is fixed up front: routines started during this loop have already run to their first
  // wait and are next looked at in the following Tick. A child always sits after its parent, so
  // when it completes in this loop, the parent resumes one Tick later.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.cancelled || e.done) continue;
    if (Due(e)) Resume(i);
  }
  const size_t m = invokes_.size();
  const double now = engine_.time().time;
  for (size_t i = 0; i < m; ++i) {
    if (invokes_[i].cancelled || invokes_[i].due > now + 1e-9) continue;
    if (invokes_[i].rate < 0) {
      // Marked before the call, so that IsInvoking no longer counts it while it runs.
      invokes_[i].cancelled = true;
      dirty_ = true;
      auto fn = std::move(invokes_[i].fn);
      fn();
    } else {
      // The next time builds on the old due time, not on now, so lateness does not add up: due 1.0
      // at rate 0.5, run at 1.2, is next due at 1.5. An entry runs at most once per Tick, even
      // when it is several periods behind.
      invokes_[i].due += std::max(invokes_[i].rate, 1e-4f);
      // The call may append to invokes_; keep the callable out of the vector while it runs.
      auto fn = std::move(invokes_[i].fn);
      fn();
      // Indexed afresh because the vector may have been reallocated; a call that cancelled itself
      // is not restored.
      if (!invokes_[i].cancelled) invokes_[i].fn = std::move(fn);
    }
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (!dirty_) return;
  bool kept = false;
  size_t w = 0;
  for (size_t r = 0; r < entries_.size(); ++r) {
    Entry& e = entries_[r];
    if ((e.done || e.cancelled) && e.id != running_ && !IsAncestorRunning(e)) {
      e.handle.destroy();
      continue;
    }
    if (e.done || e.cancelled) kept = true;
    // Compacts in place and keeps the order, which Tick relies on to visit parents before their
    // children.
    if (w != r) entries_[w] = entries_[r];
    ++w;
  }
  entries_.resize(w);
  std::erase_if(invokes_, [](const InvokeEntry& i) { return i.cancelled; });
  // Stays set while an ended routine had to be kept, so that the next Sweep tries again.
  dirty_ = kept;
}

bool RoutineScheduler::IsAncestorRunning(const Entry& e) const {
  // A routine being resumed may be suspended inside a nested resume chain; never destroy a
  // frame that is on the resume stack right now.
  return running_ != 0 && e.id == running_;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  for (auto& e : entries_)
    if (e.id == h.id && !e.done) { e.cancelled = true; dirty_ = true; }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner && !e.done) { e.cancelled = true; dirty_ = true; }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  for (auto& e : entries_)
    if (e.id == h.id) return !e.done && !e.cancelled;
  return false;
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (auto& e : entries_) n += !e.done && !e.cancelled;
  return n;
}

void RoutineScheduler::Invoke(Component* owner, std::string_view name, float delay, float rate,
                              std::function<void()> fn) {
  // A negative delay counts as 0; even then the call waits for a Tick and never runs from here.
  invokes_.push_back({owner, std::string(name), engine_.time().time + std::max(0.0f, delay), rate, std::move(fn)});
}

void RoutineScheduler::CancelInvoke(const Component* owner, std::string_view name) {
  for (auto& i : invokes_)
    if (i.owner == owner && (name.empty() || i.name == name)) { i.cancelled = true; dirty_ = true; }
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  for (auto& i : invokes_)
    if (!i.cancelled && i.owner == owner && (name.empty() || i.name == name)) return true;
  return false;
}

void RoutineScheduler::Clear() {
  // Destroys every frame whatever its state, so this must not be called from inside a routine.
  // nextId_ is left alone, which keeps old handles from matching later routines.
  for (auto& e : entries_) e.handle.destroy();
  entries_.clear();
  invokes_.clear();
}

}  // namespace ws
