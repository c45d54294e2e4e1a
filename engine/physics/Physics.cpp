#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Weak.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace engine {
namespace {

using physics::Vec3d;

struct PairKey {
    std::uint64_t first, second;  // creation orders, smaller first
    friend bool operator<(const PairKey& a, const PairKey& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    }
};

struct Touch {
    Collider* a;
    Collider* b;
};

struct World {
    std::vector<Collider*> colliders;  // creation order
    std::map<PairKey, Touch> touching;
    std::uint64_t nextOrder = 1;
};

World& world() {
    static auto* w = new World;  // outlives every collider, even those destroyed at exit
    return *w;
}

PairKey KeyOf(std::uint64_t oa, std::uint64_t ob) {
    return oa < ob ? PairKey{oa, ob} : PairKey{ob, oa};
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Destroying an object takes its components and children with it at the end of the frame; from
// the request on, none of them takes part in contacts.
bool Usable(const Collider* c) {
    if (!c || !c->IsAlive() || c->IsDestroyRequested() || !c->isActiveAndEnabled()) return false;
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return false;
    return true;
}

physics::ContactSpan Sweep(const Collider& moving, Vec3d motion, const Collider& still) {
    using S = Collider::Shape;
    // `moving` is given where it ends; the sweep starts one motion back.
    if (moving.shape() == S::Sphere) {
        physics::SphereShape s = moving.WorldSphere();
        s.center = s.center - motion;
        return still.shape() == S::Sphere ? physics::SweepSphereSphere(s, motion, still.WorldSphere())
                                           : physics::SweepSphereBox(s, motion, still.WorldBox());
    }
    physics::BoxShape b = moving.WorldBox();
    b.center = b.center - motion;
    return still.shape() == S::Sphere ? physics::SweepBoxSphere(b, motion, still.WorldSphere())
                                       : physics::SweepBoxBox(b, motion, still.WorldBox());
}

// The collider's bounds grown to cover where it was at the start of the step.
Bounds SweptBounds(const Collider& c, Vec3d motion) {
    Bounds now = c.bounds();
    Bounds before = now;
    before.center = now.center - Vector3(float(motion.x), float(motion.y), float(motion.z));
    now.Encapsulate(before);
    // Float bounds of far-away shapes may round inwards; a small margin keeps the double sweep exact.
    now.extents += Vector3(1e-3f, 1e-3f, 1e-3f) + Vector3::Max(now.center, -now.center) * 1e-6f;
    return now;
}

void MoveBodies(float dt) {
    for (Rigidbody* body : Rigidbody::all()) {
        if (!body->gameObject() || !body->gameObject()->activeInHierarchy()) continue;
        Transform* t = body->transform();
        if (body->velocity.sqrMagnitude() > 0) t->SetPosition(t->position() + body->velocity * dt);
        const float turn = body->angularVelocity.magnitude();
        if (turn > 0) {
            const float degrees = turn * dt * 180.0f / 3.14159265358979f;
            t->SetRotation(Quaternion::AngleAxis(degrees, body->angularVelocity / turn) * t->rotation());
        }
    }
}

struct Event {
    double time;
    std::uint64_t a0, b0;  // creation orders, for ties
    bool enter;
    bool touchingAtEnd;  // enter only: still touching when the step ends
    PairKey key;
    Weak<Collider> a, b;
};

void Deliver(Collider* self, Collider* other, bool enter) {
    GameObject* object = self->gameObject();
    if (!object) return;
    if (enter) object->SendTriggerEnter(other);
    else object->SendTriggerExit(other);
    // A body on a parent hears the contacts of its colliders too.
    if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != object && Usable(self)) {
        if (enter) body->gameObject()->SendTriggerEnter(other);
        else body->gameObject()->SendTriggerExit(other);
    }
}

}  // namespace

void Physics::EnsureStep() {
    Engine* e = Engine::Instance();
    if (e && !e->HasService("physics"))
        Engine::AddFixedService("physics", [] { Physics::Simulate(Time::fixedDeltaTime); });
}

void Physics::Register(Collider* c) {
    EnsureStep();
    c->order_ = world().nextOrder++;
    world().colliders.push_back(c);
}

void Physics::Unregister(Collider* c) {
    auto& list = world().colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    Forget(c);
}

void Physics::Forget(Collider* c) {
    c->hasPrevious_ = false;
    auto& touching = world().touching;
    for (auto it = touching.begin(); it != touching.end();) {
        if (it->second.a == c || it->second.b == c) it = touching.erase(it);
        else ++it;
    }
}

void Physics::ResetSweep(Collider* c) { c->hasPrevious_ = false; }

bool Physics::AreTouching(const Collider* a, const Collider* b) {
    if (!a || !b) return false;
    return world().touching.count(KeyOf(a->order_, b->order_)) > 0;
}

std::vector<std::pair<Collider*, Collider*>> Physics::TouchingPairs() {
    std::vector<std::pair<Collider*, Collider*>> out;
    for (const auto& [key, t] : world().touching) out.emplace_back(t.a, t.b);
    return out;
}

void Physics::Simulate(float dt) {
    World& w = world();
    if (dt > 0) MoveBodies(dt);

    // Who takes part this step, with its body and how far it moved since the last step.
    struct Entry {
        Collider* c;
        Rigidbody* body;
        Vec3d motion;
        Bounds swept;
    };
    std::vector<Entry> entries;
    entries.reserve(w.colliders.size());
    for (Collider* c : w.colliders) {
        if (!Usable(c)) {
            c->hasPrevious_ = false;
            continue;
        }
        // A shape at a non-finite place (a NaN from a broken calculation) cannot touch anything.
        const Bounds b = c->bounds();
        if (!Finite(b.center) || !Finite(b.extents)) {
            c->hasPrevious_ = false;
            continue;
        }
        Entry e{c, c->attachedRigidbody(), {}, {}};
        if (e.body && c->hasPrevious_) e.motion = c->WorldCenter() - c->previousCenter_;
        e.swept = SweptBounds(*c, e.motion);
        entries.push_back(e);
    }

    // Contacts left over from the last step whose colliders no longer take part are forgotten.
    for (auto it = w.touching.begin(); it != w.touching.end();) {
        if (!Usable(it->second.a) || !Usable(it->second.b)) it = w.touching.erase(it);
        else ++it;
    }

    std::vector<Event> events;
    std::map<PairKey, bool> seen;  // touching pairs met by this step's sweeps
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& mover = entries[i];
        if (!mover.body) continue;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            if (i == j) continue;
            const Entry& other = entries[j];
            if (other.body && j < i) continue;  // two bodies: the pair is taken once, from the first
            if (other.body == mover.body) continue;
            if (!mover.c->isTrigger && !other.c->isTrigger) continue;
            const PairKey key = KeyOf(mover.c->order_, other.c->order_);
            const bool was = w.touching.count(key) > 0;
            if (!was && !mover.swept.Intersects(other.swept)) continue;
            const Vec3d relative = mover.motion - other.motion;
            const physics::ContactSpan span = Sweep(*mover.c, relative, *other.c);
            if (was) seen[key] = true;
            const std::uint64_t oa = mover.c->order_, ob = other.c->order_;
            if (!was && span.touches) {
                events.push_back({span.enter, oa, ob, true, span.exit >= 1.0, key, mover.c, other.c});
                if (span.exit < 1.0) events.push_back({span.exit, oa, ob, false, false, key, mover.c, other.c});
            } else if (was && (!span.touches || span.exit < 1.0)) {
                events.push_back({span.touches ? span.exit : 0.0, oa, ob, false, false, key, mover.c, other.c});
            }
        }
    }
    // A pair still on record that no sweep met (its colliders stopped being able to meet) parts now.
    for (const auto& [key, t] : w.touching) {
        if (seen.count(key)) continue;
        events.push_back({0.0, t.a->order_, t.b->order_, false, false, key, t.a, t.b});
    }

    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        if (x.time != y.time) return x.time < y.time;
        if (x.a0 != y.a0) return x.a0 < y.a0;
        return x.b0 < y.b0;
    });

    std::map<PairKey, bool> dropped;  // pairs whose enter could not be reported
    for (const Event& ev : events) {
        Collider* a = ev.a;
        Collider* b = ev.b;
        if (!Usable(a) || !Usable(b) || dropped.count(ev.key)) {
            dropped[ev.key] = true;
            w.touching.erase(ev.key);
            continue;
        }
        if (ev.enter) {
            if (ev.touchingAtEnd) w.touching[ev.key] = Touch{a, b};
            Deliver(a, b, true);
            if (Usable(a) && Usable(b)) Deliver(b, a, true);
        } else {
            w.touching.erase(ev.key);
            Deliver(a, b, false);
            if (Usable(a) && Usable(b)) Deliver(b, a, false);
        }
    }

    // Where each collider ends this step is where its next sweep starts.
    for (Collider* c : w.colliders) {
        const Vec3d at = Usable(c) ? c->WorldCenter() : Vec3d{};
        if (Usable(c) && std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) {
            c->previousCenter_ = at;
            c->hasPrevious_ = true;
        } else {
            c->hasPrevious_ = false;
        }
    }
}

}  // namespace engine
