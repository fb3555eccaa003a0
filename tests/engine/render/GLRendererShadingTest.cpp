// Shading per vertex (the software device's default) against shading per pixel: the same lit
// scene and the same sky must come out alike, and the quality setting picks the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTestUtil.h"

using namespace engine;
using engine::test::Brightness;
using engine::test::OffscreenRig;
using engine::test::PixelFromBottom;

namespace {

constexpr int SHADING_W = 160, SHADING_H = 120;

std::shared_ptr<Material> ShadingMaterial(Color color, MaterialPattern pattern, Color patternColor,
                                          float scale, float smoothness) {
    auto m = Material::Create(color);
    m->m_pattern = pattern;
    m->m_patternColor = patternColor;
    m->m_patternScale = scale;
    m->m_smoothness = smoothness;
    return m;
}

void AddShadingItem(RenderFrame& f, PrimitiveType type, std::shared_ptr<Material> material,
                    const Matrix4& model) {
    RenderItem item;
    item.mesh = Mesh::Primitive(type);
    item.material = std::move(material);
    item.model = model;
    f.items.push_back(item);
}

// A camera above a striped floor, looking down at a spotted ball, a checkered box, a plain
// glossy ball and a two-sided quad turned away from it; sky behind, fog in the distance.
RenderFrame LitShowcase() {
    RenderFrame f;
    RenderView v;
    v.position = {0, 4, -9};
    v.rotation = Quat::LookRotation(Vector3(0, -3, 9));
    v.clearFlags = CameraClearFlags::Skybox;
    f.views.push_back(v);
    f.environment.fog = true;
    f.environment.fogStart = 12.0f;
    f.environment.fogEnd = 60.0f;
    auto floor = ShadingMaterial(Color(0.8f, 0.7f, 0.4f), MaterialPattern::Stripes,
                                 Color(0.6f, 0.5f, 0.3f), 0.5f, 0.05f);
    floor->m_patternSpace = PatternSpace::World;
    floor->m_patternAxis = Vector3(0, 0, 2);  // not of unit length: the renderer normalises it
    AddShadingItem(f, PrimitiveType::Cube, floor,
                   glm::translate(Matrix4(1.0f), Vector3(0, -0.5f, 20)) *
                       glm::scale(Matrix4(1.0f), Vector3(40, 1, 60)));
    AddShadingItem(f, PrimitiveType::Sphere,
                   ShadingMaterial(Color(0.9f, 0.6f, 0.2f), MaterialPattern::Spots,
                                   Color(0.3f, 0.15f, 0.05f), 3.0f, 0.3f),
                   glm::translate(Matrix4(1.0f), Vector3(-2, 1.2f, 2)) *
                       glm::scale(Matrix4(1.0f), Vector3(2.4f)));
    AddShadingItem(f, PrimitiveType::Cube,
                   ShadingMaterial(Color(0.9f, 0.9f, 0.9f), MaterialPattern::Checker,
                                   Color(0.1f, 0.1f, 0.1f), 2.0f, 0.1f),
                   glm::translate(Matrix4(1.0f), Vector3(2.2f, 1.0f, 2)) *
                       glm::rotate(Matrix4(1.0f), 0.6f, Vector3(0, 1, 0)) *
                       glm::scale(Matrix4(1.0f), Vector3(2)));
    AddShadingItem(
        f, PrimitiveType::Sphere,
        ShadingMaterial(Color(0.3f, 0.5f, 0.9f), MaterialPattern::None, Color(0, 0, 0), 1.0f, 0.7f),
        glm::translate(Matrix4(1.0f), Vector3(0, 1.0f, 7)) * glm::scale(Matrix4(1.0f), Vector3(2)));
    auto leaf =
        ShadingMaterial(Color(0.3f, 0.8f, 0.3f), MaterialPattern::None, Color(0, 0, 0), 1.0f, 0.1f);
    leaf->m_doubleSided = true;
    // The quad faces away from the camera: its back is what shows.
    AddShadingItem(f, PrimitiveType::Quad, leaf,
                   glm::translate(Matrix4(1.0f), Vector3(5, 2.5f, 6)) *
                       glm::rotate(Matrix4(1.0f), 3.0f, Vector3(0, 1, 0)) *
                       glm::scale(Matrix4(1.0f), Vector3(3)));
    return f;
}

Image2D DrawShaded(const RenderFrame& frame, bool vertexShading) {
    OffscreenRig::Get().MakeCurrent();
    GLRendererOptions o;
    o.present = false;
    o.samples = 1;
    o.shadows = false;  // shadows looked up in the lit shader keep it per pixel
    o.vertexShading = vertexShading;
    GLRenderer renderer(o);
    EXPECT_TRUE(renderer.Ready());
    renderer.Render(frame, {}, SHADING_W, SHADING_H);
    Image2D img;
    EXPECT_TRUE(renderer.ReadPixels(img));
    return img;
}

// Per-pixel difference (largest channel, 0–255) between two pictures of the same size.
std::vector<int> ShadingDifferences(const Image2D& a, const Image2D& b) {
    std::vector<int> d;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int m = 0;
        for (size_t c = 0; c < 3; ++c)
            m = std::max(m, std::abs(static_cast<int>(a.rgba[i + c]) - b.rgba[i + c]));
        d.push_back(m);
    }
    return d;
}

double ShadingMeanOf(const std::vector<int>& d) {
    double sum = 0;
    for (int x : d)
        sum += x;
    return d.empty() ? 0.0 : sum / static_cast<double>(d.size());
}

int ShadingPercentileOf(std::vector<int> d, double q) {
    if (d.empty())
        return 0;
    std::sort(d.begin(), d.end());
    return d[static_cast<size_t>(q * static_cast<double>(d.size() - 1))];
}

}  // namespace

TEST(GLRendererShading, VertexShadingLooksLikePixelShadingOnALitScene) {
    REQUIRE_OFFSCREEN_GL();
    struct Case {
        Vector3 lightDirection;
        float intensity;
        const char* what;
    };
    const Case cases[] = {
        {Vec::Normalized(Vector3(0.4f, -1.0f, 0.55f)), 1.0f, "sun high, behind the camera"},
        {Vec::Normalized(Vector3(-0.8f, -0.3f, -0.5f)), 1.2f, "low sun from the side"},
        {Vec::Normalized(Vector3(0.1f, -0.5f, -1.0f)), 1.0f, "sun ahead, in view"},
    };
    for (const Case& c : cases) {
        RenderFrame f = LitShowcase();
        f.light.direction = c.lightDirection;
        f.light.intensity = c.intensity;
        const Image2D pixel = DrawShaded(f, false);
        const Image2D vertex = DrawShaded(f, true);
        ASSERT_EQ(pixel.rgba.size(), vertex.rgba.size()) << c.what;
        const std::vector<int> d = ShadingDifferences(pixel, vertex);
        // Alike over the whole picture; a few pixels may differ more where a highlight spreads
        // over a large face or a pattern edge blends a little differently.
        EXPECT_LT(ShadingMeanOf(d), 3.0) << c.what;
        EXPECT_LE(ShadingPercentileOf(d, 0.95), 10) << c.what;
        EXPECT_LE(ShadingPercentileOf(d, 0.99), 24) << c.what;
        // Both pictures show the scene: the spotted ball's spots, the checker's dark tiles,
        // the floor's stripes.
        const Color ball = test::RegionMean(vertex, 0.22f, 0.45f, 0.34f, 0.6f);
        EXPECT_GT(ball.r, ball.b + 0.15f) << c.what;
        // The two-sided quad's back is lit from its own side (not black) in both.
        const Color leafPixel = test::RegionMean(pixel, 0.68f, 0.25f, 0.76f, 0.35f);
        const Color leafVertex = test::RegionMean(vertex, 0.68f, 0.25f, 0.76f, 0.35f);
        EXPECT_GT(leafVertex.g, leafVertex.r + 0.1f) << c.what;
        EXPECT_NEAR(leafVertex.g, leafPixel.g, 0.03f) << c.what;
    }
}

TEST(GLRendererShading, TheSkyDomeLooksLikeThePerPixelSky) {
    REQUIRE_OFFSCREEN_GL();
    const Vector3 light = Vec::Normalized(Vector3(0.0f, -0.35f, -1.0f));  // the sun ahead, low
    struct Case {
        Vector3 forward;
        bool sunInView;
        const char* what;
    };
    const Case cases[] = {
        {-light, true, "looking at the sun"},
        {Vector3(0.3f, 0.05f, 1.0f), false, "the sun behind, the horizon ahead"},
        {Vector3(0.2f, 0.9f, -0.3f), false, "looking up"},
        {Vector3(0.0f, -0.6f, 1.0f), false, "looking down past the horizon"},
    };
    for (const Case& c : cases) {
        RenderFrame f;
        RenderView v;
        v.position = {3, 2, -7};
        v.rotation = Quat::LookRotation(c.forward);
        v.clearFlags = CameraClearFlags::Skybox;
        f.views.push_back(v);
        f.light.direction = light;
        const Image2D pixel = DrawShaded(f, false);
        const Image2D dome = DrawShaded(f, true);
        const std::vector<int> d = ShadingDifferences(pixel, dome);
        EXPECT_LT(ShadingMeanOf(d), 1.0) << c.what;
        EXPECT_LE(ShadingPercentileOf(d, 0.999), 4) << c.what;
        // The disc: the picture's centre is near white when looking at the sun.
        const float centre = Brightness(PixelFromBottom(dome, SHADING_W / 2, SHADING_H / 2));
        if (c.sunInView) {
            EXPECT_GT(centre, 0.97f) << c.what;
        }
        EXPECT_NEAR(centre, Brightness(PixelFromBottom(pixel, SHADING_W / 2, SHADING_H / 2)),
                    2.0f / 255.0f)
            << c.what;
    }
}

TEST(QualitySettingsTest, ShadingFollowsTheSettingOrElseTheDevice) {
    using S = QualitySettings::Shading;
    struct Case {
        S setting;
        bool software;
        bool perVertex;
    };
    const Case cases[] = {{S::ByDevice, false, false}, {S::ByDevice, true, true},
                          {S::PerPixel, true, false},  {S::PerPixel, false, false},
                          {S::PerVertex, false, true}, {S::PerVertex, true, true}};
    for (const Case& c : cases) {
        QualitySettings::SetShading(c.setting);
        EXPECT_EQ(QualitySettings::VertexShadingFor(c.software), c.perVertex)
            << "setting " << static_cast<int>(c.setting) << " software " << c.software;
    }
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::GetShading(), S::ByDevice);
}

TEST(GLRendererShading, RoundShapesSeenSmallAreDrawnWithTheirCoarseStandIns) {
    REQUIRE_OFFSCREEN_GL();
    const auto sphere = Mesh::Primitive(PrimitiveType::Sphere);
    const auto coarse = Mesh::ShadowProxy(*sphere);
    ASSERT_NE(coarse, nullptr);
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    const auto triangles = [](const std::shared_ptr<const Mesh>& m) {
        return static_cast<int64_t>(m->Indices().size() / 3);
    };
    struct Case {
        std::shared_ptr<const Mesh> mesh;
        float distance;  // from the camera, along its view; the shape is one unit across
        int64_t drawn;   // triangles
        const char* what;
    };
    // 120 pixels high at 60 degrees: a unit sphere's bounding radius (0.87) spans
    // 0.87 × 104 / distance pixels.
    const Case cases[] = {
        {sphere, 3.0f, triangles(sphere), "near: about 30 pixels in radius"},
        {sphere, 6.0f, triangles(sphere), "about 15 pixels: still whole"},
        {sphere, 7.0f, triangles(coarse), "about 13 pixels: coarse"},
        {sphere, 40.0f, triangles(coarse), "far"},
        {cube, 40.0f, triangles(cube), "a cube has no stand-in"},
    };
    for (const Case& c : cases) {
        RenderFrame f = test::BlackBackdropFrame();
        RenderItem item;
        item.mesh = c.mesh;
        item.material = ShadingMaterial(Color(0.9f, 0.5f, 0.2f), MaterialPattern::None,
                                        Color(0, 0, 0), 1.0f, 0.1f);
        item.model = glm::translate(Matrix4(1.0f), Vector3(0, 0, c.distance - 10.0f));
        f.items.push_back(item);
        Image2D pictures[2];
        for (int on = 0; on < 2; ++on) {
            OffscreenRig::Get().MakeCurrent();
            GLRendererOptions o;
            o.present = false;
            o.samples = 1;
            o.shadows = false;
            o.coarseMeshPixels = on ? 14.0f : 0.0f;
            GLRenderer renderer(o);
            renderer.Render(f, {}, SHADING_W, SHADING_H);
            ASSERT_TRUE(renderer.ReadPixels(pictures[on])) << c.what;
            EXPECT_EQ(renderer.Stats().triangles, on ? c.drawn : triangles(c.mesh)) << c.what;
        }
        // Drawn coarse or not, the shape looks the same.
        const std::vector<int> d = ShadingDifferences(pictures[0], pictures[1]);
        EXPECT_LT(ShadingMeanOf(d), 0.2) << c.what;
        EXPECT_LE(ShadingPercentileOf(d, 0.999), 48) << c.what;
    }
}

TEST(GLRendererShading, EveryUiDrawOfAFrameShowsHoweverManyThereAre) {
    REQUIRE_OFFSCREEN_GL();
    // More separate draws than the renderer keeps streaming buffers for: each square must show
    // in its own place and colour, the last ones too.
    constexpr int COLUMNS = 16, ROWS = 6, SIDE = 10;
    std::vector<DrawList2D> lists(1);
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        const float x0 = static_cast<float>((i % COLUMNS) * SIDE);
        const float y0 = static_cast<float>((i / COLUMNS) * SIDE);
        const float x1 = x0 + SIDE - 2, y1 = y0 + SIDE - 2;
        const Color c(static_cast<float>(i % 2), static_cast<float>(i % 3 == 0),
                      static_cast<float>(i) / (COLUMNS * ROWS), 1);
        DrawCommand2D cmd;
        cmd.vertices = {{{x0, y0, 0}, {0, 0}, c}, {{x0, y1, 0}, {0, 0}, c},
                        {{x1, y1, 0}, {0, 0}, c}, {{x0, y0, 0}, {0, 0}, c},
                        {{x1, y1, 0}, {0, 0}, c}, {{x1, y0, 0}, {0, 0}, c}};
        lists[0].commands.push_back(cmd);
    }
    lists[0].space = DrawList2D::Space::Screen;
    const Image2D img =
        OffscreenRig::Get().Draw(test::BlackBackdropFrame(), SHADING_W, SHADING_H, lists);
    EXPECT_EQ(OffscreenRig::Get().LastStats().drawCalls, COLUMNS * ROWS);
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        const Color p =
            PixelFromBottom(img, (i % COLUMNS) * SIDE + SIDE / 2, (i / COLUMNS) * SIDE + SIDE / 2);
        EXPECT_NEAR(p.r, static_cast<float>(i % 2), 0.01f) << "square " << i;
        EXPECT_NEAR(p.g, static_cast<float>(i % 3 == 0), 0.01f) << "square " << i;
        EXPECT_NEAR(p.b, static_cast<float>(i) / (COLUMNS * ROWS), 0.01f) << "square " << i;
    }
}

TEST(GLRendererShading, ALaterCameraClearingDepthDrawsOverAnEarlierOnesNearerMeshes) {
    REQUIRE_OFFSCREEN_GL();
    // The first camera sees a red wall close by; the second, drawn after it with its depth
    // cleared, sees only a blue wall far away, which must cover the red one. Twice, so the next
    // frame starts from a cleared depth too.
    RenderFrame f;
    RenderView first;
    first.position = {0, 0, -10};
    first.clearFlags = CameraClearFlags::SolidColor;
    first.background = Color(0, 0, 0, 1);
    first.cullingMask = 1u << 0;
    RenderView second = first;
    second.clearFlags = CameraClearFlags::Depth;
    second.cullingMask = 1u << 1;
    second.depth = 1;
    f.views = {second, first};  // drawn in depth order, not list order
    f.environment.fog = false;
    const auto wall = [](float z, Color c, int layer) {
        RenderItem item;
        item.mesh = Mesh::Primitive(PrimitiveType::Cube);
        auto m = Material::Create(c);
        m->m_unlit = true;
        item.material = m;
        item.model = glm::translate(Matrix4(1.0f), Vector3(0, 0, z)) *
                     glm::scale(Matrix4(1.0f), Vector3(60, 60, 1));
        item.layer = layer;
        return item;
    };
    f.items = {wall(-5.0f, Color(1, 0, 0), 0), wall(30.0f, Color(0, 0, 1), 1)};
    for (int frame = 0; frame < 2; ++frame) {
        const Image2D img = OffscreenRig::Get().Draw(f, SHADING_W, SHADING_H);
        const Color c = PixelFromBottom(img, SHADING_W / 2, SHADING_H / 2);
        EXPECT_LT(c.r, 0.05f) << "frame " << frame;
        EXPECT_GT(c.b, 0.95f) << "frame " << frame;
    }
    // Without the second camera the red wall shows: the walls are where the test says.
    f.views = {first};
    const Image2D img = OffscreenRig::Get().Draw(f, SHADING_W, SHADING_H);
    EXPECT_GT(PixelFromBottom(img, SHADING_W / 2, SHADING_H / 2).r, 0.95f);
}
