// Off-screen renders of tiny scenes, checked by the colours of picture regions.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTestUtil.h"
#include "engine/render/ViewMath.h"

using namespace engine;
using engine::test::Brightness;
using engine::test::OffscreenRig;
using engine::test::PixelFromBottom;
using engine::test::RegionMean;

namespace {

Matrix4 Place(const Vector3& p, const Quaternion& r = Quat::Identity(),
              const Vector3& s = Vec::One) {
    return glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(r) * glm::scale(Matrix4(1.0f), s);
}

RenderItem Item(PrimitiveType type, const Matrix4& model, const Color& color) {
    RenderItem item;
    item.mesh = Mesh::Primitive(type);
    auto m = Material::Create(color);
    m->m_unlit = true;
    item.material = m;
    item.model = model;
    return item;
}

// A frame with a flat black background and no fog, so colours read back as drawn.
RenderFrame PlainFrame(const Vector3& cameraPos, const Quaternion& cameraRot) {
    RenderFrame f;
    RenderView v;
    v.position = cameraPos;
    v.rotation = cameraRot;
    v.clearFlags = CameraClearFlags::SolidColor;
    v.background = Color(0, 0, 0, 1);
    f.views.push_back(v);
    f.environment.fog = false;
    return f;
}

}  // namespace

TEST(GLRendererTest, LeftHandedViewPutsMinusZOnTheRightLookingAlongPlusX) {
    REQUIRE_OFFSCREEN_GL();
    struct Case {
        Vector3 position;
        const char* where;
        Vector4 inside;    // region (x0, y0, x1, y1 from the top-left) the red cube must fill
        Vector4 opposite;  // the other half, which must stay dark
    };
    const Vector4 left(0, 0, 0.5f, 1), right(0.5f, 0, 1, 1), top(0, 0, 1, 0.5f),
        bottom(0, 0.5f, 1, 1);
    const Case cases[] = {
        {{10, 0, -3}, "-Z is right", right, left},
        {{10, 0, 3}, "+Z is left", left, right},
        {{10, 3, 0}, "+Y is up", top, bottom},
        {{10, -3, 0}, "-Y is down", bottom, top},
    };
    for (const Case& c : cases) {
        RenderFrame f = PlainFrame(Vec::Zero, Quat::LookRotation(Vec::Right));
        f.items.push_back(Item(PrimitiveType::Cube, Place(c.position, Quat::Identity(), Vector3(2)),
                               Color(1, 0, 0)));
        Image2D img = OffscreenRig::Get().Draw(f, 64, 64);
        const float in = RegionMean(img, c.inside.x, c.inside.y, c.inside.z, c.inside.w).r;
        const float out = RegionMean(img, c.opposite.x, c.opposite.y, c.opposite.z, c.opposite.w).r;
        EXPECT_GT(in, 0.05f) << c.where;
        EXPECT_LT(out, 0.01f) << c.where;
    }
}

TEST(GLRendererTest, BackFacesAreCulledAndDoubleSidedMaterialsShowThem) {
    REQUIRE_OFFSCREEN_GL();
    struct Case {
        float yaw;  // degrees: 0 shows the quad's front to a camera looking along +Z
        bool doubleSided;
        bool visible;
    };
    const Case cases[] = {{0, false, true}, {180, false, false}, {180, true, true}};
    for (const Case& c : cases) {
        RenderFrame f = PlainFrame(Vector3(0, 0, -2), Quat::Identity());
        RenderItem quad =
            Item(PrimitiveType::Quad, Place(Vec::Zero, Quat::Euler(0, c.yaw, 0)), Color(0, 1, 0));
        std::const_pointer_cast<Material>(quad.material)->m_doubleSided = c.doubleSided;
        f.items.push_back(quad);
        Image2D img = OffscreenRig::Get().Draw(f, 32, 32);
        const float g = RegionMean(img, 0.4f, 0.4f, 0.6f, 0.6f).g;
        EXPECT_EQ(g > 0.5f, c.visible) << "yaw " << c.yaw << " double-sided " << c.doubleSided;
    }
}

TEST(GLRendererTest, ShadowFallsOnGroundAndVanishesBeyondTheShadowDistance) {
    REQUIRE_OFFSCREEN_GL();
    // A camera 12 units above the ground looks straight down at a floating cube; the light
    // comes in at 45° from −X, so the shadow lies beside the cube at x ≈ 2.
    auto build = [](float shadowDistance) {
        RenderFrame f;
        RenderView v;
        v.position = {0, 12, 0};
        v.rotation = Quat::LookRotation(Vec::Down, Vec::Forward);
        v.clearFlags = CameraClearFlags::SolidColor;
        f.views.push_back(v);
        f.environment.fog = false;
        f.environment.shadowDistance = shadowDistance;
        f.light.direction = Vec::Normalized(Vector3(1, -1, 0));
        f.light.shadowStrength = 1.0f;
        RenderItem ground;
        ground.mesh = Mesh::Primitive(PrimitiveType::Plane);
        ground.material = Material::Create(Color(0.8f, 0.8f, 0.8f));
        ground.castShadows = false;
        f.items.push_back(ground);
        RenderItem cube;
        cube.mesh = Mesh::Primitive(PrimitiveType::Cube);
        cube.material = Material::Create(Color(0.9f, 0.3f, 0.3f));
        cube.model = Place({0, 2, 0});
        f.items.push_back(cube);
        return f;
    };
    const int size = 96;
    auto groundBrightness = [&](const Image2D& img, const RenderFrame& f, const Vector3& world) {
        const RenderView& v = f.views[0];
        Matrix4 vp = ViewMath::Perspective(v.fieldOfView, 1.0f, v.nearClip, v.farClip) *
                     ViewMath::ViewMatrix(v.position, v.rotation);
        Vector3 s = ViewMath::WorldToScreen(vp, Vector4(0, 0, size, size), world);
        return Brightness(PixelFromBottom(img, static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    const Vector3 inShadow(2.0f, 0, 0);  // where the cube's shadow lands
    const Vector3 open(-2.0f, 0, 2.0f);  // lit ground at about the same distance

    RenderFrame near = build(40.0f);
    Image2D withShadow = OffscreenRig::Get().Draw(near, size, size);
    EXPECT_LT(groundBrightness(withShadow, near, inShadow),
              0.8f * groundBrightness(withShadow, near, open));

    // The ground under the shadow is about 12 units from the camera: a reach of 6 stops short.
    RenderFrame far = build(6.0f);
    Image2D noShadow = OffscreenRig::Get().Draw(far, size, size);
    EXPECT_NEAR(groundBrightness(noShadow, far, inShadow), groundBrightness(noShadow, far, open),
                0.03f);
}

TEST(GLRendererTest, ViewportRectLimitsTheCameraAndLeavesBlackBands) {
    REQUIRE_OFFSCREEN_GL();
    RenderFrame f = PlainFrame(Vec::Zero, Quat::Identity());
    f.views[0].background = Color(0, 0, 1);
    f.views[0].viewport = Vector4(0, 0.25f, 1, 0.5f);
    Image2D img = OffscreenRig::Get().Draw(f, 40, 40);
    EXPECT_GT(RegionMean(img, 0, 0.3f, 1, 0.7f).b, 0.95f);
    EXPECT_LT(Brightness(RegionMean(img, 0, 0, 1, 0.2f)), 0.02f);
    EXPECT_LT(Brightness(RegionMean(img, 0, 0.8f, 1, 1)), 0.02f);
}

TEST(GLRendererTest, ScreenListsDrawInPixelsFromTheBottomLeftWithClipping) {
    REQUIRE_OFFSCREEN_GL();
    RenderFrame f = PlainFrame(Vec::Zero, Quat::Identity());
    auto rect = [](float x0, float y0, float x1, float y1, Color c) {
        DrawCommand2D cmd;
        cmd.vertices = {{{x0, y0, 0}, {0, 0}, c}, {{x0, y1, 0}, {0, 0}, c},
                        {{x1, y1, 0}, {0, 0}, c}, {{x0, y0, 0}, {0, 0}, c},
                        {{x1, y1, 0}, {0, 0}, c}, {{x1, y0, 0}, {0, 0}, c}};
        return cmd;
    };
    DrawList2D under;
    under.sortOrder = 0;
    under.commands.push_back(rect(0, 0, 20, 10, Color(1, 0, 0)));
    DrawList2D over;
    over.sortOrder = 5;
    DrawCommand2D clipped = rect(0, 0, 40, 40, Color(0, 1, 0));
    clipped.hasClip = true;
    clipped.clipRect = Vector4(30, 30, 10, 10);
    over.commands.push_back(clipped);
    // Submitted out of order: the sort order decides.
    Image2D img = OffscreenRig::Get().Draw(f, 40, 40, {over, under});
    EXPECT_GT(PixelFromBottom(img, 5, 5).r, 0.95f);
    EXPECT_LT(PixelFromBottom(img, 5, 15).r, 0.05f);
    EXPECT_GT(PixelFromBottom(img, 35, 35).g, 0.95f);
    EXPECT_LT(PixelFromBottom(img, 25, 25).g, 0.05f);
}

TEST(GLRendererTest, WorldListsAreHiddenBehindNearerMeshes) {
    REQUIRE_OFFSCREEN_GL();
    RenderFrame f = PlainFrame(Vector3(0, 0, -5), Quat::Identity());
    f.items.push_back(Item(PrimitiveType::Cube, Place({-1, 0, 0}), Color(0, 0, 1)));
    // A white square 3 units behind the cube, covering the middle of the view.
    DrawList2D world;
    world.space = DrawList2D::Space::World;
    DrawCommand2D cmd;
    const Color w(1, 1, 1);
    cmd.vertices = {{{-3, -1, 3}, {0, 0}, w}, {{-3, 1, 3}, {0, 0}, w}, {{3, 1, 3}, {0, 0}, w},
                    {{-3, -1, 3}, {0, 0}, w}, {{3, 1, 3}, {0, 0}, w},  {{3, -1, 3}, {0, 0}, w}};
    world.commands.push_back(cmd);
    Image2D img = OffscreenRig::Get().Draw(f, 64, 64, {world});
    Color behindCube = RegionMean(img, 0.36f, 0.47f, 0.40f, 0.53f);
    Color open = RegionMean(img, 0.62f, 0.47f, 0.66f, 0.53f);
    EXPECT_GT(behindCube.b, 0.9f);
    EXPECT_LT(behindCube.r, 0.1f);
    EXPECT_GT(Brightness(open), 0.9f);
}

TEST(GLRendererTest, LinesAndParticlesFaceTheCamera) {
    REQUIRE_OFFSCREEN_GL();
    // Seen end-on a flat ribbon would vanish; a camera-facing one shows its full width.
    RenderFrame f = PlainFrame(Vector3(0, 5, 0), Quat::LookRotation(Vec::Down, Vec::Forward));
    RenderLine line;
    line.points = {{-2, 0, 0}, {2, 0, 0}};
    line.widths = {0.5f, 0.5f};
    line.material = Material::Create(Color(1, 1, 0));
    f.lines.push_back(line);
    RenderParticleBatch batch;
    batch.shape = ParticleShape::Square;
    batch.particles.push_back({Vector3(0, 0, 1.5f), 0.6f, 0.0f, Color(0, 1, 1)});
    f.particles.push_back(batch);
    Image2D img = OffscreenRig::Get().Draw(f, 64, 64);
    EXPECT_GT(RegionMean(img, 0.3f, 0.48f, 0.7f, 0.52f).r, 0.9f);  // the line across the middle
    Color particle = RegionMean(img, 0.48f, 0.2f, 0.52f, 0.28f);   // +Z is up in this view
    EXPECT_GT(particle.g, 0.9f);
    EXPECT_GT(particle.b, 0.9f);
}

TEST(GLRendererTest, TexturedListsShowTheImagesFirstRowAtTheTop) {
    REQUIRE_OFFSCREEN_GL();
    // 2 × 2 image: top row red, green; bottom row blue, white.
    auto image = std::make_shared<Image2D>();
    image->width = 2;
    image->height = 2;
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    DrawCommand2D cmd;
    cmd.texture = image;
    const Color w(1, 1, 1);
    // A 40 × 40 square; uv (0, 0) is the image's top-left, at the square's top-left.
    cmd.vertices = {{{0, 0, 0}, {0, 1}, w}, {{0, 40, 0}, {0, 0}, w},  {{40, 40, 0}, {1, 0}, w},
                    {{0, 0, 0}, {0, 1}, w}, {{40, 40, 0}, {1, 0}, w}, {{40, 0, 0}, {1, 1}, w}};
    DrawList2D list;
    list.commands.push_back(cmd);
    RenderFrame f = PlainFrame(Vec::Zero, Quat::Identity());
    Image2D img = OffscreenRig::Get().Draw(f, 40, 40, {list});
    Color topLeft = PixelFromBottom(img, 5, 35);
    Color bottomRight = PixelFromBottom(img, 35, 5);
    EXPECT_GT(topLeft.r, 0.9f);
    EXPECT_LT(topLeft.g + topLeft.b, 0.1f);
    EXPECT_GT(Brightness(bottomRight), 0.95f);
    // A changed image is uploaded again once its version moves on.
    image->rgba[0] = 0;
    image->rgba[1] = 255;
    ++image->version;
    img = OffscreenRig::Get().Draw(f, 40, 40, {list});
    EXPECT_GT(PixelFromBottom(img, 5, 35).g, 0.9f);
}
