#include "engine/ui/Graphic.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    ENGINE_FIELD(t, m_color);
    ENGINE_FIELD(t, m_raycastTarget);
}

Color Graphic::CurrentTint() const {
    const Selectable* source = m_tintSource.Get();
    // A control added before its graphic has not claimed it yet: one on the same object counts.
    if (!source)
        source = GetGameObject()->GetComponent<Selectable>();
    if (!source || !source->IsActiveAndEnabled() || source->TargetGraphic() != this)
        return Color(1, 1, 1, 1);
    return source->CurrentTint();
}

}  // namespace engine
