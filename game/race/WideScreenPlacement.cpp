/*
 * Each late update compares the parent rectangle's shape with the one last applied and, only when
 * it changed, writes a complete place to the element. The portrait place is not set through data:
 * it is read off the element itself before the first write, and a return to portrait restores that
 * copy.
 */
#include "game/race/WideScreenPlacement.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void WideScreenPlacement::Reflect(TypeBuilder<WideScreenPlacement>& t) {
    ENGINE_FIELD(t, m_wideAnchorMin);
    ENGINE_FIELD(t, m_wideAnchorMax);
    ENGINE_FIELD(t, m_widePivot);
    ENGINE_FIELD(t, m_widePosition);
    ENGINE_FIELD(t, m_wideScale);
}

void WideScreenPlacement::LateUpdate() {
    auto* own = GetGameObject()->GetComponent<RectTransform>();
    Transform* parentTransform = GetTransform()->Parent();
    auto* parent =
        parentTransform ? parentTransform->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    if (!own || !parent)
        return;
    const Rect area = parent->GetRect();
    const int wide = IsWide({area.width, area.height}) ? 1 : 0;
    if (wide == m_shown)
        return;
    // m_shown is negative only until the first write, so the element still holds its own place
    // here; captured later, the wide values could be stored as the tall ones.
    if (m_shown < 0)
        m_tall = {own->AnchorMin(), own->AnchorMax(), own->Pivot(), own->AnchoredPosition(),
                  GetTransform()->LocalScale().x};
    const Place place =
        wide ? Place{m_wideAnchorMin, m_wideAnchorMax, m_widePivot, m_widePosition, m_wideScale}
             : m_tall;
    own->SetAnchors(place.anchorMin, place.anchorMax);
    own->SetPivot(place.pivot);
    own->SetAnchoredPosition(place.position);
    GetTransform()->SetLocalScale(Vector3(place.scale, place.scale, 1.0f));
    m_shown = wide;
}

ENGINE_REGISTER_COMPONENT(WideScreenPlacement);
