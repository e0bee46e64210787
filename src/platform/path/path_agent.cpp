/*
 * Each frame the agent decides whether a plan is due, asks the grid for a path and walks along it.
 * Update drives this: it raises pending_ (as SearchPath does), Plan turns that into path_, next_
 * and the planned record, and Move follows path_ from next_ onwards. The periodic check compares
 * the planned record with the current destination and grid to tell whether the path is stale.
 */
#include "platform/path/path_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/path/path_grid.h"

namespace ws {

void PathAgent::SearchPath() {
  if (hasDestination()) pending_ = true;
}

void PathAgent::Update() {
  const float dt = Time::deltaTime();
  PathGrid* grid = PathGrid::Instance;
  if (!phased_) {
    // Agents spawned together would all check at once every period; spread them over it.
    phased_ = true;
    // Counted from the engine's first id, so that a replay in the same process phases alike.
    const uint64_t id = GetInstanceID() - gameObject()->engine().firstObjectId();
    // Keeping only the fraction scatters neighbouring ids: 1, 2 and 3 give about 0.62, 0.24 and
    // 0.85, so at a rate of 0.5 s their first timers are 0.31, 0.12 and 0.43 s.
    double phase = std::fmod(static_cast<double>(id) * 0.6180339887, 1.0);
    repathTimer_ = static_cast<float>(phase) * std::max(repathRate, 0.f);
  }
  if (!planned_ && hasDestination()) {
    pending_ = true;  // the first destination is planned at once
  } else if ((repathTimer_ -= dt) <= 0) {
    // Restarts from the full rate without carrying the overshoot, so a long frame costs one check;
    // a rate of zero or less checks every frame.
    repathTimer_ = std::max(repathRate, 0.f);
    if (grid && hasDestination() &&
        (!(plannedFor_ == destination.xy()) || plannedGrid_ != grid->GetInstanceID() ||
         plannedVersion_ != grid->graph().version()))
      pending_ = true;
  }
  if (pending_) Plan();
  Move(dt);
}

void PathAgent::Plan() {
  pending_ = false;
  PathGrid* grid = PathGrid::Instance;
  // Without a grid planned_ stays as it was, so a first plan is asked for again every frame until
  // a grid exists.
  if (!grid || !hasDestination()) return;
  const Vector2 target = destination.xy();
  PathStatus status = grid->FindPath(transform()->position().xy(), target, path_);
  // Recorded for failures too, so an unreachable target is not searched again until it or the grid
  // changes.
  planned_ = true;
  plannedFor_ = target;
  plannedGrid_ = grid->GetInstanceID();
  // Read after FindPath, which may run the first scan and so move the version on.
  plannedVersion_ = grid->graph().version();
  if (status == PathStatus::Found) {
    hasPath_ = true;
    // Point 0 is the start, so walking aims at point 1; a path of one point aims at 0.
    next_ = std::min<size_t>(1, path_.size() - 1);
    warned_ = false;
    return;
  }
  hasPath_ = false;
  path_.clear();
  if (!warned_ || !(warnedFor_ == target)) {
    warned_ = true;
    warnedFor_ = target;
    Log::Warning("PathAgent '{}': no path to ({:.2f}, {:.2f}){}", name(), target.x, target.y,
                 status == PathStatus::NoWalkableCell ? ": the grid has no walkable cell" : "");
  }
}

void PathAgent::Move(float dt) {
  velocity_ = Vector3::zero();
  if (!hasPath_ || !canMove || dt <= 0 || maxSpeed <= 0) return;
  const Vector3 start = transform()->position();
  Vector2 p = start.xy();
  float remaining = remainingDistance();
  if (remaining <= 0) return;
  // With 0.3 left of a slowdownDistance of 0.6 the agent walks at half speed. The floor of 0.1
  // lets it arrive instead of creeping ever more slowly.
  float factor = slowdownDistance > 0 ? std::clamp(remaining / slowdownDistance, 0.1f, 1.f) : 1.f;
  float step = maxSpeed * factor * dt;
  while (step > 0) {
    Vector2 d = path_[next_] - p;
    float len = d.magnitude();
    if (len > step) {
      p += d * (step / len);
      break;
    }
    // What is left of the step carries on round the corner: a step of 0.5 with 0.2 to the corner
    // spends 0.3 on the next leg.
    p = path_[next_];
    step -= len;
    if (next_ + 1 >= path_.size()) break;
    ++next_;
  }
  transform()->SetPosition({p.x, p.y, start.z});
  velocity_ = Vector3(p - start.xy()) / dt;
}

float PathAgent::remainingDistance() const {
  if (!hasPath_) return kNowhere;
  Vector2 p = transform()->position().xy();
  float total = Vector2::Distance(p, path_[next_]);
  for (size_t i = next_ + 1; i < path_.size(); ++i) total += Vector2::Distance(path_[i - 1], path_[i]);
  return total;
}

bool PathAgent::reachedEndOfPath() const {
  return hasPath_ && next_ + 1 == path_.size() &&
         Vector2::Distance(transform()->position().xy(), path_.back()) <= endReachedDistance;
}

bool PathAgent::reachedDestination() const {
  if (!hasDestination()) return false;
  if (Vector2::Distance(transform()->position().xy(), destination.xy()) <= endReachedDistance) return true;
  // Until the next plan the path may still lead to an earlier destination, and its end must not
  // count for the new one.
  return reachedEndOfPath() && planned_ && plannedFor_ == destination.xy();
}

}  // namespace ws
