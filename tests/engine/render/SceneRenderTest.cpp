// Scenes built from components, gathered by the render system and drawn off-screen.
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <filesystem>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/shell/RenderApp.h"

using namespace engine;
using engine::test::Brightness;
using engine::test::OffscreenRig;
using engine::test::PixelFromBottom;
using engine::test::RegionMean;

namespace {

// Builds small scenes from components and takes them through the same path as the game: the render
// system gathers a frame, then the shared off-screen rig draws it. Draw uses the rig's context
// without a check, so a test that draws must call REQUIRE_OFFSCREEN_GL first; one that only looks
// at BuildFrame needs no GL.
class SceneRenderTest : public EngineTest {
protected:
    GameObject* AddShape(PrimitiveType type, const Vector3& position, const Color& color,
                         const Vector3& scale = Vec::One) {
        GameObject* go = GameObject::Create(Mesh::PrimitiveName(type));
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(type));
        // Each shape gets a material of its own, so the material also identifies the shape in a
        // gathered frame.
        go->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(color));
        return go;
    }
    Camera* AddCamera(const Vector3& position, const Quaternion& rotation) {
        GameObject* go = GameObject::Create("Main Camera");
        go->GetTransform()->SetPositionAndRotation(position, rotation);
        auto* cam = go->AddComponent<Camera>();
        // A plain black background means that brightness measured in the picture comes from the
        // shapes.
        cam->m_clearFlags = CameraClearFlags::SolidColor;
        cam->m_backgroundColor = Color(0, 0, 0);
        return cam;
    }
    Image2D Draw(int w, int h) {
        // The size is set before the frame is built and is the same one the rig draws at, so the
        // camera's view and the picture agree.
        RenderSystem::Get().SetTargetSize(w, h);
        return OffscreenRig::Get().Draw(RenderSystem::Get().BuildFrame(), w, h);
    }
};

}  // namespace

TEST_F(SceneRenderTest, ObjectAtMinusZIsOnTheRightWhenTheCameraLooksAlongPlusX) {
    REQUIRE_OFFSCREEN_GL();
    // In the left-handed world, right is up × forward: (0, 1, 0) × (1, 0, 0) = (0, 0, −1), so −Z
    // lies to the right.
    AddCamera(Vec::Zero, Quat::LookRotation(Vec::Right));
    // The sphere is 1 wide unscaled, so here its radius is 2.5 and it spans z from −6.5 to −1.5,
    // wholly on one side of the picture's middle.
    AddShape(PrimitiveType::Sphere, {10, 0, -4}, Color(1, 0.1f, 0.1f), Vector3(5.0f));
    Frames(1);
    Image2D img = Draw(80, 60);
    // The mean takes in the black around the sphere, which is why the threshold is so low.
    EXPECT_GT(RegionMean(img, 0.5f, 0, 1, 1).r, 0.08f);
    EXPECT_LT(RegionMean(img, 0, 0, 0.5f, 1).r, 0.01f);
}

TEST_F(SceneRenderTest, ShadowFollowsTheQualitySettingsShadowDistance) {
    REQUIRE_OFFSCREEN_GL();
    // Looking straight down needs an up vector other than the default Y, which would be parallel
    // to the view.
    Camera* cam = AddCamera({0, 12, 0}, Quat::LookRotation(Vec::Down, Vec::Forward));
    GameObject* sun = GameObject::Create("Sun");
    // The light falls at 45° towards +X, so a shadow moves one unit along X for each unit of
    // height: the cube centred at height 2 over x = 0 shades the ground around x = 2.
    sun->GetTransform()->SetRotation(Quat::LookRotation(Vec::Normalized(Vector3(1, -1, 0))));
    sun->AddComponent<Light>()->m_shadowStrength = 1.0f;
    GameObject* ground = AddShape(PrimitiveType::Plane, Vec::Zero, Color(0.8f, 0.8f, 0.8f));
    // The ground only receives, so the cube is the sole caster.
    ground->GetComponent<MeshRenderer>()->m_castShadows = false;
    AddShape(PrimitiveType::Cube, {0, 2, 0}, Color(0.9f, 0.3f, 0.3f));
    Frames(1);
    const int size = 96;
    RenderSystem::Get().SetTargetSize(size, size);
    // WorldToScreenPoint counts from the bottom-left corner, hence PixelFromBottom.
    auto brightnessAt = [&](const Image2D& img, const Vector3& world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return Brightness(PixelFromBottom(img, static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    // The camera sees the shaded spot past the cube: at the cube's top, y = 2.5, the line of sight
    // is at x ≈ 1.6, well outside its half-width of 0.5. The open spot lies away from the light's
    // path through the cube.
    const Vector3 shadowSpot(2, 0, 0), openSpot(-2, 0, 2);

    QualitySettings::SetShadowDistance(40.0f);
    Image2D shadowed = Draw(size, size);
    // Compared as a ratio, so the overall exposure of the picture does not matter.
    EXPECT_LT(brightnessAt(shadowed, shadowSpot), 0.8f * brightnessAt(shadowed, openSpot));

    // The shadowed ground is about 12 units from the camera.
    QualitySettings::SetShadowDistance(8.0f);
    Image2D open = Draw(size, size);
    // With the range cut to 8, the ground is beyond it and both spots must look alike.
    EXPECT_NEAR(brightnessAt(open, shadowSpot), brightnessAt(open, openSpot), 0.03f);
}

TEST_F(SceneRenderTest, InactiveAndCulledRenderersAreNotGathered) {
    AddCamera(Vec::Zero, Quat::Identity());
    GameObject* a = AddShape(PrimitiveType::Cube, {0, 0, 5}, Color(1, 0, 0));
    GameObject* b = AddShape(PrimitiveType::Cube, {0, 0, 5}, Color(0, 1, 0));
    GameObject* c = AddShape(PrimitiveType::Cube, {0, 0, 5}, Color(0, 0, 1));
    // Three ways to be left out: the whole object is inactive, only the renderer is disabled, or
    // there is a renderer but no mesh.
    b->SetActive(false);
    c->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* noMesh = GameObject::Create("Empty");
    noMesh->AddComponent<MeshRenderer>();
    RenderFrame f = RenderSystem::Get().BuildFrame();
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_EQ(f.items[0].material, a->GetComponent<MeshRenderer>()->GetSharedMaterial());
    EXPECT_FALSE(f.light.enabled);  // no light in the scene: lit only by the sky
    Engine::DestroyImmediate(a);
    // No frame runs after the destruction, so the renderer has to be gone from the list at once.
    EXPECT_TRUE(RenderSystem::Get().BuildFrame().items.empty());
}

TEST_F(SceneRenderTest, UiListsOfUndrawnFramesAreDroppedAndResetRestoresSettings) {
    // Headless runs never draw: the lists the UI submits every frame must not pile up.
    for (int i = 0; i < 5; ++i) {
        DrawList2DQueue::Submit(DrawList2D{});
        Frames(1);
    }
    EXPECT_TRUE(DrawList2DQueue::Lists().empty());
    // Any value other than the default of 200 would do; it makes the effect of the reset visible.
    QualitySettings::SetShadowDistance(10.0f);
    Engine::Get().Reset();
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 200.0f);
}

TEST_F(SceneRenderTest, SharedMaterialsChangeTogetherOwnCopiesDoNot) {
    auto shared = Material::Create(Color(1, 1, 1));
    GameObject* a = AddShape(PrimitiveType::Cube, Vec::Zero, Color(1, 1, 1));
    GameObject* b = AddShape(PrimitiveType::Cube, Vec::Zero, Color(1, 1, 1));
    a->GetComponent<MeshRenderer>()->SetMaterial(shared);
    b->GetComponent<MeshRenderer>()->SetMaterial(shared);
    shared->m_color = Color(0, 1, 0);
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->GetSharedMaterial()->m_color, Color(0, 1, 0));
    // GetMaterial must give this renderer its own copy before the colour is written, while
    // GetSharedMaterial hands out the common one. Otherwise b and shared would turn red too.
    a->GetComponent<MeshRenderer>()->GetMaterial().m_color = Color(1, 0, 0);
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->GetSharedMaterial()->m_color, Color(0, 1, 0));
    EXPECT_EQ(shared->m_color, Color(0, 1, 0));
}

TEST_F(SceneRenderTest, ScreenshotWritesAPngOfTheRequestedSize) {
    REQUIRE_OFFSCREEN_GL();
    AddCamera(Vec::Zero, Quat::Identity())->m_backgroundColor = Color(0, 0, 1);
    DrawCommand2D red;
    const Color r(1, 0, 0);
    // Two triangles make a 10 × 10 pixel square at the origin, which for the 2D lists is the
    // bottom-left corner.
    red.vertices = {{{0, 0, 0}, {0, 0}, r}, {{0, 10, 0}, {0, 0}, r},  {{10, 10, 0}, {0, 0}, r},
                    {{0, 0, 0}, {0, 0}, r}, {{10, 10, 0}, {0, 0}, r}, {{10, 0, 0}, {0, 0}, r}};
    // A UI element that submits its list every frame after the late updates.
    class Overlay : public Component {
    public:
        void LateUpdate() {
            DrawList2D list;
            list.commands.push_back(m_command);
            // The list has to be submitted anew each frame, since submitted lists do not outlive
            // their frame.
            DrawList2DQueue::Submit(list);
        }
        DrawCommand2D m_command;
    };
    GameObject::Create("Ui")->AddComponent<Overlay>()->m_command = red;

    // The process id keeps test runs going on at the same time from writing the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("stilt_shot_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(RenderApp::Screenshot(path, 48, 32, 0.1));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the stride used below, whatever channel count the file has,
    // which goes into n.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 32);
    // Decoded rows run from the top, so row h − 3 = 29 is near the bottom and inside the red
    // square. The other sample, row 3 and column 45, is far outside it and shows the blue
    // background.
    const unsigned char* bottomLeft = px + (static_cast<size_t>(h - 3) * w + 3) * 4;
    const unsigned char* topRight = px + (static_cast<size_t>(3) * w + (w - 3)) * 4;
    EXPECT_GT(bottomLeft[0], 240);  // the UI square, drawn over the camera's picture
    EXPECT_LT(bottomLeft[2], 15);
    EXPECT_GT(topRight[2], 240);
    stbi_image_free(px);
    std::filesystem::remove(path);

    LogCapture log;
    EXPECT_FALSE(RenderApp::Screenshot("/nonexistent-folder/shot.png", 16, 16, 0.0));
    EXPECT_TRUE(log.Contains("cannot write the PNG file", LogLevel::Error));
    // A failed write must not leave its temporary file behind either.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/shot.png.tmp"));
}

TEST_F(SceneRenderTest, RenderersThatHaveMovedAreMovableTheCourseIsNot) {
    GameObject* course = AddShape(PrimitiveType::Cube, {0, 0, 0}, Color(1, 1, 1));
    GameObject* racer = AddShape(PrimitiveType::Cube, {3, 0, 0}, Color(1, 1, 1));
    GameObject* leg = AddShape(PrimitiveType::Cube, {3, -1, 0}, Color(1, 1, 1));
    leg->GetTransform()->SetParent(racer->GetTransform());
    // Collect is called directly, without building a frame; at(0) throws if the renderer adds no
    // item.
    auto movable = [](GameObject* go) {
        std::vector<RenderItem> items;
        go->GetComponent<MeshRenderer>()->Collect(items);
        return items.at(0).movable;
    };
    // Called once the shapes are placed and parented, so that the setting up does not count as
    // motion.
    for (GameObject* go : {course, racer, leg})
        go->GetComponent<MeshRenderer>()->NoteMotion();
    Frames(3);
    EXPECT_FALSE(movable(course));
    EXPECT_FALSE(movable(racer));
    racer->GetTransform()->SetPosition({4, 0, 0});  // the leg moves with it
    // No frame has run since the move, so Collect itself must notice it, for the child as well,
    // whose own local position was not touched.
    EXPECT_FALSE(movable(course));
    EXPECT_TRUE(movable(racer));
    EXPECT_TRUE(movable(leg));
    racer->GetTransform()->SetPosition({3, 0, 0});  // once moved, always movable
    Frames(3);
    // Back at its starting place and at rest for three frames, the racer stays movable, so
    // comparing it with its first position alone would not be enough.
    EXPECT_TRUE(movable(racer));
}
