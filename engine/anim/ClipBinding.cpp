/*
 * Connects a clip's curves to the objects they animate, then writes the curve values into them.
 * The constructor sorts the curves into transform, field and active tracks, which refer to curves
 * by index into the clip's list; Sample walks the three lists in that order. The clip is therefore
 * held for the binding's whole life, and a hierarchy changed later is not searched again.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The clip must not be null. A curve whose target is missing leaves the loop body through
// continue, even from inside the switch, so it is not counted in m_boundCount.
ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root)
    : m_clip(std::move(clip)) {
    const auto& curves = m_clip->Curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& c = curves[i];
        // An empty path means the root itself; other paths are looked up from the root's
        // transform.
        Transform* t = c.path.empty() ? root.GetTransform() : root.GetTransform()->Find(c.path);
        if (!t) {
            Log::Warning("clip '" + m_clip->Name() + "': no object at path \"" + c.path +
                             "\" for " + c.property,
                         root.Name());
            continue;
        }
        const int curve = int(i);
        switch (c.target) {
            case CurveTarget::LocalPosition:
                TrackFor(t).position[c.axis] = curve;
                break;
            case CurveTarget::LocalScale:
                TrackFor(t).scale[c.axis] = curve;
                break;
            case CurveTarget::LocalRotation: {
                TransformTrack& track = TrackFor(t);
                track.rotation[c.axis] = curve;
                track.anyRotation = true;
                break;
            }
            case CurveTarget::Active:
                m_active.push_back({t->GetGameObject(), curve});
                break;
            case CurveTarget::ComponentField: {
                Component* target = nullptr;
                // Type descriptors are compared by address, with no search through base types, and
                // the first matching component is taken if the object has several.
                for (const auto& comp : t->GetGameObject()->Components())
                    if (&comp->Type() == c.componentType) {
                        target = comp.get();
                        break;
                    }
                if (!target) {
                    Log::Warning("clip '" + m_clip->Name() + "': no " + c.componentType->name +
                                     " on \"" + (c.path.empty() ? root.Name() : c.path) +
                                     "\" for " + c.property,
                                 root.Name());
                    continue;
                }
                // The field's address is worked out once here and stays usable only as long as the
                // component lives, hence the weak reference stored beside it.
                void* self = target->Type().self(target);
                m_fields.push_back({target, c.field->address(self), c.field->codec, c.axis, curve});
                break;
            }
        }
        ++m_boundCount;
    }
}

// Finds or creates the one track shared by all curves of a transform. The reference points into
// m_transforms, so it must not be kept across another call, which may grow the vector and move its
// elements.
ClipBinding::TransformTrack& ClipBinding::TrackFor(Transform* t) {
    for (TransformTrack& track : m_transforms)
        if (track.target.Get() == t)
            return track;
    TransformTrack track;
    track.target = t;
    track.restEuler = t->LocalEulerAngles();
    m_transforms.push_back(track);
    return m_transforms.back();
}

void ClipBinding::Sample(float clipTime) const {
    const auto& curves = m_clip->Curves();
    auto value = [&](int curve) { return curves[size_t(curve)].curve.Evaluate(clipTime); };
    for (const TransformTrack& track : m_transforms) {
        Transform* t = track.target.Get();
        if (!t)
            continue;
        // Axes without a curve keep their current position and scale, so other code can still move
        // them. Rotation starts from restEuler instead: with (10, 20, 30) at rest and a single y
        // curve giving 90, (10, 90, 30) is written, replacing outside changes to x and z.
        Vector3 position = t->LocalPosition();
        Vector3 scale = t->LocalScale();
        Vector3 euler = track.restEuler;
        bool movePosition = false, moveScale = false;
        for (int a = 0; a < 3; ++a) {
            if (track.position[a] >= 0) {
                position[a] = value(track.position[a]);
                movePosition = true;
            }
            if (track.scale[a] >= 0) {
                scale[a] = value(track.scale[a]);
                moveScale = true;
            }
            if (track.rotation[a] >= 0)
                euler[a] = value(track.rotation[a]);
        }
        if (movePosition)
            t->SetLocalPosition(position);
        if (track.anyRotation)
            t->SetLocalRotation(Quat::Euler(euler));
        if (moveScale)
            t->SetLocalScale(scale);
    }
    // The target is checked first because f.field is a raw pointer into it.
    for (const FieldTrack& f : m_fields)
        if (f.target.Get())
            f.codec->SetFloat(f.field, f.axis, value(f.curve));
    // Runs last, so hooks triggered by a switch find the transforms and fields already written for
    // this time.
    for (const ActiveTrack& a : m_active) {
        GameObject* go = a.target.Get();
        // The curve is read as a threshold: 0.5 itself is off, 0.51 is on.
        bool on = value(a.curve) > 0.5f;
        // Switching runs enable and disable hooks below, so only a change is written.
        if (go && go->ActiveSelf() != on)
            go->SetActive(on);
    }
}

}  // namespace engine
