#pragma once
// A component lookup on an object or, failing that, its nearest ancestor that has one.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace TBCore::Extensions {

/// Static helpers on scene objects.
class SceneObjectExtensions {
public:
    /// The object's own T if it has one, else the first T found on its ancestors, nearest first
    /// (active or not); nullptr when none has one.
    template <class T>
    static T* GetComponentInSelfOrFirstParent(const engine::GameObject& go) {
        for (const engine::Transform* t = go.GetTransform(); t; t = t->Parent())
            if (T* c = t->GetGameObject()->GetComponent<T>())
                return c;
        return nullptr;
    }
};

}  // namespace TBCore::Extensions
