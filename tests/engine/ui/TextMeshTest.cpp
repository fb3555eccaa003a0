#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextMesh.h"

using namespace engine;

namespace {
struct Box {
    Vector3 lo{1e9f}, hi{-1e9f};
    Vector3 Size() const { return hi - lo; }
    Vector3 Center() const { return (lo + hi) * 0.5f; }
};
// Bounds of the vertices [from, to) of each command (all of them by default).
Box WorldBounds(const DrawList2D& list, size_t from = 0, size_t to = 0) {
    Box b;
    for (const DrawCommand2D& c : list.commands) {
        const size_t end = to == 0 ? c.vertices.size() : std::min(to, c.vertices.size());
        for (size_t i = from; i < end; ++i) {
            b.lo = glm::min(b.lo, c.vertices[i].position);
            b.hi = glm::max(b.hi, c.vertices[i].position);
        }
    }
    return b;
}
}  // namespace

class TextMeshTest : public EngineTest {
protected:
    TextMesh* Placing(const Vector3& at) {
        GameObject* go = GameObject::Create("Placing");
        go->GetTransform()->SetPosition(at);
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->SetText("1st");
        return mesh;
    }
};

TEST_F(TextMeshTest, FacesTheCameraReadingLeftToRight) {
    TextMesh* mesh = Placing({10, 25, 0});
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));  // looking along +X
    Quaternion view;
    ASSERT_TRUE(TextMesh::FindCameraRotation(view));
    const DrawList2D list = TextMesh::BuildDrawList(&view);
    ASSERT_EQ(list.space, DrawList2D::Space::World);
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.commands[0].vertices.size(), 18u);
    const Box all = WorldBounds(list);
    // Flat towards the camera, centred on the anchor, about an em (1 unit) high.
    EXPECT_NEAR(all.Size().x, 0, 1e-4f);
    EXPECT_NEAR(all.Center().z, 0, 0.1f);
    EXPECT_NEAR(all.Center().y, 25, 0.3f);
    EXPECT_GT(all.Size().y, 0.6f);
    EXPECT_LT(all.Size().y, 1.2f);
    // The camera's right is −Z: the last glyph lies further along −Z than the first.
    EXPECT_GT(WorldBounds(list, 0, 6).Center().z, WorldBounds(list, 12, 18).Center().z);

    // Character size and the transform's scale both enlarge it.
    mesh->SetCharacterSize(2);
    mesh->GetTransform()->SetLocalScale({3, 3, 3});
    EXPECT_NEAR(WorldBounds(TextMesh::BuildDrawList(&view)).Size().y, all.Size().y * 6, 1e-2f);
}

TEST_F(TextMeshTest, AnchorPutsThatCornerOfTheBlockAtThePosition) {
    TextMesh* mesh = Placing({0, 0, 0});
    mesh->SetAnchor(TextAnchor::LOWER_LEFT);
    const Quaternion identity = Quat::Identity();
    Box b = WorldBounds(TextMesh::BuildDrawList(&identity));
    EXPECT_NEAR(b.lo.x, 0, 0.15f);  // the first glyph's side bearing
    EXPECT_GT(b.lo.y, -0.3f);       // descenders may dip below the block's bottom line
    EXPECT_GT(b.hi.x, 1.0f);
    mesh->SetAnchor(TextAnchor::UPPER_RIGHT);
    b = WorldBounds(TextMesh::BuildDrawList(&identity));
    EXPECT_NEAR(b.hi.x, 0, 0.15f);
    EXPECT_LT(b.hi.y, 0.0f);
}

TEST_F(TextMeshTest, WithoutACameraItLiesInItsOwnPlane) {
    TextMesh* mesh = Placing({0, 0, 0});
    mesh->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
    Quaternion view;
    EXPECT_FALSE(TextMesh::FindCameraRotation(view));
    const Box b = WorldBounds(TextMesh::BuildDrawList(nullptr));
    EXPECT_NEAR(b.Size().x, 0, 1e-4f);  // its own x axis now points along −Z
    EXPECT_GT(b.Size().z, 1.0f);
    mesh->GetGameObject()->SetActive(false);
    EXPECT_TRUE(TextMesh::BuildDrawList(nullptr).commands.empty());
}
