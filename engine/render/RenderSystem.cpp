#include "engine/render/RenderSystem.h"

#include <cassert>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(RenderSystem, 900);

RenderSystem& RenderSystem::Get() {
    RenderSystem* s = EngineSystems::Get<RenderSystem>();
    assert(s && "the render system is registered at start-up");
    return *s;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    m_backend = std::move(backend);
    m_redraw = true;
}

void RenderSystem::SetTargetSize(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    Input::SetScreenSize(Vector2(static_cast<float>(m_width), static_cast<float>(m_height)));
}

RenderFrame RenderSystem::BuildFrame() const {
    RenderFrame frame;
    for (Camera* c : Camera::AllCameras())
        frame.views.push_back(c->View());
    for (MeshRenderer* r : MeshRenderer::All())
        r->Collect(frame.items);
    for (LineRenderer* l : LineRenderer::All())
        l->Collect(frame.lines);
    for (ParticleSystem* p : ParticleSystem::All())
        p->Collect(frame.particles);
    // Whatever the systems given the debug sink left there (collider outlines and ray casts,
    // the navigation mesh, while their debug switches are on).
    for (const DebugLine& d : m_debugLines.All()) {
        RenderLine line;
        line.points = {d.from, d.to};
        line.widths = {0.04f, 0.04f};
        line.colors = {d.color, d.color};
        frame.lines.push_back(std::move(line));
    }
    if (Light* light = Light::Main()) {
        frame.light = light->ToRenderLight();
    } else {
        frame.light.enabled = false;
    }
    frame.environment = RenderSettings::Environment();
    frame.environment.shadowDistance = QualitySettings::ShadowDistance();
    return frame;
}

void RenderSystem::AfterLateUpdate(float) {
    // Every frame, drawn or not (a screenshot draws only its last): what has moved casts
    // shadows where the course does not.
    if (m_backend && m_backend->DrawsFrames()) {
        for (MeshRenderer* r : MeshRenderer::All())
            r->NoteMotion();
    }
    m_lists = DrawList2DQueue::Lists();
    DrawList2DQueue::Clear();
}

void RenderSystem::Render() {
    for (const DrawList2D& late : DrawList2DQueue::Lists())
        m_lists.push_back(late);
    DrawList2DQueue::Clear();
    m_lastDrawn = false;
    if (m_backend) {
        RenderFrame frame = BuildFrame();
        bool draw = true;
        if (m_skipUnchanged) {
            // Against the frame last drawn, so that changes too small to count one at a time
            // still bring a redraw once they add up.
            FrameKey key = MakeFrameKey(frame, m_lists, m_width, m_height);
            draw = m_redraw || !SameFrame(key, m_lastDrawnKey);
            if (draw)
                m_lastDrawnKey = std::move(key);
        }
        if (draw) {
            m_backend->Render(frame, m_lists, m_width, m_height);
            ++m_framesDrawn;
            m_redraw = false;
            m_lastDrawn = true;
        }
    }
    m_lists.clear();
}

void RenderSystem::Reset() {
    m_lists.clear();
    m_debugLines.Clear();
    m_skipUnchanged = false;
    m_redraw = true;
    m_lastDrawn = false;
    m_lastDrawnKey = {};
    DrawList2DQueue::Clear();
    QualitySettings::Reset();
    RenderSettings::Reset();
}

}  // namespace engine
