// What a frame asks of the device: instanced batches, the shadow map drawn only when it can
// show and has changed, and the program variants for each pattern.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/ViewMath.h"

using namespace engine;
using engine::test::Brightness;
using engine::test::OffscreenRig;
using engine::test::PixelFromBottom;
using engine::test::RegionMean;

namespace {

// Scales first and then translates, so the position is not multiplied by the scale.
Matrix4 At(const Vector3& p, const Vector3& s = Vec::One) {
    return glm::translate(Matrix4(1.0f), p) * glm::scale(Matrix4(1.0f), s);
}

RenderFrame Frame() {
    return test::BlackBackdropFrame();
}

// Asks for the cube mesh anew each time. The single draw call expected for a shared material
// relies on these repeated requests yielding meshes that batch together.
RenderItem Cube(const Vector3& at, std::shared_ptr<const Material> material) {
    RenderItem item;
    item.mesh = Mesh::Primitive(PrimitiveType::Cube);
    item.material = std::move(material);
    item.model = At(at);
    return item;
}

// Lighting does not tint the result, so pixels can be compared directly with the material's
// colour.
std::shared_ptr<Material> Unlit(const Color& c) {
    auto m = Material::Create(c);
    m->m_unlit = true;
    return m;
}

}  // namespace

TEST(GLRendererBatching, MeshesSharingMeshAndMaterialDrawInOneCallEachInItsPlace) {
    REQUIRE_OFFSCREEN_GL();
    struct Case {
        bool shareMaterial;
        int drawCalls;
    };
    // Without sharing, the three materials are equal in colour but are separate objects, and each
    // is expected to cost its own draw call.
    for (const Case c : {Case{true, 1}, Case{false, 3}}) {
        RenderFrame f = Frame();
        auto shared = Unlit(Color(1, 0, 0));
        for (float x : {-3.0f, 0.0f, 3.0f})
            f.items.push_back(Cube({x, 0, 0}, c.shareMaterial ? shared : Unlit(Color(1, 0, 0))));
        const int size = 96;
        Image2D img = OffscreenRig::Get().Draw(f, size, size);
        const RenderStats stats = OffscreenRig::Get().LastStats();
        EXPECT_EQ(stats.drawCalls, c.drawCalls) << "shared material " << c.shareMaterial;
        // Twelve triangles per cube, two for each of six faces. Batching lowers the number of
        // calls, not the geometry drawn, so both cases give 36.
        EXPECT_EQ(stats.triangles, 3 * 12);
        const RenderView& v = f.views[0];
        // Rebuilds the camera's matrix to find the pixel where each cube should appear. The aspect
        // is 1 because the picture is square.
        const Matrix4 vp = ViewMath::Perspective(v.fieldOfView, 1.0f, v.nearClip, v.farClip) *
                           ViewMath::ViewMatrix(v.position, v.rotation);
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            // z = -0.5 is the centre of the unit cube's face towards the camera.
            const Vector3 s = ViewMath::WorldToScreen(vp, Vector4(0, 0, size, size), {x, 0, -0.5f});
            EXPECT_GT(PixelFromBottom(img, int(s.x), int(s.y)).r, 0.9f) << "cube at x " << x;
        }
        EXPECT_LT(Brightness(RegionMean(img, 0, 0, 1, 0.2f)), 0.01f);  // nothing stray above
    }
}

TEST(GLRendererBatching, ShadowMapIsDrawnWhenItCanShowAndOnlyAgainWhenACasterMoves) {
    REQUIRE_OFFSCREEN_GL();
    // A camera above a ground plane, a cube floating over it: the plane receives, the cube casts.
    auto build = [](float shadowDistance, float cubeX) {
        RenderFrame f;
        RenderView v;
        v.position = {0, 12, 0};
        // The view direction is parallel to world up, so forward is passed as the up direction to
        // fix the camera's roll.
        v.rotation = Quat::LookRotation(Vec::Down, Vec::Forward);
        v.clearFlags = CameraClearFlags::SolidColor;
        f.views.push_back(v);
        f.environment.fog = false;
        f.environment.shadowDistance = shadowDistance;
        f.light.direction = Vec::Normalized(Vector3(1, -1, 0));
        RenderItem ground;
        ground.mesh = Mesh::Primitive(PrimitiveType::Plane);
        ground.material = Material::Create(Color(0.8f, 0.8f, 0.8f));
        // Leaves the cube as the only caster, so drawing the map adds exactly one call to the two
        // for the scene.
        ground.castShadows = false;
        f.items.push_back(ground);
        RenderItem cube = Cube({cubeX, 2, 0}, Material::Create(Color(0.9f, 0.3f, 0.3f)));
        f.items.push_back(cube);
        return f;
    };
    struct Step {
        float shadowDistance;
        float cubeX;
        int drawCalls;  // the ground and the cube, plus one for the shadow map when drawn
        const char* what;
    };
    const Step steps[] = {
        {40.0f, 0.37f, 3, "first frame: the map is drawn"},
        {40.0f, 0.37f, 2, "nothing moved: the map is kept"},
        {40.0f, 0.62f, 3, "the cube moved: drawn again"},
        {6.0f, 0.62f, 2, "the ground is beyond the shadow distance: no map"},
    };
    // The order of the steps matters, as the rig carries the shadow map from one draw to the next.
    // Each step builds a new frame with new materials, so the second step also shows that the map
    // is kept when the casters match, not only when the same objects return. In the last step the
    // camera is 12 above the ground, well past the distance of 6.
    for (const Step& s : steps) {
        OffscreenRig::Get().Draw(build(s.shadowDistance, s.cubeX), 48, 48);
        EXPECT_EQ(OffscreenRig::Get().LastStats().drawCalls, s.drawCalls) << s.what;
    }
}

TEST(GLRendererBatching, EveryPatternPaintsItsColourAndNoneLeavesTheBase) {
    REQUIRE_OFFSCREEN_GL();
    struct Case {
        MaterialPattern pattern;
        bool painted;
    };
    // None is the control: with no pattern the wall must stay dark throughout.
    const Case cases[] = {{MaterialPattern::None, false},
                          {MaterialPattern::Spots, true},
                          {MaterialPattern::Stripes, true},
                          {MaterialPattern::Patches, true},
                          {MaterialPattern::Checker, true}};
    for (const Case& c : cases) {
        RenderFrame f = Frame();
        // A black base under a white pattern lets brightness alone tell which of the two a pixel
        // shows.
        auto m = Unlit(Color(0, 0, 0));
        m->m_pattern = c.pattern;
        m->m_patternColor = Color(1, 1, 1, 1);
        m->m_patternScale = 1.5f;
        m->m_patternSpace = PatternSpace::World;
        RenderItem wall = Cube({0, 0, 0}, m);
        wall.model = At({0, 0, 0}, Vector3(8, 8, 1));
        f.items.push_back(wall);
        Image2D img = OffscreenRig::Get().Draw(f, 64, 64);
        float darkest = 1.0f, brightest = 0.0f;
        // Reads only the middle 32 by 32 pixels, so that the black backdrop around the wall is not
        // mistaken for the dark base.
        for (int y = 16; y < 48; ++y) {
            for (int x = 16; x < 48; ++x) {
                const float b = Brightness(PixelFromBottom(img, x, y));
                darkest = std::min(darkest, b);
                brightest = std::max(brightest, b);
            }
        }
        EXPECT_LT(darkest, 0.1f) << Material::PatternName(c.pattern);
        // Checks both ways: a pattern must reach near white somewhere, and None must not.
        EXPECT_EQ(brightest > 0.9f, c.painted) << Material::PatternName(c.pattern);
    }
}

TEST(QualitySettingsTest, MultisamplingFollowsTheSettingOrElseTheDevice) {
    struct Case {
        int setting;
        bool software;
        int samples;
    };
    // A setting of 0 leaves the choice to the device, 4 samples on hardware and 1 in software.
    // Other settings win over the device, and 3 comes down to 2.
    const Case cases[] = {{0, false, 4}, {0, true, 1},  {2, true, 2},
                          {4, true, 4},  {1, false, 1}, {3, false, 2}};
    for (const Case& c : cases) {
        QualitySettings::SetAntiAliasing(c.setting);
        EXPECT_EQ(QualitySettings::AntiAliasingFor(c.software), c.samples)
            << "setting " << c.setting << " software " << c.software;
    }
    // The setting is static and would otherwise carry the last case's value into later tests.
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
    EXPECT_LT(QualitySettings::ShadowMapSizeFor(true), QualitySettings::ShadowMapSizeFor(false));
}
