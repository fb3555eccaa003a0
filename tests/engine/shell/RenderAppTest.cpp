// The window loop, run on SDL's offscreen video driver so no display is needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/shell/RenderApp.h"

using namespace engine;

namespace {

/// Asks the application to quit after a number of frames.
class QuitAfter : public Component {
public:
    void Update() {
        if (++m_frames >= m_limit)
            Application::Quit();
    }
    void OnApplicationQuit() { m_quitHookRan = true; }
    int m_frames = 0;
    int m_limit = 5;
    bool m_quitHookRan = false;
};

/// Moves its object a little every frame, on a mesh the camera sees.
class Mover : public Component {
public:
    void Start() {
        GetGameObject()->AddComponent<MeshFilter>()->m_mesh = Mesh::Primitive(PrimitiveType::Cube);
        GetGameObject()->AddComponent<MeshRenderer>();
    }
    void Update() { GetTransform()->SetPosition(Vector3(0, 0, 5.0f + 0.1f * float(++m_frames))); }
    int m_frames = 0;
};

class RenderAppTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL terminates its own EGL display when the window closes, which unloads the GL
        // driver and makes its few bytes of bookkeeping look leaked; the shared off-screen
        // context keeps the driver loaded for the whole test binary.
        test::OffscreenRig::Get();
    }
};

}  // namespace

TEST_F(RenderAppTest, WindowLoopRunsUntilTheGameQuitsAndDrawsOnlyFramesThatChanged) {
    // A moving scene draws once per display frame that ran game frames: five, or fewer when a
    // busy machine ran late display frames as several game frames (the first always runs one).
    struct Case {
        bool moving;
        uint64_t minDrawn, maxDrawn;
    };
    for (const Case c : {Case{false, 1, 1}, Case{true, 2, 5}}) {
        Engine::Get().Reset();
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        auto* quit = GameObject::Create("Quitter")->AddComponent<QuitAfter>();
        if (c.moving)
            GameObject::Create("Mover")->AddComponent<Mover>();
        const uint64_t drawnBefore = RenderSystem::Get().FramesDrawn();
        RunWindowOptions options;
        options.width = 270;
        options.height = 480;
        RunWindowReport report;
        EXPECT_EQ(RenderApp::RunWindow(options, &report), 0);
        EXPECT_EQ(quit->m_frames, 5);
        EXPECT_TRUE(quit->m_quitHookRan);
        EXPECT_EQ(report.frames, 5u);
        EXPECT_GE(report.framesDrawn, c.minDrawn) << "moving " << c.moving;
        EXPECT_LE(report.framesDrawn, c.maxDrawn) << "moving " << c.moving;
        EXPECT_EQ(RenderSystem::Get().FramesDrawn() - drawnBefore, report.framesDrawn);
        // Paced, not spinning: four waits of at least most of a 60 fps frame.
        EXPECT_GE(report.wallSeconds, 4.0 * 0.9 / 60.0);
        EXPECT_EQ(Input::ScreenSize(), Vector2(270, 480));
        EXPECT_EQ(RenderSystem::Get().Backend(), nullptr);  // released with its context
    }
}

TEST_F(RenderAppTest, HeadlessRunsUseTheNullBackend) {
    RenderApp::UseNullRenderer();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Frames(3);
    Engine::Get().Render();
    EXPECT_STREQ(RenderSystem::Get().Backend()->Name(), "Null");
    RenderSystem::Get().SetBackend(nullptr);
}
