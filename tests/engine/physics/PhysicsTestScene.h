#pragma once
// Small physics scenes shared by the physics component tests: flat ground, boxes, and a
// component that records every contact hook it receives with the step it came in.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace physics_test {

/// Records the contact hooks of its object.
class ContactLog : public engine::Component {
public:
    struct Entry {
        std::string kind;
        std::string other;   ///< the other collider's object name
        int otherLayer = 0;  ///< the other collider's object layer
        uint64_t step = 0;   ///< 1-based number of the physics step that reported it
        size_t contacts = 0;
        engine::Vector3 relativeVelocity{0.0f};
    };

    void OnTriggerEnter(engine::Collider& c) { Add("TriggerEnter", c); }
    void OnTriggerStay(engine::Collider& c) { Add("TriggerStay", c); }
    void OnTriggerExit(engine::Collider& c) { Add("TriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) { Add("CollisionEnter", *c.collider, &c); }
    void OnCollisionExit(const engine::Collision& c) { Add("CollisionExit", *c.collider, &c); }

    /// Entries of one kind.
    std::vector<Entry> Of(const std::string& kind) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* kind, engine::Collider& other, const engine::Collision* c = nullptr) {
        Entry e;
        e.kind = kind;
        e.other = other.GetGameObject()->Name();
        e.otherLayer = other.GetGameObject()->Layer();
        e.step = engine::Engine::Get().FixedStepCount() + 1;
        if (c) {
            e.contacts = c->contacts.size();
            e.relativeVelocity = c->relativeVelocity;
        }
        entries.push_back(e);
    }
};

/// A fresh engine per test, with functions that build physics objects.
class PhysicsTest : public EngineTest {
protected:
    static constexpr float STEP = 0.02f;

    /// Runs n frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Tick(STEP);
    }
    /// Layer number by name (asserts it exists).
    static int Layer(const char* name) {
        const int layer = engine::Layers::NameToLayer(name);
        EXPECT_GE(layer, 0) << name;
        return layer;
    }
    /// Flat ground on the "Ground" layer whose top face is at y = 0.
    engine::GameObject* Ground() {
        engine::GameObject* g = engine::GameObject::Create("Ground");
        g->SetLayer(Layer("Ground"));
        g->GetTransform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
        return g;
    }
    /// A box, static unless mass > 0.
    engine::GameObject* Box(const char* name, const engine::Vector3& at, float size = 1.0f,
                            float mass = 0.0f, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(size));
        if (mass > 0.0f)
            go->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return go;
    }
};

}  // namespace physics_test
