/*
 * Turns a racer's arrival into the finish display. Burst does the one-time work: it hides the
 * bubble, writes the placing, switches on the effects and raises the burst event. From then on
 * Update keeps the placing above the racer through PositionPositionText, using the racer that
 * Burst stored.
 */
#include "game/course/BubbleAtEnd.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextMesh.h"
#include "game/camera/CameraController.h"
#include "game/common/Utils.h"
#include "game/events/RaceEvents.h"
#include "game/racer/Giraffe.h"
#include "game/racer/RaceHost.h"

using namespace engine;

void BubbleAtEnd::Reflect(TypeBuilder<BubbleAtEnd>& t) {
    ENGINE_FIELD(t, m_burstEffects);
    ENGINE_FIELD(t, m_playerFinishedEffect);
    ENGINE_FIELD(t, m_positionText);
    ENGINE_FIELD(t, m_groundPoint);
    t.Method("HideBurstEffects", &BubbleAtEnd::HideBurstEffects);
}

Giraffe* BubbleAtEnd::GiraffeThatBurstMe() const {
    return m_giraffeThatBurstMe.Get();
}

void BubbleAtEnd::Start() {
    m_isBurst = false;
}

void BubbleAtEnd::Update() {
    if (m_isBurst)
        PositionPositionText();
}

void BubbleAtEnd::Burst(Giraffe& giraffe) {
    m_giraffeThatBurstMe = &giraffe;
    GameObject* go = GetGameObject();
    if (auto* skin = go->GetComponent<MeshRenderer>())
        skin->SetEnabled(false);
    if (auto* volume = go->GetComponent<CapsuleCollider>())
        volume->SetEnabled(false);
    // The count serves as the placing, so the racer must already be included in it: the third to
    // finish reads 3 and shows "3rd".
    const int place = RaceHost::Get().NumberOfGiraffesFinished();
    if (TextMesh* text = m_positionText.Get()) {
        text->SetText(Utils::OrdinalNumber(place));
        text->GetGameObject()->SetActive(true);
    }
    // Placed at once, so the text does not appear at its old position before the next Update.
    PositionPositionText();
    if (giraffe.IsPlayer()) {
        if (GameObject* effect = m_playerFinishedEffect.Get())
            effect->SetActive(true);
        if (CameraController* camera = CameraController::Instance())
            camera->PlayAnimation("orbit at finish");
    }
    if (GameObject* effect = m_burstEffects.Get())
        effect->SetActive(true);
    // Set before the event is raised, so listeners already see IsBurst as true.
    m_isBurst = true;
    RaceEvents::s_bubbleBurst.Raise(giraffe, go->GetTransform()->Position());
}

void BubbleAtEnd::PositionPositionText() {
    TextMesh* text = m_positionText.Get();
    Giraffe* giraffe = m_giraffeThatBurstMe.Get();
    // Once the racer is gone, the text stays where it was last placed.
    if (!text || !giraffe)
        return;
    text->GetTransform()->SetPosition(giraffe->HeadPos() +
                                      Vector3(0.0f, POSITION_TEXT_HEIGHT, 0.0f));
}

void BubbleAtEnd::HideBurstEffects() {
    if (GameObject* effect = m_burstEffects.Get())
        effect->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(BubbleAtEnd);
