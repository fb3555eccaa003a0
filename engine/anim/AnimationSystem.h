#pragma once
// The animation pass: once per frame, after the frame updates and due sequences and before the
// LateUpdate hooks, every enabled animator on an active object advances by the frame time.
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

/// Advances the live animators each frame.
class AnimationSystem final : public EngineSystem {
public:
    /// Advances every live animator by frameSeconds (the frame's scaled time).
    void AfterSequences(float frameSeconds) override;
    /// Forgets every animator (the engine is reset).
    void Reset() override;

    /// Puts an enabled animator on the list (Animator::OnEnable).
    static void Add(Animator* animator);
    /// Takes an animator off the list (Animator::OnDisable); safe during the pass.
    static void Remove(Animator* animator);
    /// Number of animators on the list.
    static size_t Count();

private:
    static void Compact();
    static std::vector<Animator*>& List();
    static inline bool s_dirty = false;
};

}  // namespace engine
