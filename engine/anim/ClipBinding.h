#pragma once
// A clip bound to one animated hierarchy: each curve's target (a transform, an object's active
// flag or a component field) is looked up once, when the animator first plays the clip, and
// sampling then only evaluates curves and writes values. Targets are held by weak reference, so
// a child destroyed while the clip plays is skipped, not written through.
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;

/// The targets of one clip's curves under one animated object.
class ClipBinding {
public:
    /// Resolves every curve of clip against root; targets that are missing are logged and skipped.
    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root);

    /// The bound clip.
    const AnimationClip* Clip() const { return m_clip.get(); }
    /// Writes every bound curve's value at clipTime (seconds into the clip).
    void Sample(float clipTime) const;
    /// Number of curves that found their target (tests, statistics).
    int BoundCount() const { return m_boundCount; }

private:
    struct TransformTrack {
        Ref<Transform> target;
        int position[3] = {-1, -1, -1};  // curve index per axis, -1 = not animated
        int rotation[3] = {-1, -1, -1};
        int scale[3] = {-1, -1, -1};
        // Euler angles that rotation curves leave alone, read once at binding: reading them back
        // from the rotation every frame would flip between equivalent angle triples.
        Vector3 restEuler{0.0f};
        bool anyRotation = false;
    };
    struct FieldTrack {
        Ref<Component> target;
        void* field = nullptr;  // inside target; only used while target lives
        const FieldCodec* codec = nullptr;
        int axis = 0;
        int curve = 0;
    };
    struct ActiveTrack {
        Ref<GameObject> target;
        int curve = 0;
    };

    TransformTrack& TrackFor(Transform* t);

    std::shared_ptr<const AnimationClip> m_clip;
    std::vector<TransformTrack> m_transforms;
    std::vector<FieldTrack> m_fields;
    std::vector<ActiveTrack> m_active;
    int m_boundCount = 0;
};

}  // namespace engine
