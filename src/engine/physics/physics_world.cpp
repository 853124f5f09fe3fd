/*
 * Keeps the bodies, colliders and wheels of one World in lists and moves them a fixed step at a
 * time. Adding or removing a component only marks the links dirty; the next Simulate works out
 * again which body each wheel and collider belongs to, steps the bodies, and compares the trigger
 * overlaps with those of the step before. New overlaps wait in entries_ until AfterSimulate hands
 * them to OnTriggerEnter, so callbacks do not run while the lists are being walked.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/body_stepper.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
namespace {

// Worlds with physics attached. Entries live exactly as long as their
// PhysicsWorld, so a World made later at the same address finds nothing.
std::vector<std::pair<const World*, PhysicsWorld*>>& Attached() {
    // Built on the first call, so it is ready even for a PhysicsWorld created during static
    // initialisation.
    static std::vector<std::pair<const World*, PhysicsWorld*>> attached;
    return attached;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // Keeps the remaining items in order, since list order decides the order of stepping and of a
    // body's wheels. An absent item is ignored.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    Attached().emplace_back(&world, this);
    world_.AddSystem(this);
    contacts_.reserve(16);
    nextContacts_.reserve(16);
    entries_.reserve(8);
    reporting_.reserve(8);
    // Colliders enabled before this point found no physics world to join, so objects already
    // present are picked up here.
    Adopt(world);
}

PhysicsWorld::~PhysicsWorld() {
    // Components can outlive this object. With the back pointer cleared, a later
    // Collider::OnDisable does nothing instead of calling into a destroyed physics world.
    for (Rigidbody* b : bodies_) {
        b->physics_ = nullptr;
        b->wheels_.clear();
    }
    for (Collider* c : colliders_) {
        c->physics_ = nullptr;
        c->body_ = nullptr;
    }
    for (WheelCollider* w : wheels_) {
        w->physics_ = nullptr;
        w->body_ = nullptr;
    }
    world_.RemoveSystem(this);
    auto& attached = Attached();
    attached.erase(std::remove_if(attached.begin(), attached.end(),
                                  [this](const auto& e) { return e.second == this; }),
                   attached.end());
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
    for (const auto& [w, physics] : Attached()) {
        if (w == &world) return physics;
    }
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return World::HasCurrent() ? Of(World::Current()) : nullptr;
}

void PhysicsWorld::Adopt(World& world) {
    for (GameObject* o : world.AllObjects()) {
        if (!o) continue;
        for (const auto& owned : o->Components()) {
            Component* c = owned.get();
            if (!c->IsActiveAndEnabled()) continue;
            // A WheelCollider is also a Collider, so it is tested before the general case;
            // otherwise wheels would land in colliders_ and take part in the trigger tests.
            if (auto* body = dynamic_cast<Rigidbody*>(c)) {
                AddBody(body);
            } else if (auto* wheel = dynamic_cast<WheelCollider*>(c)) {
                AddWheel(wheel);
            } else if (auto* collider = dynamic_cast<Collider*>(c)) {
                AddCollider(collider);
            }
        }
    }
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddBody(Rigidbody* body) {
    // Already registered, here or elsewhere: a second call must not list the body twice.
    if (body->physics_) return;
    body->physics_ = this;
    bodies_.push_back(body);
    linksDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    Erase(bodies_, body);
    body->physics_ = nullptr;
    body->wheels_.clear();
    // Colliders and wheels that rode on this body keep their body_ pointer for now; the flag makes
    // Simulate resolve it again before using it.
    linksDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->physics_) return;
    collider->physics_ = this;
    colliders_.push_back(collider);
    linksDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    Erase(colliders_, collider);
    collider->physics_ = nullptr;
    collider->body_ = nullptr;
    // Leaving the world ends its overlaps: enabled again inside a trigger, it
    // enters anew.
    std::erase_if(contacts_, [collider](const Contact& c) {
        return c.trigger == collider || c.other == collider;
    });
    linksDirty_ = true;
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) {
    if (wheel->physics_) return;
    wheel->physics_ = this;
    wheels_.push_back(wheel);
    linksDirty_ = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider* wheel) {
    Erase(wheels_, wheel);
    wheel->physics_ = nullptr;
    wheel->body_ = nullptr;
    linksDirty_ = true;
}

// Which body each wheel drives and each collider rides on. Resolved again
// whenever a component comes or goes, never in a steady step.
void PhysicsWorld::RebuildLinks() {
    linksDirty_ = false;
    // When the body found is not registered here the result is null, and no further ancestor is
    // tried.
    auto bodyOf = [this](const Collider* c) -> Rigidbody* {
        Rigidbody* body = c->attachedRigidbody();
        return body && body->physics_ == this ? body : nullptr;
    };
    for (Rigidbody* b : bodies_) {
        b->wheels_.clear();
        // The set of wheels may have changed, so the stepper must work out the weight shares
        // again.
        b->sharesValid_ = false;
    }
    for (WheelCollider* w : wheels_) {
        w->body_ = bodyOf(w);
        if (w->body_) w->body_->wheels_.push_back(w);
    }
    for (Collider* c : colliders_) c->body_ = bodyOf(c);
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("PHYSICS: layer pair " + std::to_string(a) + "/" + std::to_string(b) +
                   " is outside 0..31");
        return;
    }
    // The pair is stored both ways, so a lookup gives the same answer in either order: for layers
    // 3 and 5, bit 5 changes in ignoredLayers_[3] and bit 3 in ignoredLayers_[5].
    const std::uint32_t bitB = 1u << b, bitA = 1u << a;
    ignoredLayers_[a] = ignore ? ignoredLayers_[a] | bitB : ignoredLayers_[a] & ~bitB;
    ignoredLayers_[b] = ignore ? ignoredLayers_[b] | bitA : ignoredLayers_[b] & ~bitA;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (ignoredLayers_[a] >> b) & 1u;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* p = PhysicsWorld::Current()) {
        p->IgnoreLayerCollision(a, b, ignore);
    } else {
        Log::Warning("PHYSICS: no physics world; the layer setting is lost");
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p && p->GetIgnoreLayerCollision(a, b);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Simulate(float fixedDeltaTime) {
    // Must come before the stepping, which walks each body's wheels_.
    if (linksDirty_) RebuildLinks();
    const BodyStepper::Settings settings{groundHeight, gravity, substeps};
    // Root bodies move nothing but themselves and their own hierarchy, so a
    // run of them steps together; a body hung under another steps alone, in
    // its turn, after the one that carries it has moved.
    std::size_t first = 0;
    while (first < bodies_.size()) {
        // With roots A and B, then C hung under another body, then root D, the runs are A and B
        // together, C alone, D alone.
        std::size_t end = first + 1;
        if (!bodies_[first]->transform()->Parent()) {
            while (end < bodies_.size() && !bodies_[end]->transform()->Parent()) ++end;
        }
        BodyStepper::Step(bodies_.data() + first, end - first, fixedDeltaTime, settings, lanes_);
        first = end;
    }
    // Run after the last body has moved, so overlaps are judged on this step's final positions.
    FindTriggerEntries();
}

bool PhysicsWorld::Reports(const Collider& trigger, const Collider& other) const {
    // As in most engines, two pieces of scenery never meet: something that
    // moves with a body has to be involved.
    if (!trigger.body_ && !other.body_) return false;
    // A body's own colliders do not set off a trigger it carries.
    if (trigger.body_ && trigger.body_ == other.body_) return false;
    return !GetIgnoreLayerCollision(trigger.gameObject()->layer(), other.gameObject()->layer());
}

void PhysicsWorld::FindTriggerEntries() {
    nextContacts_.clear();
    for (Collider* trigger : colliders_) {
        if (!trigger->isTrigger) continue;
        const Bounds zone = trigger->bounds();
        for (Collider* other : colliders_) {
            if (other == trigger || other->isTrigger || !Reports(*trigger, *other)) continue;
            if (!zone.Intersects(other->bounds())) continue;
            const Contact contact{trigger, other};
            nextContacts_.push_back(contact);
            // Only a pair that did not overlap in the step before is an entry: overlapping in
            // steps 5 to 7, apart in 8 and overlapping again in 9, it is reported for 5 and 9.
            if (std::find(contacts_.begin(), contacts_.end(), contact) == contacts_.end()) {
                // Entries add up if Simulate runs several times before AfterSimulate, so none is
                // lost.
                entries_.push_back(Entry{trigger, other});
            }
        }
    }
    // The swap keeps both buffers' capacity; the old list is cleared when the next search starts.
    contacts_.swap(nextContacts_);
}

void PhysicsWorld::AfterSimulate() {
    // Callbacks may enable, disable or destroy colliders, which changes the
    // lists above; they work on their own copy of the entries.
    reporting_.swap(entries_);
    for (const Entry& entry : reporting_) {
        Collider* trigger = entry.trigger.Get();
        // An earlier callback may have destroyed either collider or disabled the trigger; such an
        // entry is dropped.
        if (!trigger || !entry.other || !trigger->IsActiveAndEnabled()) continue;
        GameObject* object = trigger->gameObject();
        const Ref<GameObject> alive(object);
        const auto& components = object->Components();
        // Goes by index and reads the size again each time, because a callback may add components
        // and so invalidate iterators.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->IsActiveAndEnabled()) c->OnTriggerEnter(*entry.other);
            // Checked before the loop condition runs again: once the object is gone, the
            // components reference dangles.
            if (!alive || !entry.other) break;
        }
    }
    // Without this the next swap would put the delivered entries back into entries_, to be
    // reported again.
    reporting_.clear();
}

}  // namespace engine
