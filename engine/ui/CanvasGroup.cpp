/*
 * Exposes the fade and interaction switches of a UI subtree to data files.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    ENGINE_FIELD(t, m_alpha);
    ENGINE_FIELD(t, m_interactable);
    ENGINE_FIELD(t, m_blocksRaycasts);
    ENGINE_FIELD(t, m_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
    // Keeps alpha within 0..1: 1.5 is stored as 1.
    m_alpha = Mathf::Clamp01(alpha);
}

}  // namespace engine
