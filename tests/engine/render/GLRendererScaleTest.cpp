// The 3D scene drawn smaller than the picture (render scale, pixel budget) and scaled up under a
// UI that keeps the picture's full resolution.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTestUtil.h"

using namespace engine;
using engine::test::Brightness;
using engine::test::OffscreenRig;
using engine::test::PixelFromBottom;

namespace {

// An unlit red wall covering the right half of the view, over black.
RenderFrame HalfWall() {
    RenderFrame f = test::BlackBackdropFrame();
    RenderItem wall;
    wall.mesh = Mesh::Primitive(PrimitiveType::Cube);
    auto m = Material::Create(Color(1, 0, 0));
    m->m_unlit = true;
    wall.material = m;
    // The camera looks along +Z with +X to the right of the picture: a wall over x > 0.
    wall.model = glm::translate(Matrix4(1.0f), Vector3(10, 0, 0)) *
                 glm::scale(Matrix4(1.0f), Vector3(20, 40, 1));
    f.items.push_back(wall);
    return f;
}

// A one-pixel-wide white UI line at x = column, the picture's full height.
DrawList2D UiLine(float column, float height) {
    DrawList2D list;
    DrawCommand2D cmd;
    const Color c(1, 1, 1, 1);
    const float x0 = column, x1 = column + 1;
    cmd.vertices = {{{x0, 0, 0}, {0, 0}, c},      {{x0, height, 0}, {0, 0}, c},
                    {{x1, height, 0}, {0, 0}, c}, {{x0, 0, 0}, {0, 0}, c},
                    {{x1, height, 0}, {0, 0}, c}, {{x1, 0, 0}, {0, 0}, c}};
    list.commands.push_back(cmd);
    return list;
}

}  // namespace

TEST(GLRendererScale, SceneDrawnSmallerIsScaledUpUnderAFullResolutionUi) {
    REQUIRE_OFFSCREEN_GL();
    constexpr int W = 96, H = 64;
    struct Case {
        float renderScale;
        int64_t budget;
        int samples;
        int sceneWidth, sceneHeight;
        const char* what;
    };
    const Case cases[] = {
        {1.0f, 0, 1, W, H, "full size: no copy"},
        {1.0f, W * H, 4, W, H, "within the budget, multisampled"},
        {1.0f, W * H / 4, 1, W / 2, H / 2, "over the budget: half width and height"},
        {0.5f, 0, 4, W / 2, H / 2, "half scale, multisampled"},
        {0.1f, 0, 1, W / 4, H / 4, "never below a quarter"},
    };
    for (const Case& c : cases) {
        OffscreenRig::Get().MakeCurrent();
        GLRendererOptions o;
        o.present = false;
        o.shadowMapSize = 256;
        o.samples = c.samples;
        o.renderScale = c.renderScale;
        o.scenePixelBudget = c.budget;
        GLRenderer renderer(o);
        ASSERT_TRUE(renderer.Ready());
        renderer.Render(HalfWall(), {UiLine(20, H)}, W, H);
        Image2D img;
        ASSERT_TRUE(renderer.ReadPixels(img)) << c.what;
        ASSERT_EQ(img.width, W);
        ASSERT_EQ(img.height, H);
        int sw = 0, sh = 0;
        renderer.SceneSize(sw, sh);
        EXPECT_EQ(sw, c.sceneWidth) << c.what;
        EXPECT_EQ(sh, c.sceneHeight) << c.what;
        // The wall fills the right half, scaled up or not (its edge within a scene pixel).
        for (int y : {4, H / 2, H - 5}) {
            EXPECT_LT(Brightness(PixelFromBottom(img, 4, y)), 0.02f) << c.what;
            EXPECT_LT(Brightness(PixelFromBottom(img, W / 2 - 5, y)), 0.02f) << c.what;
            EXPECT_GT(PixelFromBottom(img, W / 2 + 5, y).r, 0.95f) << c.what;
            EXPECT_GT(PixelFromBottom(img, W - 4, y).r, 0.95f) << c.what;
        }
        // The UI line over black keeps its one sharp pixel at every scale.
        for (int y : {3, H / 2}) {
            EXPECT_GT(Brightness(PixelFromBottom(img, 20, y)), 0.97f) << c.what;
            EXPECT_LT(Brightness(PixelFromBottom(img, 19, y)), 0.02f) << c.what;
            EXPECT_LT(Brightness(PixelFromBottom(img, 21, y)), 0.02f) << c.what;
        }
    }
}

TEST(QualitySettingsTest, RenderScaleFollowsTheSettingOrElseThePixelBudgetOfTheDevice) {
    struct Case {
        float setting;
        bool software;
        float scale;
        int64_t budget;
    };
    const Case cases[] = {{0.0f, false, 1.0f, 0},         {0.0f, true, 1.0f, 540 * 960},
                          {0.75f, true, 0.75f, 0},        {0.5f, false, 0.5f, 0},
                          {-2.0f, true, 1.0f, 540 * 960}, {0.1f, false, 0.25f, 0},
                          {3.0f, true, 1.0f, 0}};
    for (const Case& c : cases) {
        QualitySettings::SetRenderScale(c.setting);
        EXPECT_FLOAT_EQ(QualitySettings::RenderScaleFor(c.software), c.scale)
            << "setting " << c.setting << " software " << c.software;
        EXPECT_EQ(QualitySettings::ScenePixelBudgetFor(c.software), c.budget)
            << "setting " << c.setting << " software " << c.software;
    }
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::RenderScale(), 0.0f);
}
