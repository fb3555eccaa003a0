/*
 * Builds the line a drawer will fill, by one of two routes. A template is instantiated as it
 * stands, and a load error is logged and flagged; without a template, a new child object is given
 * a line renderer, the material if there is one, and the width curve.
 */
#include "game/course/LineRendererSetup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace TBGameplay {

DrawerLine CreateDrawerLine(const std::shared_ptr<engine::Template>& templ,
                            engine::Transform* parent,
                            const std::shared_ptr<engine::Material>& material,
                            const engine::AnimationCurve& width, const std::string& owner) {
    DrawerLine result;
    if (templ) {
        try {
            engine::GameObject* copy = engine::Instantiate(*templ, parent);
            // A null line without failed set means the copy gave no LineRenderer, so callers test
            // both.
            result.line = copy ? copy->GetComponent<engine::LineRenderer>() : nullptr;
        } catch (const engine::SceneLoadError& e) {
            engine::Log::Error(owner + " m_lineRenderTemplate cannot be copied: " + e.what(),
                               parent->Name());
            result.failed = true;
        }
        return result;
    }
    engine::GameObject* go = engine::GameObject::Create("LineRender", parent);
    result.line = go->AddComponent<engine::LineRenderer>();
    if (material)
        result.line->SetMaterial(material);
    result.line->SetWidthCurve(width);
    return result;
}

}  // namespace TBGameplay
