/*
 * Builds a small stand-alone scene of ground, racers and a follow camera, and acts as the race's
 * host so that racers can run without the full race. Build fills in the fields while the object is
 * inactive; Awake then registers the host, and Start lays the ground, spawns the racers and adds
 * the camera. After that Update drives the racers and LateUpdate moves the camera. The remaining
 * methods answer the host's questions about respawning, fans and finish bubbles.
 */
#include "game/race/RacerTestBed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIController.h"
#include "game/camera/CameraShake.h"
#include "game/course/RespawnPoint.h"
#include "game/course/RespawnPointsManager.h"
#include "game/racer/Giraffe.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RacerTestBed);

namespace {
/// Height of the ground's top: the course lies above world height 0.
constexpr float GROUND_TOP = 1.0f;
/// Lanes across the ground and the distance between rows of racers.
constexpr int LANES = 8;
// With 8 lanes the built ground is 8 * 8 + 40 = 104 wide, which leaves 36 units beyond the centres
// of the outermost lanes.
constexpr float LANE_WIDTH = 8.0f;
constexpr float ROW_LENGTH = 14.0f;
constexpr int BODY_TYPE_COUNT = 6;
}  // namespace

void RacerTestBed::Reflect(TypeBuilder<RacerTestBed>& t) {
    ENGINE_FIELD(t, m_racerCount);
    ENGINE_FIELD(t, m_bodyType);
    ENGINE_FIELD(t, m_course);
    ENGINE_FIELD(t, m_walk);
    ENGINE_FIELD(t, m_pressing);
    ENGINE_FIELD(t, m_camera);
    ENGINE_FIELD(t, m_groundFromScene);
    ENGINE_FIELD(t, m_groundTop);
    ENGINE_FIELD(t, m_honourPauseZones);
    ENGINE_FIELD(t, m_racerTemplate);
    ENGINE_FIELD(t, m_cameraOffset);
}

// Clears the registration as OnDestroy does, so no pointer to a dead bed stays current. The
// IsCurrent test keeps a bed that is going away from unseating another host that has since
// registered.
RacerTestBed::~RacerTestBed() {
    if (RaceHost::IsCurrent(this))
        RaceHost::SetCurrent(nullptr);
}

RacerTestBed* RacerTestBed::Build(const Settings& s) {
    // Fields first, then the creation hooks: the object comes on once the bed is set up.
    GameObject* go = GameObject::Create("RacerTestBed");
    go->SetActive(false);
    auto* bed = go->AddComponent<RacerTestBed>();
    bed->m_racerCount = s.racers;
    bed->m_bodyType = s.bodyType;
    bed->m_course = s.course;
    bed->m_walk = s.walk;
    bed->m_pressing = s.pressing;
    bed->m_camera = s.camera;
    bed->m_groundFromScene = s.groundFromScene;
    bed->m_groundTop = s.groundTop;
    bed->m_honourPauseZones = s.honourPauseZones;
    // A template that fails to load is logged and the bed is still returned: SpawnRacers then adds
    // no racers, and the camera looks at the start.
    if (Result<std::shared_ptr<Template>> templ = Template::LoadAsset(s.racerTemplate))
        bed->m_racerTemplate = *templ;
    else
        Log::Error("racer template: " + templ.Error(), s.racerTemplate);
    go->SetActive(true);
    return bed;
}

// Registered here rather than in Start, so the host is already current when Start spawns the
// racers.
void RacerTestBed::Awake() {
    RaceHost::SetCurrent(this);
}

void RacerTestBed::OnDestroy() {
    if (RaceHost::IsCurrent(this))
        RaceHost::SetCurrent(nullptr);
}

void RacerTestBed::Start() {
    BuildGround();
    SpawnRacers();
    if (m_camera)
        AddCamera();
}

// The pieces share one material, made on the first call. The tilt turns the piece about the z
// axis, so a positive angle raises its +x end.
void RacerTestBed::AddGroundPiece(const char* name, const Vector3& centre, const Vector3& size,
                                  float tiltDegrees) {
    static const std::shared_ptr<Material> ground = [] {
        auto m = Material::Create(Color::Bytes(120, 196, 96));
        m->m_pattern = MaterialPattern::Checker;
        m->m_patternColor = Color::Bytes(104, 176, 84);
        m->m_patternScale = 0.1f;
        m->m_patternSpace = PatternSpace::World;
        return m;
    }();
    GameObject* go = GameObject::Create(name, GetTransform());
    go->SetLayer(Layers::NameToLayer("Ground"));
    Transform* t = go->GetTransform();
    t->SetPosition(centre);
    t->SetRotation(Quat::Euler(0.0f, 0.0f, tiltDegrees));
    t->SetLocalScale(size);
    go->AddComponent<BoxCollider>();
    go->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
    go->AddComponent<MeshRenderer>()->SetMaterial(ground);
}

// When the scene brings its own ground, only the start point is made, at m_groundTop, and m_course
// has no effect.
void RacerTestBed::BuildGround() {
    if (m_groundFromScene) {
        GameObject* start = GameObject::Create("RespawnPoint", GetTransform());
        start->GetTransform()->SetPosition(Vector3(0.0f, m_groundTop, 0.0f));
        m_startPoint = start->GetTransform();
        return;
    }
    const float width = LANES * LANE_WIDTH + 40.0f;
    // x0 and x1 are the slab's ends and top is its upper face. The slab is 10 thick, so its centre
    // lies 5 below: the plain ground from -150 to 450 with top 1 is centred at x 150, y -4.
    auto slab = [&](const char* name, float x0, float x1, float top) {
        AddGroundPiece(name, Vector3((x0 + x1) * 0.5f, top - 5.0f, 0.0f),
                       Vector3(x1 - x0, 10.0f, width));
    };
    if (!m_course) {
        slab("Ground", -150.0f, 450.0f, GROUND_TOP);
    } else {
        // Flat start, a ramp up to a platform, a gap, and a lower landing.
        slab("Start", -150.0f, 150.0f, GROUND_TOP);
        // The ramp climbs 8 over 60, from height 1 at x 150 to about 9 at x 210, where the
        // platform begins. That gives a tilt of about 7.6 degrees and a sloping length of about
        // 60.5. The platform ends at x 300 and the landing starts at 318 with its top at 3, so
        // racers cross a gap of 18 and drop 6.
        const float rise = 8.0f, run = 60.0f;
        const float angle = std::atan2(rise, run) * Mathf::Rad2Deg;
        const float length = std::sqrt(rise * rise + run * run);
        AddGroundPiece("Ramp", Vector3(150.0f + run * 0.5f, GROUND_TOP + rise * 0.5f - 5.0f, 0.0f),
                       Vector3(length, 10.0f, width), angle);
        slab("Platform", 210.0f, 300.0f, GROUND_TOP + rise);
        slab("Landing", 318.0f, 600.0f, GROUND_TOP + 2.0f);
    }
    GameObject* start = GameObject::Create("RespawnPoint", GetTransform());
    start->GetTransform()->SetPosition(Vector3(0.0f, GROUND_TOP, 0.0f));
    m_startPoint = start->GetTransform();
}

void RacerTestBed::SpawnRacers() {
    if (!m_racerTemplate)
        return;
    // Fewer racers than LANES use only as many lanes, which keeps a small group centred: three
    // racers stand at z -8, 0 and 8.
    const int lanes = std::min(LANES, std::max(1, m_racerCount));
    for (int i = 0; i < m_racerCount; ++i) {
        // Rows fill across first, then back along -x. With ten racers, racer 9 is in row 1, lane
        // 1: x -14, z (1 - 3.5) * 8 = -20.
        const int row = i / lanes, lane = i % lanes;
        const float z = (float(lane) - float(lanes - 1) * 0.5f) * LANE_WIDTH;
        const float top = m_groundFromScene ? m_groundTop : GROUND_TOP;
        const Vector3 pos(-float(row) * ROW_LENGTH, top + 14.0f, z);
        GameObject* go = Instantiate(*m_racerTemplate, pos, Quat::Identity());
        auto* giraffe = go->GetComponent<Giraffe>();
        // Every copy comes from the same template, so the first one without a Giraffe ends the
        // spawning.
        if (!giraffe) {
            Log::Error("racer template has no Giraffe", m_racerTemplate->AssetPath());
            return;
        }
        go->SetName("Racer" + std::to_string(i));
        giraffe->SetIsPlayer(i == 0);
        giraffe->SetPlayerNumber(i);
        // A negative m_bodyType means a mix: the types repeat every six racers, so racer 7 gets
        // type 1.
        giraffe->SetBodyType(m_bodyType >= 0 ? m_bodyType : i % BODY_TYPE_COUNT);
        giraffe->SetColour();
        m_racers.emplace_back(giraffe);
    }
}

void RacerTestBed::AddCamera() {
    // The rig follows racer 0; the camera inside it shakes (crushers shake the main camera).
    GameObject* rig = GameObject::Create("CameraRig", GetTransform());
    GameObject* cam = GameObject::Create("Camera", rig->GetTransform());
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->m_fieldOfView = 50.0f;
    cam->AddComponent<CameraShake>();
    // The rig is kept, not the camera, so LateUpdate moves the parent and leaves the child's own
    // offset to the shake.
    m_cameraTransform = rig->GetTransform();
    GameObject* sun = GameObject::Create("Sun", GetTransform());
    sun->AddComponent<Light>();
    sun->GetTransform()->SetRotation(Quat::Euler(50.0f, -30.0f, 0.0f));
    // Places the rig at once, without waiting for the next LateUpdate.
    LateUpdate();
}

void RacerTestBed::LateUpdate() {
    Transform* cam = m_cameraTransform.Get();
    if (!cam)
        return;
    Giraffe* racer = RacerAt(0);
    // Follows the racer's place along the course, not its bobbing.
    const float top = m_groundFromScene ? m_groundTop : GROUND_TOP;
    const Vector3 target =
        racer ? racer->GetTransform()->Position() : Vector3(0.0f, top + 12.0f, 0.0f);
    // Height comes from the ground and sideways movement is halved: a racer at z 28 is viewed at z
    // 14. The rig is moved before LookAt because the direction depends on where it stands.
    const Vector3 look(target.x, top + 10.0f, target.z * 0.5f);
    cam->SetPosition(look + m_cameraOffset);
    cam->LookAt(look);
}

void RacerTestBed::Update() {
    ++m_frames;
    for (const Ref<Giraffe>& ref : m_racers) {
        Giraffe* g = ref.Get();
        if (!g || !g->GetGameObject()->ActiveInHierarchy())
            continue;
        // The race starts once the racers have stood for a frame: their bodies go physical.
        if (m_walk && m_frames == 2)
            g->StopRagdollAnimation();
        if (m_walk) {
            // Only opponents can be held, and only when m_honourPauseZones is set. A held racer
            // still accelerates, towards a zero target, instead of being skipped.
            const bool held = m_honourPauseZones && !g->IsPlayer() && IsHeld(*g);
            g->SetTargetVelocity(held ? Vector3(0.0f) : Vector3(0.0f, 1.0f, 0.0f));
            g->AccelerateTowardsTargetVelocity();
        }
    }
}

// The cast gives null for a racer with no AIController, which therefore counts as not held.
bool RacerTestBed::IsHeld(const Giraffe& giraffe) {
    const auto* ai = dynamic_cast<const AIController*>(giraffe.m_aiController.Get());
    return ai && !ai->OkToMoveForward();
}

Transform* RacerTestBed::NearbyRespawnPoint(const Vector3& position) {
    RespawnPointsManager* points = RespawnPointsManager::Instance();
    RespawnPoint* p = points ? points->NearbyPoint(position) : nullptr;
    return p ? p->GetTransform() : nullptr;
}

Giraffe* RacerTestBed::RacerAt(int i) const {
    return i >= 0 && i < int(m_racers.size()) ? m_racers[size_t(i)].Get() : nullptr;
}

// The count rises when the request is made, before the delay has run.
void RacerTestBed::Respawn(Giraffe& giraffe) {
    ++m_respawnRequests;
    StartSequence(RespawnAfterDelay(&giraffe));
}

// The coroutine keeps its own Ref and asks it again after the wait, so a racer that has gone by
// then is skipped.
Sequence RacerTestBed::RespawnAfterDelay(Ref<Giraffe> giraffe) {
    co_await WaitForSeconds(RESPAWN_DELAY);
    if (Giraffe* g = giraffe.Get())
        g->Respawn(nullptr);
}

Vector3 RacerTestBed::GetRespawnPoint(Transform* respawnPoint) {
    return respawnPoint ? respawnPoint->Position() : Vector3(0.0f, GROUND_TOP, 0.0f);
}

// The bed has a single start point, so any index but 0 gives nullptr.
Transform* RacerTestBed::RespawnPointAt(int index) {
    return index == 0 ? m_startPoint.Get() : nullptr;
}

// A fan blows along its own forward axis at FAN_WIND; triggers without the tag get the base host's
// answer.
bool RacerTestBed::FanWindSpeed(GameObject& trigger, Vector3& wind) {
    if (!trigger.CompareTag("Fan"))
        return RaceHost::FanWindSpeed(trigger, wind);
    wind = trigger.GetTransform()->Forward() * FAN_WIND;
    return true;
}

bool RacerTestBed::IsFinishBubble(GameObject& trigger) {
    return trigger.CompareTag("Finish");
}

// The bubble is switched off, not destroyed, so the object stays in the scene.
void RacerTestBed::BurstBubble(GameObject& trigger, Giraffe& /*giraffe*/) {
    trigger.SetActive(false);
}
