#pragma once
// Fades and locks a whole UI subtree at once: its alpha multiplies the colours of everything
// below, and it can make the controls below ignore presses or let presses through to what is
// underneath (a screen fading out must not catch taps meant for the screen behind it).
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Alpha and interaction switches of a UI subtree.
class CanvasGroup : public Component {
public:
    /// Opacity multiplier, 0..1.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    /// When false, controls below do not react (they still catch presses).
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// When false, presses pass through the subtree to what lies below it.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    /// When true, groups above this one have no effect below it.
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
