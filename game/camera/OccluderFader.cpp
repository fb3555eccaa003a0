/*
 * Each LateUpdate finds the renderers between the main camera and the racer it looks at, and fades
 * them through a see-through copy of their material. m_faded carries the state between frames: an
 * entry is made when a renderer first gets in the way, glides toward m_fadedAlpha or back to 1,
 * and is dropped once fully opaque and clear. The target comes from the CameraController's virtual
 * camera; without it nothing counts as in the way and existing fades run back.
 */
#include "game/camera/OccluderFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"

using namespace engine;

namespace {
// The line of sight ends this far short of the racer, so what the racer stands beside or on
// (a crate it is smashing, the start line) does not count as in the way.
constexpr float SHORT_OF_TARGET = 6.0f;
// Besides its body, the camera looks at a point this far below it: the racer's legs.
constexpr float LEGS_BELOW = 14.0f;

// The length of a matrix column is the number of world units that one local unit spans along that
// axis.
float AxisScale(const Matrix4& m, int axis) {
    return std::sqrt(m[axis][0] * m[axis][0] + m[axis][1] * m[axis][1] + m[axis][2] * m[axis][2]);
}
}  // namespace

void OccluderFader::Reflect(TypeBuilder<OccluderFader>& t) {
    ENGINE_FIELD(t, m_fadedAlpha);
    ENGINE_FIELD(t, m_fadeSpeed);
    ENGINE_FIELD(t, m_clearance);
}

// Moves the segment into the box's local space and cuts it against one pair of faces at a time; t0
// to t1 is the part inside all pairs so far. On an axis where it runs from -10 to 10 and the
// padded box from -1.5 to 1.5, that part is 0.425 to 0.575. Starting from 0 and 1 ignores boxes
// beyond either end.
bool OccluderFader::SegmentMeetsBox(const Vector3& a, const Vector3& b, const Matrix4& model,
                                    const Vector3& boundsMin, const Vector3& boundsMax,
                                    float clearance) {
    const Matrix4 inv = glm::inverse(model);
    const Vector3 la = Vector3(inv * Vector4(a, 1.0f));
    const Vector3 lb = Vector3(inv * Vector4(b, 1.0f));
    const Vector3 d = lb - la;
    float t0 = 0.0f, t1 = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float s = AxisScale(model, axis);
        // The clearance is in world units while the box is local: a clearance of 1 at scale 2
        // becomes a pad of 0.5.
        const float pad = s > 1e-6f ? clearance / s : 0.0f;
        const float lo = boundsMin[axis] - pad, hi = boundsMax[axis] + pad;
        // A segment parallel to these faces cannot be divided by its zero length here; it is
        // either between them all the way or misses the box.
        if (std::fabs(d[axis]) < 1e-9f) {
            if (la[axis] < lo || la[axis] > hi)
                return false;
            continue;
        }
        float ta = (lo - la[axis]) / d[axis], tb = (hi - la[axis]) / d[axis];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    return true;
}

float OccluderFader::AlphaOf(const MeshRenderer* renderer) const {
    for (const Faded& f : m_faded)
        if (f.renderer.Get() == renderer)
            return f.alpha;
    return 1.0f;
}

bool OccluderFader::InTheWay(const MeshRenderer& renderer, const Transform& target,
                             const Vector3& eye, const std::vector<Vector3>& aims) const {
    GameObject* go = renderer.GetGameObject();
    static const int ground = Layers::NameToLayer("Ground");
    static const int ui = Layers::NameToLayer("UI");
    if (go->Layer() == ground || go->Layer() == ui)
        return false;
    // Comparing roots leaves out everything in the target's hierarchy, not just the target object.
    if (go->GetTransform()->Root() == target.Root())
        return false;  // the racer itself
    const MeshFilter* filter = go->GetComponent<MeshFilter>();
    if (!filter || !filter->GetMesh())
        return false;
    const Bounds& bounds = filter->GetMesh()->GetBounds();
    const Matrix4& model = go->GetTransform()->LocalToWorldMatrix();
    // The box's world-aligned bounds first: most of the course is nowhere near the line.
    const Vector3 c = Vector3(model * Vector4(bounds.Center(), 1.0f));
    const Vector3 e = bounds.Extents();
    // Half the size of the world-aligned box around the turned one, plus the clearance. A box with
    // extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    Vector3 reach(m_clearance);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            reach[i] += std::fabs(model[j][i]) * e[j];
    // One box around the eye and all aims, so a single check can rule out every line at once. With
    // no aims it is just the eye, and the last loop finds nothing.
    Vector3 lo = eye, hi = eye;
    for (const Vector3& aim : aims) {
        lo = glm::min(lo, aim);
        hi = glm::max(hi, aim);
    }
    for (int i = 0; i < 3; ++i)
        if (c[i] + reach[i] < lo[i] || c[i] - reach[i] > hi[i])
            return false;
    for (const Vector3& aim : aims)
        if (SegmentMeetsBox(eye, aim, model, bounds.min, bounds.max, m_clearance))
            return true;
    return false;
}

void OccluderFader::Restore(Faded& f) {
    MeshRenderer* r = f.renderer.Get();
    // Only our own copy is replaced; a material that the owner has set since then stays.
    if (r && r->GetSharedMaterial() == f.seeThrough)
        r->SetMaterial(f.original);
}

void OccluderFader::LateUpdate() {
    Camera* camera = Camera::Main();
    CameraController* controller = CameraController::Instance();
    VirtualCamera* rig = controller ? controller->m_virtualCamera.Get() : nullptr;
    Transform* target = rig ? rig->LookAt() : nullptr;
    const float dt = Time::DeltaTime();

    // Who is in the way this frame.
    for (Faded& f : m_faded)
        f.inTheWay = false;
    if (camera && target) {
        const Vector3 eye = camera->GetTransform()->Position();
        std::vector<Vector3> aims;
        for (const Vector3& p :
             {target->Position(), target->Position() - Vector3(0, LEGS_BELOW, 0)}) {
            const Vector3 d = p - eye;
            const float length = Vec::Magnitude(d);
            // At a distance of 100 the aim lies 94 along the line. A point within 6 units gives no
            // aim, which also keeps the length from being zero.
            if (length > SHORT_OF_TARGET)
                aims.push_back(eye + d * ((length - SHORT_OF_TARGET) / length));
        }
        for (MeshRenderer* r : MeshRenderer::All()) {
            auto it = std::find_if(m_faded.begin(), m_faded.end(),
                                   [r](const Faded& f) { return f.renderer.Get() == r; });
            const std::shared_ptr<Material>& shared = r->GetSharedMaterial();
            // Our copy is itself transparent, so it must be told apart from materials that are
            // see-through by nature. Otherwise a faded renderer would be skipped on the next frame
            // and start to turn opaque while still in the way.
            const bool ours = it != m_faded.end() && shared == it->seeThrough;
            if (!ours && shared && shared->m_transparent)
                continue;  // see-through already (a bubble, an effect)
            if (!InTheWay(*r, *target, eye, aims))
                continue;
            if (it == m_faded.end()) {
                Faded f;
                f.renderer = Ref<MeshRenderer>(r);
                m_faded.push_back(f);
                // push_back may move the vector's storage, so the iterator is taken afresh.
                it = m_faded.end() - 1;
            }
            it->inTheWay = true;
        }
    }

    // Glide each one's opacity; hand back their own material to those clear again.
    for (Faded& f : m_faded) {
        MeshRenderer* r = f.renderer.Get();
        if (!r)
            continue;
        if (!f.seeThrough || r->GetSharedMaterial() != f.seeThrough) {
            // New, or its owner gave it another material meanwhile: fade that one.
            f.original = r->GetSharedMaterial();
            // A copy is faded because other renderers may share the original and must stay opaque.
            f.seeThrough = f.original ? f.original->Clone() : Material::Default()->Clone();
            f.seeThrough->m_transparent = true;
            f.originalAlpha = f.seeThrough->m_color.a;
            r->SetMaterial(f.seeThrough);
        }
        const float goal = f.inTheWay ? m_fadedAlpha : 1.0f;
        // A steady change, clamped at the goal: with an m_fadeSpeed of 5 and a frame of 0.02
        // seconds, each step is 0.1. The clamp makes the value land exactly on 1, which the
        // removal test below relies on.
        f.alpha = f.alpha < goal ? std::min(goal, f.alpha + m_fadeSpeed * dt)
                                 : std::max(goal, f.alpha - m_fadeSpeed * dt);
        // Scaling keeps the material's own opacity: 0.5 faded to 0.4 shows as 0.2.
        f.seeThrough->m_color.a = f.originalAlpha * f.alpha;
    }
    // Entries whose renderer is gone are dropped with nothing to restore; the others leave only
    // when clear and fully opaque, so the swap back to the original does not show.
    auto done = [this](Faded& f) {
        if (!f.renderer)
            return true;
        if (!f.inTheWay && f.alpha >= 1.0f) {
            Restore(f);
            return true;
        }
        return false;
    };
    m_faded.erase(std::remove_if(m_faded.begin(), m_faded.end(), done), m_faded.end());
}

// No LateUpdate will glide these back while the component is off, so the originals return at once.
void OccluderFader::OnDisable() {
    for (Faded& f : m_faded)
        Restore(f);
    m_faded.clear();
}

ENGINE_REGISTER_COMPONENT(OccluderFader);
