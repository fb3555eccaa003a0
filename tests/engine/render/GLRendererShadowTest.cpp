// Shadows of what moves: with the course's own shadows off (as on a software device) only
// movable things cast, into a map fitted around them; single-sampled pictures get them laid
// over the finished picture, multisampled ones look them up surface by surface.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/ViewMath.h"

using namespace engine;
using engine::test::Brightness;
using engine::test::OffscreenRig;
using engine::test::PixelFromBottom;

namespace {

constexpr int SIZE = 96;

// A camera 12 units above the ground looks straight down at two floating cubes, one at x = -3
// that never moved and one at x = 3 that has; the light comes in at 45° from −X, so each
// shadow lies 2 units to the +X side of its cube.
RenderFrame TwoCubes() {
    RenderFrame f;
    RenderView v;
    v.position = {0, 12, 0};
    v.rotation = Quat::LookRotation(Vec::Down, Vec::Forward);
    v.clearFlags = CameraClearFlags::SolidColor;
    f.views.push_back(v);
    f.environment.fog = false;
    f.environment.shadowDistance = 60.0f;
    f.light.direction = Vec::Normalized(Vector3(1, -1, 0));
    f.light.shadowStrength = 1.0f;
    RenderItem ground;
    ground.mesh = Mesh::Primitive(PrimitiveType::Plane);
    ground.material = Material::Create(Color(0.8f, 0.8f, 0.8f));
    ground.model = glm::scale(Matrix4(1.0f), Vector3(4.0f));
    ground.movable = false;
    f.items.push_back(ground);
    for (float x : {-3.0f, 3.0f}) {
        RenderItem cube;
        cube.mesh = Mesh::Primitive(PrimitiveType::Cube);
        cube.material = Material::Create(Color(0.9f, 0.3f, 0.3f));
        cube.model = glm::translate(Matrix4(1.0f), Vector3(x, 2, 0));
        cube.movable = x > 0.0f;
        f.items.push_back(cube);
    }
    return f;
}

float GroundBrightness(const Image2D& img, const RenderFrame& f, const Vector3& world) {
    const RenderView& v = f.views[0];
    const Matrix4 vp = ViewMath::Perspective(v.fieldOfView, 1.0f, v.nearClip, v.farClip) *
                       ViewMath::ViewMatrix(v.position, v.rotation);
    const Vector3 s = ViewMath::WorldToScreen(vp, Vector4(0, 0, SIZE, SIZE), world);
    return Brightness(PixelFromBottom(img, static_cast<int>(s.x), static_cast<int>(s.y)));
}

}  // namespace

TEST(GLRendererShadow, WithoutTheCoursesShadowsOnlyMovableThingsCast) {
    REQUIRE_OFFSCREEN_GL();
    struct Case {
        bool staticShadows;
        int samples;
        bool stillCubeShadow;
        const char* what;
    };
    const Case cases[] = {{true, 1, true, "the course casts too"},
                          {false, 4, false, "only what moves casts, looked up as drawn"},
                          {false, 1, false, "only what moves casts, laid over the picture"}};
    const Vector3 stillShadow(-1.0f, 0, 0), movingShadow(5.0f, 0, 0), open(0.5f, 0, 3.0f);
    for (const Case& c : cases) {
        OffscreenRig::Get().MakeCurrent();
        GLRendererOptions o;
        o.present = false;
        o.shadowMapSize = 512;
        o.staticShadows = c.staticShadows;
        o.samples = c.samples;
        GLRenderer renderer(o);
        ASSERT_TRUE(renderer.Ready());
        const RenderFrame f = TwoCubes();
        renderer.Render(f, {}, SIZE, SIZE);
        Image2D img;
        ASSERT_TRUE(renderer.ReadPixels(img));
        const float lit = GroundBrightness(img, f, open);
        EXPECT_LT(GroundBrightness(img, f, movingShadow), 0.8f * lit) << c.what;
        EXPECT_EQ(GroundBrightness(img, f, stillShadow) < 0.8f * lit, c.stillCubeShadow) << c.what;
    }
}

TEST(GLRendererShadow, AMapFittedAroundTheCastersFollowsThemAndDropsWhenNoneIsNear) {
    REQUIRE_OFFSCREEN_GL();
    OffscreenRig::Get().MakeCurrent();
    GLRendererOptions o;
    o.present = false;
    o.shadowMapSize = 512;
    o.staticShadows = false;
    o.samples = 1;
    GLRenderer renderer(o);
    ASSERT_TRUE(renderer.Ready());
    // The moving cube moves 4 units along Z: its shadow goes with it.
    for (float z : {0.0f, 4.0f}) {
        RenderFrame f = TwoCubes();
        f.items[2].model = glm::translate(Matrix4(1.0f), Vector3(3, 2, z));
        renderer.Render(f, {}, SIZE, SIZE);
        Image2D img;
        ASSERT_TRUE(renderer.ReadPixels(img));
        const float lit = GroundBrightness(img, f, Vector3(0.5f, 0, 3.0f - z));
        EXPECT_LT(GroundBrightness(img, f, Vector3(5.0f, 0, z)), 0.8f * lit) << "z " << z;
        EXPECT_GT(GroundBrightness(img, f, Vector3(5.0f, 0, 4.0f - z)), 0.9f * lit) << "z " << z;
    }
    // Beyond the shadow distance the mover casts nothing, and the pass is skipped.
    RenderFrame far = TwoCubes();
    far.environment.shadowDistance = 6.0f;
    renderer.Render(far, {}, SIZE, SIZE);
    EXPECT_EQ(renderer.Stats().drawCalls, 3) << "the ground and the two cubes, no map or mask";
}

TEST(QualitySettingsTest, SoftwareDevicesDrawShadowsOnlyWhenAskedAndThenOnlyOfWhatMoves) {
    QualitySettings::Reset();
    EXPECT_TRUE(QualitySettings::ShadowsFor(false));
    EXPECT_FALSE(QualitySettings::ShadowsFor(true));
    QualitySettings::SetSoftwareShadows(true);
    EXPECT_TRUE(QualitySettings::ShadowsFor(true));
    EXPECT_TRUE(QualitySettings::StaticShadowsFor(false));
    EXPECT_FALSE(QualitySettings::StaticShadowsFor(true));
    QualitySettings::Reset();
    EXPECT_FALSE(QualitySettings::SoftwareShadows());
}
