// Render components and assets in scene files: meshes by primitive name or file, materials by
// file, and what a broken file reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetFolderTest.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

using RenderAssetsTest = AssetFolderTest;

}  // namespace

// Writes a material, a mesh and a scene that refers to both, then loads the scene and checks each
// component's fields. The asset files are written before the load because the scene names them by
// path.
TEST_F(RenderAssetsTest, SceneFilesSetUpRenderComponents) {
    // The two colours use different scales: "color" has channels up to 255 and "patternColor" has
    // fractions. The check on m_color.r below expects 250 to become 250 / 255 ≈ 0.98.
    Write("materials/Giraffe.json",
          R"({"color": [250, 206, 110], "pattern": "Patches", "patternColor": [0.7, 0.4, 0.2],
              "patternScale": 2.5})");
    // The smallest useful OBJ file: three vertices and one face, whose indices count from 1. It
    // must load as exactly one triangle.
    Write("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // References between objects are written as "@" and the id, so "@a" must resolve to the
    // transform of the object named A. Each width curve key starts with its time and value, so [0,
    // 2, 0, 0] means a width of 2 at time 0.
    Write("scene.json", R"({"objects": [
        {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "m_fieldOfView": 40, "m_clearFlags": "SolidColor"}]},
        {"id": "a", "name": "A", "components": [
            {"type": "MeshFilter", "m_mesh": "Sphere"},
            {"type": "MeshRenderer", "m_material": "materials/Giraffe.json"}]},
        {"id": "b", "name": "B", "components": [
            {"type": "MeshFilter", "m_mesh": "meshes/tri.obj"},
            {"type": "MeshRenderer", "m_material": "materials/Giraffe.json", "m_castShadows": false}]},
        {"id": "line", "name": "Line", "components": [
            {"type": "LineRenderer", "m_positions": [[0,0,0],[1,0,0]], "m_widthCurve": [[0, 2, 0, 0], [1, 1, 0, 0]]}]},
        {"id": "fx", "name": "Fx", "components": [
            {"type": "ParticleSystem", "m_shape": "Sphere", "m_bursts": [{"m_time": 0.5, "m_count": 12}],
             "m_colorOverLifetime": {"m_keys": [{"m_time": 0, "m_color": [1, 1, 1, 1]}]}}]},
        {"id": "rig", "name": "Rig", "components": [
            {"type": "VirtualCamera", "m_follow": "@a", "m_lookAt": "@a", "m_followOffset": [61, 35, -52],
             "m_bindingMode": "WorldSpace"}]}]})");
    SceneManager::LoadSceneNow("scene.json");
    Camera* cam = Camera::Main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->m_fieldOfView, 40.0f);
    EXPECT_EQ(cam->m_clearFlags, CameraClearFlags::SolidColor);
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    // Compares identity, not shape: the name "Sphere" must give the very mesh that Mesh::Primitive
    // hands out, not an equal copy.
    EXPECT_EQ(a->GetComponent<MeshFilter>()->GetMesh(), Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(b->GetComponent<MeshFilter>()->GetMesh()->TriangleCount(), 1u);
    auto matA = a->GetComponent<MeshRenderer>()->GetSharedMaterial();
    ASSERT_TRUE(matA);
    EXPECT_EQ(matA,
              b->GetComponent<MeshRenderer>()->GetSharedMaterial());  // one file, one material
    EXPECT_EQ(matA->m_pattern, MaterialPattern::Patches);
    EXPECT_NEAR(matA->m_color.r, 250.0f / 255.0f, 1e-5f);
    EXPECT_FALSE(b->GetComponent<MeshRenderer>()->m_castShadows);
    EXPECT_FLOAT_EQ(
        GameObject::Find("Line")->GetComponent<LineRenderer>()->WidthCurve().Evaluate(0), 2.0f);
    auto* fx = GameObject::Find("Fx")->GetComponent<ParticleSystem>();
    // Stops the test here if the burst was not read, since the next check indexes the list.
    ASSERT_EQ(fx->m_bursts.size(), 1u);
    EXPECT_EQ(fx->m_bursts[0].m_count, 12);
    EXPECT_EQ(fx->m_shape, ParticleEmitShape::Sphere);
    auto* rig = GameObject::Find("Rig")->GetComponent<VirtualCamera>();
    EXPECT_EQ(rig->Follow(), a->GetTransform());
    EXPECT_EQ(rig->FollowOffset(), Vector3(61, 35, -52));
}

// This mesh and material are set from code and have no path in a scene file, so a copy can't find
// them again by name. Instantiate must carry the references over, and the copy then shares both
// objects with the original.
TEST_F(RenderAssetsTest, CopiesKeepMeshesAndMaterialsMadeInCode) {
    GameObject* original = GameObject::Create("Original");
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Cone);
    auto material = Material::Create(Color(0, 1, 0));
    original->AddComponent<MeshFilter>()->SetMesh(mesh);
    original->AddComponent<MeshRenderer>()->SetMaterial(material);
    GameObject* copy = Instantiate(original);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->GetMesh(), mesh);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->GetSharedMaterial(), material);
}

// Loads one faulty component at a time inside an otherwise valid scene. The error must contain
// both the scene file's name and a text that points at the faulty field, so that a content author
// can find the mistake.
TEST_F(RenderAssetsTest, BrokenAssetsNameTheFileAndField) {
    // One component's JSON and a piece of text its error must contain.
    struct Case {
        const char* component;
        const char* contains;
    };
    const Case cases[] = {
        {R"({"type": "MeshFilter", "m_mesh": "meshes/missing.obj"})", "m_mesh"},
        {R"({"type": "MeshFilter", "m_mesh": "../outside.obj"})", "not a primitive name"},
        {R"({"type": "MeshRenderer", "m_material": "materials/none.json"})", "m_material"},
        {R"({"type": "Camera", "m_clearFlags": "Rainbow"})", "m_clearFlags"},
        {R"({"type": "ParticleSystem", "m_bursts": [{"m_count": "lots"}]})", "m_count"},
    };
    for (const Case& c : cases) {
        // Made anew in each pass, so one case's log output doesn't carry over into the next.
        LogCapture quiet;
        std::string error =
            LoadError(std::string(R"({"objects": [{"id": "x", "name": "X", "components": [)") +
                      c.component + "]}]}");
        EXPECT_NE(error.find("scenes_bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.contains), std::string::npos) << error;
    }
}

// Needs no asset folder, because FromJson takes the text itself. The second argument is only a
// name here, and it comes back as the context of the log entries.
TEST(MaterialTest, JsonFormReadsPatternsAndKeepsDefaultsForBadFields) {
    auto m = Material::FromJson(
        R"({"color": [1, 0.5, 0], "pattern": "Stripes", "patternSpace": "World",
            "patternAxis": [0, 2, 0], "transparent": true, "smoothness": 3})",
        "zebra.json");
    EXPECT_EQ(m->m_pattern, MaterialPattern::Stripes);
    EXPECT_EQ(m->m_patternSpace, PatternSpace::World);
    // The axis is normalised on reading: (0, 2, 0) becomes (0, 1, 0).
    EXPECT_EQ(m->m_patternAxis, Vector3(0, 1, 0));
    EXPECT_TRUE(m->m_transparent);
    // A smoothness of 3 is out of range and is clamped to 1 rather than rejected.
    EXPECT_FLOAT_EQ(m->m_smoothness, 1.0f);

    struct Case {
        const char* text;
        const char* field;
    };
    // The expected names include their quotation marks. Without them, "pattern" would also match a
    // message about "patternScale" or "patternAxis".
    const Case cases[] = {
        {R"({"pattern": "Polka"})", "\"pattern\""},           {R"({"color": "red"})", "\"color\""},
        {R"({"patternScale": -1})", "\"patternScale\""},      {R"({"unlit": 1})", "\"unlit\""},
        {R"({"patternAxis": [0, 0, 0]})", "\"patternAxis\""}, {"not json", "not a JSON object"}};
    for (const Case& c : cases) {
        LogCapture log;
        auto bad = Material::FromJson(c.text, "scenes_bad.json");
        // Even text that isn't JSON gives a material and not null, so a broken file costs its
        // settings but callers still have something to draw with.
        ASSERT_TRUE(bad);
        EXPECT_TRUE(log.Contains(c.field, LogLevel::Error)) << c.text;
        // The log is new for each case, so the front entry is the first one this material caused.
        EXPECT_EQ(log.Entries().front().context, "scenes_bad.json");
        EXPECT_EQ(bad->m_pattern, MaterialPattern::None);
        // A rejected field keeps its default: "patternScale" of -1 leaves 4, just as "Polka"
        // leaves the pattern at None.
        EXPECT_FLOAT_EQ(bad->m_patternScale, 4.0f);
    }
}
