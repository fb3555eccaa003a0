// The window loop, run on SDL's offscreen video driver so no display is needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderApp.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/scene/GameObject.h"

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

TEST_F(RenderAppTest, WindowLoopDrawsEveryFrameUntilTheGameQuits) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* quit = GameObject::Create("Quitter")->AddComponent<QuitAfter>();
    const uint64_t drawnBefore = RenderSystem::Get().FramesDrawn();
    RunWindowOptions options;
    options.width = 270;
    options.height = 480;
    EXPECT_EQ(RenderApp::RunWindow(options), 0);
    EXPECT_EQ(quit->m_frames, 5);
    EXPECT_TRUE(quit->m_quitHookRan);
    EXPECT_EQ(RenderSystem::Get().FramesDrawn() - drawnBefore, 5u);
    EXPECT_EQ(Input::ScreenSize(), Vector2(270, 480));
    EXPECT_EQ(RenderSystem::Get().Backend(), nullptr);  // released with its context
}

TEST_F(RenderAppTest, HeadlessRunsUseTheNullBackend) {
    RenderApp::UseNullRenderer();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Frames(3);
    Engine::Get().Render();
    EXPECT_STREQ(RenderSystem::Get().Backend()->Name(), "Null");
    RenderSystem::Get().SetBackend(nullptr);
}
