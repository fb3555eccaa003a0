/*
 * Builds a small animated world out of primitives: lighting and fog, a course of props, a walking
 * giraffe, two particle effects and a camera rig. Paint and Shape are the building blocks; the
 * builders above Build combine them and attach the small components that move things each frame.
 * Build runs the builders in turn and needs the giraffe before the camera, because the rig follows
 * a point parented to it. Positions are fixed numbers that depend on one another, such as the
 * walking radius and the places of the props.
 */
#include "demo/RenderDemo.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/EnvironmentSettings.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace demo {
namespace {

// Sets only the base colour and pattern. Callers adjust smoothness, pattern space or stripe axis
// on the returned material, and do so before handing it to a shape.
std::shared_ptr<Material> Paint(Color base, MaterialPattern pattern = MaterialPattern::None,
                                Color patternColor = Color(0, 0, 0, 1), float scale = 4.0f) {
    auto m = Material::Create(base);
    m->m_pattern = pattern;
    m->m_patternColor = patternColor;
    m->m_patternScale = scale;
    return m;
}

// Position, angles in degrees and scale are relative to the parent; with a null parent they are
// world values. The scale would also stretch any children, which is why the giraffe's parts hang
// from unscaled Body and Leg objects and not from one another.
GameObject* Shape(const char* name, PrimitiveType type, const std::shared_ptr<Material>& material,
                  Transform* parent, Vector3 position, Vector3 scale = Vec::One,
                  Vector3 euler = Vec::Zero) {
    GameObject* go = GameObject::Create(name, parent);
    Transform* t = go->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalRotation(Quat::Euler(euler));
    t->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(type));
    go->AddComponent<MeshRenderer>()->SetMaterial(material);
    return go;
}

/// Walks its object round a circle, bobbing and swinging the legs under it.
class DemoWalker : public Component {
public:
    void Update() {
        m_time += Time::DeltaTime();
        // Distance walked divided by the radius gives the angle in radians. At 2.2 units per
        // second on a radius of 5 that is 0.44 radians per second, or a lap in about 14.3 seconds.
        const float angle = m_time * m_speed / m_radius;
        // Counter-clockwise seen from above in this world: heading is the circle's tangent.
        const Vector3 centre(0, 0, 0);
        const Vector3 p = centre + Vector3(std::cos(angle), 0, std::sin(angle)) * m_radius;
        // The derivative of the position on the circle, already of unit length. At angle 0 the
        // object stands at (5, 0, 0) and faces (0, 0, 1).
        const Vector3 heading(-std::sin(angle), 0, std::cos(angle));
        // Taking the absolute value gives two rises in each leg cycle, one per step. It uses the
        // same factor of 6 as the leg swing below, so changing one alone puts the bob out of step
        // with the legs.
        const float bob = 0.08f * std::fabs(std::sin(m_time * 6.0f));
        GetTransform()->SetPositionAndRotation(p + Vector3(0, bob, 0), Quat::LookRotation(heading));
        for (size_t i = 0; i < m_legs.size(); ++i) {
            if (Transform* leg = m_legs[i].Get()) {
                // Legs 0 and 3 are diagonal opposites and swing together, half a cycle apart from
                // legs 1 and 2. This relies on the order in which BuildGiraffe adds them.
                const float phase = (i == 0 || i == 3) ? 0.0f : Mathf::PI;
                leg->SetLocalRotation(Quat::Euler(28.0f * std::sin(m_time * 6.0f + phase), 0, 0));
            }
        }
    }
    std::vector<Ref<Transform>> m_legs;
    // Update checks for no obstacles. The props in the middle of BuildCourse have their centres
    // within about 3.2 units of the origin and the cones stand at 8.5, so a much smaller or larger
    // radius would send the walker through them.
    float m_radius = 5.0f;
    float m_speed = 2.2f;  ///< world units per second
    float m_time = 0.0f;
};

/// Turns its object steadily about a local axis.
class DemoSpin : public Component {
public:
    void Update() {
        // The new turn is multiplied on the right, so the axis is taken in the object's own frame,
        // after its present rotation. Scaling by the frame time keeps the rate independent of the
        // frame rate.
        GetTransform()->SetLocalRotation(
            GetTransform()->LocalRotation() *
            Quat::AngleAxis(m_degreesPerSecond * Time::DeltaTime(), m_axis));
    }
    Vector3 m_axis{0, 1, 0};
    float m_degreesPerSecond = 60.0f;
};

// The root stands at ground level and is moved by DemoWalker, which overwrites its position and
// rotation every frame, so placing the returned object elsewhere has no lasting effect. The
// heights below are measured from that root, except for the parts under Body, which start 2 units
// up.
GameObject* BuildGiraffe() {
    auto hide = Paint(Color::Bytes(250, 206, 110), MaterialPattern::Patches,
                      Color::Bytes(196, 110, 48), 2.6f);
    hide->m_smoothness = 0.15f;
    auto hoof = Paint(Color::Bytes(90, 62, 44));
    auto mane = Paint(Color::Bytes(170, 96, 50));
    GameObject* root = GameObject::Create("Giraffe");
    Transform* r = root->GetTransform();
    GameObject* body = GameObject::Create("Body", r);
    body->GetTransform()->SetLocalPosition({0, 2.0f, 0});
    Transform* b = body->GetTransform();
    // The 90 degree pitch lays the upright capsule along z, the direction in which the giraffe
    // walks.
    Shape("Torso", PrimitiveType::Capsule, hide, b, {0, 0, 0}, {0.95f, 0.85f, 0.95f}, {90, 0, 0});
    Shape("Neck", PrimitiveType::Cylinder, hide, b, {0, 1.05f, 0.75f}, {0.34f, 0.85f, 0.34f},
          {28, 0, 0});
    Shape("Head", PrimitiveType::Capsule, hide, b, {0, 1.95f, 1.3f}, {0.42f, 0.38f, 0.42f},
          {100, 0, 0});
    Shape("Mane", PrimitiveType::Cube, mane, b, {0, 1.1f, 0.55f}, {0.08f, 1.5f, 0.12f}, {28, 0, 0});
    for (float side : {-0.13f, 0.13f}) {
        Shape("Horn", PrimitiveType::Cylinder, mane, b, {side, 2.3f, 1.2f}, {0.07f, 0.14f, 0.07f});
        Shape("HornTip", PrimitiveType::Sphere, mane, b, {side, 2.45f, 1.2f}, Vector3(0.13f));
    }
    auto* walker = root->AddComponent<DemoWalker>();
    // Front pair first, then the back pair, with the negative x side first in each. DemoWalker
    // picks its diagonal pairs by these indices, so reordering the entries changes the gait.
    const Vector3 hips[4] = {{-0.32f, 1.85f, 0.55f},
                             {0.32f, 1.85f, 0.55f},
                             {-0.32f, 1.85f, -0.55f},
                             {0.32f, 1.85f, -0.55f}};
    for (const Vector3& hip : hips) {
        // A pivot at the hip so a rotation swings the whole leg.
        GameObject* pivot = GameObject::Create("Leg", r);
        pivot->GetTransform()->SetLocalPosition(hip);
        Shape("Shin", PrimitiveType::Cylinder, hide, pivot->GetTransform(), {0, -0.9f, 0},
              {0.2f, 0.85f, 0.2f});
        // With the hip at 1.85 and the hoof 1.78 below it, the centre of the hoof rests 0.07 above
        // the ground. Changing the hip height means changing the leg offsets too.
        Shape("Hoof", PrimitiveType::Cylinder, hoof, pivot->GetTransform(), {0, -1.78f, 0},
              {0.24f, 0.08f, 0.24f});
        walker->m_legs.emplace_back(pivot->GetTransform());
    }
    return root;
}

void BuildCourse() {
    auto floor = Paint(Color::Bytes(124, 206, 112), MaterialPattern::Checker,
                       Color::Bytes(104, 186, 98), 0.25f);
    // Ties the checks to world coordinates, so the floor's scale of 30 does not stretch them.
    floor->m_patternSpace = PatternSpace::World;
    floor->m_smoothness = 0.0f;
    GameObject* ground =
        Shape("Ground", PrimitiveType::Plane, floor, nullptr, {0, 0, 0}, {30, 1, 30});
    // Nothing in the course lies beneath the floor to receive its shadow.
    ground->GetComponent<MeshRenderer>()->m_castShadows = false;

    auto cow =
        Paint(Color::Bytes(250, 250, 246), MaterialPattern::Spots, Color::Bytes(45, 42, 48), 1.4f);
    auto zebra = Paint(Color::Bytes(250, 250, 250), MaterialPattern::Stripes,
                       Color::Bytes(40, 40, 46), 2.2f);
    zebra->m_patternAxis = Vector3(0, 1, 0);
    auto candy = Paint(Color::Bytes(255, 112, 150), MaterialPattern::Stripes,
                       Color::Bytes(255, 240, 245), 2.0f);
    candy->m_smoothness = 0.7f;
    auto box = Paint(Color::Bytes(255, 196, 64), MaterialPattern::Checker,
                     Color::Bytes(255, 150, 40), 2.0f);
    auto cone = Paint(Color::Bytes(255, 120, 60));
    cone->m_smoothness = 0.5f;
    auto white = Paint(Color::Bytes(245, 245, 250));

    Shape("SpottedBall", PrimitiveType::Sphere, cow, nullptr, {-2.2f, 1.1f, 1.5f}, Vector3(2.2f));
    Shape("StripedPillar", PrimitiveType::Capsule, zebra, nullptr, {2.4f, 1.5f, 2.0f},
          {1.2f, 1.5f, 1.2f});
    GameObject* crate = Shape("Crate", PrimitiveType::Cube, box, nullptr, {1.2f, 0.8f, -2.4f},
                              Vector3(1.6f), {0, 25, 0});
    (void)crate;
    GameObject* spinner = Shape("CandyTop", PrimitiveType::Cylinder, candy, nullptr,
                                {-1.6f, 0.6f, -2.2f}, {1.4f, 0.3f, 1.4f});
    spinner->AddComponent<DemoSpin>()->m_degreesPerSecond = 90.0f;
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees, turned by 0.3 radians. The first cone lands at about x 8.12, z
        // 2.51, outside the giraffe's circle.
        const float a = static_cast<float>(i) * Mathf::PI / 3.0f + 0.3f;
        Shape("Cone", PrimitiveType::Cone, cone, nullptr,
              {std::cos(a) * 8.5f, 0.5f, std::sin(a) * 8.5f}, {0.8f, 1.0f, 0.8f});
    }

    // Two posts with a rope between them: the line sags like a chain.
    auto post = Paint(Color::Bytes(120, 92, 200));
    Shape("PostA", PrimitiveType::Cylinder, post, nullptr, {-4.0f, 1.5f, 10.0f},
          {0.3f, 1.5f, 0.3f});
    Shape("PostB", PrimitiveType::Cylinder, post, nullptr, {4.0f, 1.5f, 10.0f}, {0.3f, 1.5f, 0.3f});
    GameObject* rope = GameObject::Create("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        // The ends share the posts' x and z, and half a sine wave forms the sag. At i = 0 the
        // point is (-4, 2.9, 10), at i = 4 about (-2, 2.12, 10), and at i = 8 the rope is lowest
        // at (0, 1.8, 10). Moving a post means changing these numbers as well.
        points.emplace_back(-4.0f + 8.0f * t, 2.9f - 1.1f * std::sin(t * Mathf::PI), 10.0f);
    }
    line->SetPositions(points);
    line->SetWidth(0.22f, 0.22f);
    line->m_startColor = Color::Bytes(255, 90, 160);
    line->m_endColor = Color::Bytes(255, 220, 60);
    line->SetMaterial(white);

    // A fan on the ground blowing a stream of air up and across.
    auto fanBody = Paint(Color::Bytes(90, 170, 230));
    GameObject* fan = Shape("Fan", PrimitiveType::Cylinder, fanBody, nullptr, {-5.5f, 0.3f, 5.5f},
                            {1.4f, 0.3f, 1.4f});
    GameObject* stream = GameObject::Create("AirStream", fan->GetTransform());
    // Pitching by -90 degrees points the object's forward axis straight up, so the cone opens
    // upwards.
    stream->GetTransform()->SetLocalRotation(Quat::Euler(-90, 0, 0));
    // The offset passes through the fan's vertical scale of 0.3, so 1.2 becomes 0.36 above the
    // fan's centre, or 0.66 above the ground.
    stream->GetTransform()->SetLocalPosition({0, 1.2f, 0});
    auto* air = stream->AddComponent<ParticleSystem>();
    air->m_shape = ParticleEmitShape::Cone;
    air->m_shapeRadius = 0.5f;
    air->m_shapeAngle = 12.0f;
    air->m_rateOverTime = 45.0f;
    air->m_startSpeed = {4.0f, 6.0f};
    air->m_startLifetime = {0.9f, 1.3f};
    air->m_startSize = {0.25f, 0.45f};
    air->m_drag = 0.6f;
    air->m_startColor = Color(1, 1, 1, 0.55f);
    air->m_sizeOverLifetime = AnimationCurve::Linear(0, 0.6f, 1, 1.8f);
    air->m_colorOverLifetime = ColorGradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    air->m_simulationSpace = ParticleSimulationSpace::World;
    air->m_randomSeed = 7;
    // Comes after the settings, since they shape the particles it emits. 1.5 seconds exceeds the
    // longest lifetime of 1.3, so the stream has reached its steady amount: at 45 per second,
    // roughly 50 particles.
    air->Simulate(1.5f);  // the stream is already flowing when the demo opens
}

GameObject* BuildConfetti() {
    GameObject* go = GameObject::Create("Confetti");
    go->GetTransform()->SetPosition({0, 0.2f, 0});
    go->GetTransform()->SetRotation(Quat::Euler(-90, 0, 0));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->m_duration = 3.0f;
    // No steady emission, which leaves the burst as the only source of confetti.
    ps->m_rateOverTime = 0.0f;
    ps->m_bursts = {ParticleBurst{0.3f, 90, 1, 0.01f}};
    ps->m_shape = ParticleEmitShape::Cone;
    ps->m_shapeRadius = 0.4f;
    ps->m_shapeAngle = 35.0f;
    ps->m_startSpeed = {7.0f, 11.0f};
    // Even the longest life is shorter than the 3 second duration, so the pieces of one burst are
    // gone before the next one starts.
    ps->m_startLifetime = {2.2f, 2.8f};
    ps->m_startSize = {0.22f, 0.34f};
    ps->m_startRotation = {0.0f, 360.0f};
    ps->m_angularVelocity = {-400.0f, 400.0f};
    ps->m_gravityModifier = 0.9f;
    ps->m_drag = 0.9f;
    ps->m_renderShape = ParticleShape::Square;
    ps->m_simulationSpace = ParticleSimulationSpace::World;
    ps->m_startColors = {Color::Bytes(255, 80, 120), Color::Bytes(255, 200, 40),
                         Color::Bytes(80, 200, 255), Color::Bytes(120, 230, 120),
                         Color::Bytes(190, 120, 255)};
    // Holds full opacity for the first 80 percent of a piece's life, then fades it out. A piece
    // that lives 2.5 seconds fades during its last half second.
    ps->m_colorOverLifetime.m_keys = {
        {0.0f, Color(1, 1, 1, 1)}, {0.8f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
    ps->m_randomSeed = 11;
    return go;
}

}  // namespace

RenderDemoObjects RenderDemo::Build() {
    RenderDemoObjects out;
    GameObject* env = GameObject::Create("Environment");
    auto* settings = env->AddComponent<EnvironmentSettings>();
    settings->m_fogStart = 30.0f;
    settings->m_fogEnd = 110.0f;
    // Follows the fog fields so that the values applied are the ones set here.
    settings->Apply();

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetRotation(Quat::Euler(55, 35, 0));
    auto* light = sun->AddComponent<Light>();
    light->m_intensity = 1.1f;

    BuildCourse();
    out.giraffe = BuildGiraffe();
    out.confetti = BuildConfetti();

    out.camera = GameObject::Create("Main Camera");
    out.camera->SetTag("MainCamera");
    auto* cam = out.camera->AddComponent<Camera>();
    cam->m_fieldOfView = 50.0f;
    // Lies well beyond the fog's end at 110, so distant things are lost in fog before the far
    // plane cuts them off.
    cam->m_farClipPlane = 300.0f;

    // The rig looks at a point above the giraffe's back from behind and above the course's
    // centre, so the whole loop stays in view.
    GameObject* focus = GameObject::Create("CameraFocus", out.giraffe->GetTransform());
    focus->GetTransform()->SetLocalPosition({0, 2.0f, 0});
    out.rig = GameObject::Create("Virtual Camera");
    auto* rig = out.rig->AddComponent<VirtualCamera>();
    rig->SetFollow(focus->GetTransform());
    rig->SetLookAt(focus->GetTransform());
    rig->SetFollowOffset({1.5f, 10.0f, -17.0f});
    // The focus point is a child of the giraffe's root and so inherits its bob and turning; the
    // damping here and on the look-at keeps these from reaching the view at full strength.
    rig->m_damping = Vector3(1.2f, 0.6f, 1.2f);
    rig->m_lookAtDamping = 0.4f;
    return out;
}

}  // namespace demo
