#pragma once
// Racers on the test bed: one flat ground, the bed standing in for the race controller.
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/race/RacerTestBed.h"
#include "game/racer/Giraffe.h"
#include "game/racer/Leg.h"
#include "game/racer/LegSystem.h"
#include "game/racer/Ragdoll.h"

class RacerTest : public EngineTest {
protected:
    static constexpr float GROUND = 1.0f;  ///< the bed's ground height

    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(1);
    }

    /// Builds a bed and runs two frames: the racers have had their first frame.
    RacerTestBed* MakeBed(RacerTestBed::Settings settings = {}) {
        m_bed = RacerTestBed::Build(settings);
        Frames(2);
        return m_bed;
    }
    Giraffe* Racer(int i = 0) const { return m_bed->RacerAt(i); }
    void Seconds(float s) { Frames(int(std::lround(s * 60.0f))); }

    /// Root objects of the active scene with a rigid body (launched limb copies and the like).
    static std::vector<engine::GameObject*> LooseBodies() {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->RootObjects())
            if (!go->IsDestroyed() && go->ActiveSelf() && go->GetComponent<engine::Rigidbody>() &&
                !go->GetComponent<Giraffe>())
                out.push_back(go);
        return out;
    }

    /// Replaces the bed's ground by one slab from x0 to x1 with its top at GROUND.
    void GroundFromTo(float x0, float x1) {
        for (engine::Transform* t : m_bed->GetTransform()->Children())
            if (t->GetGameObject()->Layer() == engine::Layers::NameToLayer("Ground"))
                t->GetGameObject()->SetActive(false);
        engine::GameObject* slab = engine::GameObject::Create("Slab");
        slab->SetLayer(engine::Layers::NameToLayer("Ground"));
        slab->GetTransform()->SetPosition(engine::Vector3((x0 + x1) * 0.5f, GROUND - 5.0f, 0.0f));
        slab->GetTransform()->SetLocalScale(engine::Vector3(x1 - x0, 10.0f, 100.0f));
        slab->AddComponent<engine::BoxCollider>();
    }

    RacerTestBed* m_bed = nullptr;
};
