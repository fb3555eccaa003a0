#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextMesh.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(UISystem, UISystem::ORDER);

void UISystem::AfterSequences(float /*frameSeconds*/) {
    EventSystem::ProcessFrame();
}

void UISystem::AfterLateUpdate(float /*frameSeconds*/) {
    // Only a frame that will be drawn needs its UI laid out into draw lists: a headless run has
    // no backend, and building the lists (text layout above all) would be most of its frame.
    const RenderBackend* backend = RenderSystem::Get().Backend();
    if (backend && backend->DrawsFrames())
        SubmitDrawLists();
}

void UISystem::Reset() {
    EventSystem::Reset();
}

void UISystem::SubmitDrawLists() {
    const Vector2 screen = Input::ScreenSize();
    for (const Canvas* canvas : Canvas::RootCanvases()) {
        DrawList2D list = canvas->BuildDrawList(screen);
        if (!list.commands.empty())
            DrawList2DQueue::Submit(std::move(list));
    }
    Quaternion camera = Quat::Identity();
    const bool hasCamera = TextMesh::FindCameraRotation(camera);
    DrawList2D world = TextMesh::BuildDrawList(hasCamera ? &camera : nullptr);
    if (!world.commands.empty())
        DrawList2DQueue::Submit(std::move(world));
}

}  // namespace engine
