// PathAgent: walks its object along paths on the station's PathGrid.
//
// Set `destination`; the agent takes it up at its next path update (every `repathRate`
// seconds it re-plans when the destination has changed or the grid was rescanned; its first
// destination is planned at once), or at once after SearchPath(). A destination off the grid or on a blocked cell is replaced by
// the nearest walkable point; an unreachable one leaves the agent standing without a path
// (logged once per destination). The agent walks the smoothed path at `maxSpeed`, slowing
// down over the last `slowdownDistance`, in the plane of the grid (its z is kept).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class PathAgent : public Component {
 public:
  static constexpr float kNowhere = std::numeric_limits<float>::infinity();

  /// Where to walk, world units; infinite (the default) for nowhere.
  Vector3 destination{kNowhere, kNowhere, kNowhere};
  /// World units per second.
  float maxSpeed = 1;
  /// While false the agent stands still and its velocity reads zero; planning goes on.
  bool canMove = true;
  /// Seconds between checks for a changed destination or a rescanned grid.
  float repathRate = 0.5f;
  /// World units: this close to the end of the path counts as having reached it.
  float endReachedDistance = 0.2f;
  /// World units before the end of the path over which walking slows down.
  float slowdownDistance = 0.6f;

  /// Plans a path to the destination before the agent next moves (this frame's Update, or
  /// the next one's); pathPending() reads true until then.
  void SearchPath();

  /// World units per second, this frame; zero while standing or while movement is disabled.
  Vector3 velocity() const { return velocity_; }
  /// Waiting for a path calculation.
  bool pathPending() const { return pending_; }
  /// Holds a path (kept after its end is reached, until the next plan replaces it).
  bool hasPath() const { return hasPath_; }
  /// Has walked to within endReachedDistance of the end of its path.
  bool reachedEndOfPath() const;
  /// Is within endReachedDistance of the destination, or has reached the end of a path
  /// planned for the current destination (the nearest it can get when that is blocked).
  bool reachedDestination() const;
  /// Along the path to its end, world units; infinite without a path.
  float remainingDistance() const;
  /// The smoothed path: the start, each turn, the end (world units).
  const std::vector<Vector2>& path() const { return path_; }

  void Update() override;

 private:
  bool hasDestination() const { return std::isfinite(destination.x) && std::isfinite(destination.y); }
  void Plan();
  void Move(float dt);

  std::vector<Vector2> path_;
  size_t next_ = 0;  // index of the path point walked towards
  Vector3 velocity_;
  float repathTimer_ = 0;
  bool phased_ = false;
  bool pending_ = false;
  bool hasPath_ = false;
  bool planned_ = false;      // a plan was made for plannedFor_ on the grid below
  Vector2 plannedFor_;
  uint64_t plannedGrid_ = 0;  // instance id of the grid, and its version, at that plan
  uint32_t plannedVersion_ = 0;
  bool warned_ = false;  // the unreachable warning for warnedFor_ was written
  Vector2 warnedFor_;
};

}  // namespace ws
