#include "engine/ui/CanvasGroup.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("m_alpha", &CanvasGroup::m_alpha);
    t.Field("m_interactable", &CanvasGroup::m_interactable);
    t.Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    t.Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = Mathf::Clamp01(alpha);
}

}  // namespace engine
