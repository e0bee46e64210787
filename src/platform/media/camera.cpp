/*
 * Finds the camera that shows the world, converts points between pixels, viewport fractions and
 * world units, and steers the main camera from virtual rigs. Cameras and rigs add themselves to
 * the CameraBrain's lists when enabled and leave them when disabled, and the static lookups read
 * those lists. Once a frame the brain picks a rig, starts a blend if the pick changed, and writes
 * the resulting position and lens size to the main camera. The conversions compute from the
 * camera's current values, so they follow that write at once.
 */
#include "platform/media/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/screen.h"

namespace ws {

// ---------------------------------------------------------------- Camera

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  CameraBrain* brain = e->TryGet<CameraBrain>();
  if (!brain) return nullptr;
  // The tag wins wherever it stands in the list, even on a camera with a target texture, so the
  // loop runs on after finding a fallback.
  Camera* fallback = nullptr;
  for (Camera* c : brain->cameras()) {
    if (c->ownSceneOnly) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!fallback && !c->targetTexture) fallback = c;
  }
  return fallback;
}

Camera* Camera::OfScene(const Scene* scene) {
  if (!scene) return nullptr;
  for (Camera* c : allCameras())
    if (c->ownSceneOnly && c->gameObject()->scene() == scene) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
  // Gives callers a valid reference to an empty list when there is no engine or no brain.
  static const std::vector<Camera*> none;
  Engine* e = Engine::Current();
  CameraBrain* brain = e ? e->TryGet<CameraBrain>() : nullptr;
  return brain ? brain->cameras() : none;
}

Rect Camera::pixelRect() const {
  float w, h;
  if (targetTexture) {
    w = static_cast<float>(targetTexture->width);
    h = static_cast<float>(targetTexture->height);
  } else {
    Screen& s = gameObject()->engine().Get<Screen>();
    w = static_cast<float>(s.widthPx);
    h = static_cast<float>(s.heightPx);
  }
  // On an 800 × 600 output, a rect of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }
float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::worldRect() const {
  Vector3 p = transform()->position();
  // Both are half extents: size 5 at aspect 1.6 gives w = 8, h = 5, a view of 16 by 10 units
  // centred on the camera.
  float h = orthographicSize, w = orthographicSize * aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  // An output without width or height maps to 0 instead of dividing by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Rect w = worldRect();
  return {w.x + v.x * w.width, w.y + v.y * w.height, transform()->position().z + v.z};
}
Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
  Rect w = worldRect();
  return {w.width > 0 ? (p.x - w.x) / w.width : 0, w.height > 0 ? (p.y - w.y) / w.height : 0,
          p.z - transform()->position().z};
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Ray Camera::ScreenPointToRay(Vector3 s) const {
  // A z of 0 puts the origin on the camera's own plane.
  Vector3 origin = ScreenToWorldPoint({s.x, s.y, 0});
  return {origin, {0, 0, 1}};
}

void Camera::OnEnable() { gameObject()->engine().Get<CameraBrain>().Register(*this); }
void Camera::OnDisable() {
  if (CameraBrain* b = gameObject()->engine().TryGet<CameraBrain>()) b->Unregister(*this);
}

// ---------------------------------------------------------------- VirtualCamera

bool VirtualCamera::isLive() const {
  CameraBrain* b = gameObject()->engine().TryGet<CameraBrain>();
  return b && b->liveCamera() == this;
}
void VirtualCamera::OnEnable() { gameObject()->engine().Get<CameraBrain>().Register(*this); }
void VirtualCamera::OnDisable() {
  if (CameraBrain* b = gameObject()->engine().TryGet<CameraBrain>()) b->Unregister(*this);
}

// ---------------------------------------------------------------- CameraBrain

void CameraBrain::Register(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void CameraBrain::Unregister(Camera& c) { std::erase(cameras_, &c); }
void CameraBrain::Register(VirtualCamera& v) {
  // The stamp is renewed at each registration, so a rig that is disabled and enabled again wins
  // ties against rigs of its priority that stayed on.
  v.enabledOrder_ = nextOrder_++;
  if (std::find(rigs_.begin(), rigs_.end(), &v) == rigs_.end()) rigs_.push_back(&v);
}
void CameraBrain::Unregister(VirtualCamera& v) { std::erase(rigs_, &v); }

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : rigs_)
    if (!best || v->priority > best->priority || (v->priority == best->priority && v->enabledOrder_ > best->enabledOrder_))
      best = v;
  return best;
}

Vector2 CameraBrain::Noise(float amplitude, float frequency, float time) {
  if (amplitude == 0) return {};
  // Sums of sines at unrelated rates: smooth, never repeating visibly, within [-1, 1].
  float t = time * frequency * 2 * kPi;
  // The weights 0.5, 0.3 and 0.2 add up to 1, which keeps each axis within ± amplitude.
  float x = 0.5f * std::sin(t * 1.00f + 0.3f) + 0.3f * std::sin(t * 2.31f + 1.7f) + 0.2f * std::sin(t * 4.13f + 4.1f);
  float y = 0.5f * std::sin(t * 1.13f + 2.9f) + 0.3f * std::sin(t * 2.71f + 0.6f) + 0.2f * std::sin(t * 3.87f + 5.3f);
  return {x * amplitude, y * amplitude};
}

// Despite being const, this moves the rig's own transform to its target, leaving z alone. Only the
// live rig is passed in, so the others do not follow while they wait.
CameraBrain::Pose CameraBrain::PoseOf(VirtualCamera& v) const {
  Transform* t = v.transform();
  if (Transform* f = v.follow.get()) {
    Vector3 p = t->position();
    Vector3 target = f->position();
    t->SetPosition({target.x + v.followOffset.x, target.y + v.followOffset.y, p.z});
  }
  return {t->position().xy(), v.orthographicSize};
}

void CameraBrain::LateFrame() {
  VirtualCamera* pick = PickLive();
  if (pick != live_.get()) {
    VirtualCamera* previous = live_.get();
    Camera* cam = Camera::main();
    // The blend starts from where the main camera is now, so a change in the middle of a blend
    // carries on without a jump. With no previous rig the view cuts.
    if (blendTime > 0 && previous && cam) {
      blendFrom_ = {cam->transform()->position().xy(), cam->orthographicSize};
      blendElapsed_ = 0;
      blending_ = true;
    } else {
      blending_ = false;
    }
    // Set before the event, so that listeners asking liveCamera() or isLive() get the new rig.
    live_ = pick;
    liveChanged.Raise(previous, pick);
  }
  // Read again through the Ref, because listeners have run since the pick.
  VirtualCamera* live = live_.get();
  if (!live) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Pose pose = PoseOf(*live);
  if (blending_) {
    blendElapsed_ += engine_.time().deltaTime;
    // The end point is the rig's pose of this frame, so a moving rig is still met exactly. Setting
    // blendTime to 0 midway finishes the blend here.
    float u = blendTime > 0 ? Mathf::SmoothStep(0, 1, blendElapsed_ / blendTime) : 1;
    pose.position = blendFrom_.position + (pose.position - blendFrom_.position) * u;
    pose.size = Mathf::LerpUnclamped(blendFrom_.size, pose.size, u);
    if (blendElapsed_ >= blendTime) blending_ = false;
  }
  // Added after the blend, so the shake has full strength from the new rig's first frame.
  Vector2 shake = Noise(live->noiseAmplitude, live->noiseFrequency, static_cast<float>(engine_.time().time));
  Transform* t = cam->transform();
  t->SetPosition({pose.position.x + shake.x, pose.position.y + shake.y, t->position().z});
  cam->orthographicSize = pose.size;
}

}  // namespace ws
