// The trigger pass of Physics2D: which trigger pairs touch after a step, and their callbacks.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics2d_detail.h"
#include "platform/physics/rigidbody2d.h"

namespace ws {
namespace {

using physics_detail::B;
using physics_detail::ColliderOf;

constexpr int kMaxSweepSamples = 16;

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Whether two fixtures' shapes touch, through Box2D's manifold routines for the shapes we
// build (much quicker than the general distance test), with its skin as in its own contacts.
bool ShapesTouch(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
  b2Manifold m;
  const bool circleA = a->GetType() == b2Shape::e_circle, circleB = b->GetType() == b2Shape::e_circle;
  const bool polyA = a->GetType() == b2Shape::e_polygon, polyB = b->GetType() == b2Shape::e_polygon;
  if (circleA && circleB) {
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
  } else if (polyA && circleB) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
  } else if (circleA && polyB) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(b), xb, static_cast<const b2CircleShape*>(a), xa);
  } else if (polyA && polyB) {
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2PolygonShape*>(b), xb);
  } else {
    return b2TestOverlap(a, 0, b, 0, xa, xb);
  }
  return m.pointCount > 0;
}

b2Transform Lerp(const b2Transform& a, const b2Transform& b, float t) {
  b2Transform x;
  x.p = a.p + t * (b.p - a.p);
  float aa = a.q.GetAngle(), ab = b.q.GetAngle();
  x.q.Set(aa + t * (ab - aa));
  return x;
}

}  // namespace

void Physics2D::DetectTriggers() {
  ++stepStamp_;
  // Straight through the broad phase (its template query inlines this callback).
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  struct Finder {
    Physics2D* self;
    const b2BroadPhase* broadPhase;
    Collider2D* trigger;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      self->TestPair(*trigger, *ColliderOf(proxy->fixture));
      return true;
    }
  } finder{this, &broadPhase, nullptr};
  for (size_t i = 0; i < triggers_.size(); ++i) {
    Collider2D* t = triggers_[i];
    if (!t->fixture_) continue;
    finder.trigger = t;
    // A body's box in the tree covers its whole motion in the step, so fast ones are found.
    broadPhase.Query(&finder, t->fixture_->GetAABB(0));
  }
}

void Physics2D::TestPair(Collider2D& trigger, Collider2D& other) {
  if (&other == &trigger || other.gameObject() == trigger.gameObject()) return;
  const b2Fixture* fa = trigger.fixture_;
  const b2Fixture* fb = other.fixture_;
  if (fa->GetBody() == fb->GetBody()) return;
  // A body's box covers its whole motion in the step: apart boxes are apart shapes.
  if (!b2TestOverlap(fa->GetAABB(0), fb->GetAABB(0))) return;
  const bool moved = Moved(trigger) | Moved(other);  // both, so each notes its layer
  if (!LayersCollide(trigger.gameObject()->layer, other.gameObject()->layer)) return;
  const uint64_t key = PairKey(trigger.serial_, other.serial_);
  const uint32_t slot = contactIndex_.Find(key);
  const bool known = slot != PairTable::kNone;
  if (known && contacts_[slot].stamp == stepStamp_) return;  // seen from the other side
  bool touching;
  if (!moved) {
    touching = known;  // neither moved: the pair is as it was
  } else {
    touching = ShapesTouch(fa->GetShape(), fa->GetBody()->GetTransform(), fb->GetShape(), fb->GetBody()->GetTransform()) ||
               SweptOverlap(trigger, other);
  }
  if (!touching) return;
  if (known) {
    contacts_[slot].stamp = stepStamp_;
    return;
  }
  contactIndex_.Set(key, static_cast<uint32_t>(contacts_.size()));
  contacts_.push_back({&trigger, &other, key, stepStamp_, false});
}

// Catches a fast body that crossed the other within one step (Box2D's continuous collision
// ignores sensors): the two are tested at poses in between. Only simulated motion is swept; a
// transform set by game code is a jump, not a path.
bool Physics2D::Moved(Collider2D& c) const {
  if (c.layerStamp_ != stepStamp_) {
    int layer = c.gameObject()->layer;
    c.layerChanged_ = layer != c.layerSeen_;
    c.layerSeen_ = layer;
    c.layerStamp_ = stepStamp_;
  }
  return c.layerChanged_ || (c.body_ ? c.body_->movedStamp_ : c.movedStamp_) == stepStamp_;
}

bool Physics2D::SweptOverlap(const Collider2D& a, const Collider2D& b) const {
  const b2Transform& endA = a.fixture_->GetBody()->GetTransform();
  const b2Transform& endB = b.fixture_->GetBody()->GetTransform();
  auto startOf = [](const Collider2D& c, const b2Transform& end) {
    if (!c.body_) return end;
    return b2Transform(B(c.body_->stepStartPosition_), b2Rot(c.body_->stepStartAngle_));
  };
  b2Transform startA = startOf(a, endA), startB = startOf(b, endB);
  float travel = std::max((endA.p - startA.p).Length(), (endB.p - startB.p).Length());
  float reach = 0.5f * std::min(a.minHalfExtent_, b.minHalfExtent_);
  if (travel <= reach) return false;
  int samples = std::min(kMaxSweepSamples, static_cast<int>(std::ceil(travel / reach)));
  for (int k = 1; k < samples; ++k) {
    float s = static_cast<float>(k) / static_cast<float>(samples);
    if (ShapesTouch(a.fixture_->GetShape(), Lerp(startA, endA, s), b.fixture_->GetShape(), Lerp(startB, endB, s)))
      return true;
  }
  return false;
}

void Physics2D::Deliver() {
  calls_.clear();
  size_t w = 0;
  for (size_t r = 0; r < contacts_.size(); ++r) {
    TriggerContact& tc = contacts_[r];
    if (tc.stamp != stepStamp_) {
      if (tc.entered) calls_.push_back({HookKind::Exit, tc.key, tc.a, tc.b, 0});
      contactIndex_.Erase(tc.key);
      continue;
    }
    if (w != r) {
      contacts_[w] = tc;
      contactIndex_.Set(tc.key, static_cast<uint32_t>(w));
    }
    ++w;
  }
  contacts_.resize(w);
  for (uint32_t i = 0; i < contacts_.size(); ++i) {
    const TriggerContact& tc = contacts_[i];
    calls_.push_back({tc.entered ? HookKind::Stay : HookKind::Enter, tc.key, tc.a, tc.b, i});
  }

  delivering_ = true;
  const uint64_t ended = contactsEnded_;
  for (size_t i = 0; i < calls_.size(); ++i) {
    const PendingCall call = calls_[i];
    if (call.kind == HookKind::Exit) {
      CallBoth(HookKind::Exit, *call.a, *call.b);
      continue;
    }
    uint32_t slot = call.slot;
    if (contactsEnded_ != ended) {
      slot = contactIndex_.Find(call.key);
      if (slot == PairTable::kNone) continue;  // ended by a callback before its turn
    }
    TriggerContact& tc = contacts_[slot];
    if (call.kind == HookKind::Enter) tc.entered = true;
    CallBoth(call.kind, *tc.a, *tc.b);
  }
  SendDeferredExits();
  delivering_ = false;
}

void Physics2D::EndContactsOf(Collider2D& c) {
  bool removed = false;
  for (TriggerContact& tc : contacts_) {
    if (tc.a != &c && tc.b != &c) continue;
    if (tc.entered) deferredExits_.push_back({HookKind::Exit, tc.key, tc.a, tc.b, 0});
    contactIndex_.Erase(tc.key);
    tc.a = nullptr;
    removed = true;
  }
  if (!removed) return;
  ++contactsEnded_;
  std::erase_if(contacts_, [](const TriggerContact& tc) { return tc.a == nullptr; });
  for (size_t i = 0; i < contacts_.size(); ++i) contactIndex_.Set(contacts_[i].key, static_cast<uint32_t>(i));
}

void Physics2D::CallBoth(HookKind kind, Collider2D& a, Collider2D& b) {
  Call(kind, a, b);
  Call(kind, b, a);
}

void Physics2D::Call(HookKind kind, Collider2D& self, Collider2D& other) {
  GameObject* g = self.gameObject();
  if (!g->activeInHierarchy() || g->destroyRequested()) return;
  const auto& components = g->components();
  const Component* skip = g->transform();  // hears nothing, and every object has one
  for (size_t i = 0; i < components.size(); ++i) {  // a callback may add components
    Component* c = components[i].get();
    if (c == skip || c->destroyRequested_ || !c->awoken_) continue;
    switch (kind) {
      case HookKind::Enter: c->OnTriggerEnter2D(other); break;
      case HookKind::Stay: c->OnTriggerStay2D(other); break;
      case HookKind::Exit: c->OnTriggerExit2D(other); break;
    }
  }
}

bool Physics2D::Touching(const Collider2D& a, const Collider2D& b) const {
  if (!a.serial_ || !b.serial_) return false;
  return contactIndex_.Find(PairKey(a.serial_, b.serial_)) != PairTable::kNone;
}

// ---------------------------------------------------------------- the pair table

size_t Physics2D::PairTable::Hash(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  return static_cast<size_t>(k);
}

size_t Physics2D::PairTable::Locate(uint64_t key) const {
  if (entries_.empty()) return SIZE_MAX;
  const size_t mask = entries_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (entries_[i].key == key) return i;
    if (entries_[i].key == 0) return SIZE_MAX;
  }
}

uint32_t Physics2D::PairTable::Find(uint64_t key) const {
  size_t i = Locate(key);
  return i == SIZE_MAX ? kNone : entries_[i].slot;
}

void Physics2D::PairTable::Set(uint64_t key, uint32_t slot) {
  if ((count_ + 1) * 2 > entries_.size()) {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(std::max<size_t>(64, old.size() * 2), Entry{});
    count_ = 0;
    for (const Entry& e : old)
      if (e.key) Set(e.key, e.slot);
  }
  const size_t mask = entries_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (entries_[i].key == key) {
      entries_[i].slot = slot;
      return;
    }
    if (entries_[i].key == 0) {
      entries_[i] = {key, slot};
      ++count_;
      return;
    }
  }
}

void Physics2D::PairTable::Erase(uint64_t key) {
  size_t i = Locate(key);
  if (i == SIZE_MAX) return;
  // Shift back the entries after it that probed past it, so lookups still find them.
  const size_t mask = entries_.size() - 1;
  for (size_t j = (i + 1) & mask; entries_[j].key != 0; j = (j + 1) & mask) {
    size_t home = Hash(entries_[j].key) & mask;
    bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (between) continue;
    entries_[i] = entries_[j];
    i = j;
  }
  entries_[i] = {};
  --count_;
}

}  // namespace ws
