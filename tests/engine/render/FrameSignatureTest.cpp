// The window skips frames whose signature matches the last drawn one: every change that shows
// must change the signature, and nothing else may.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/FrameSignature.h"

using namespace engine;

namespace {

struct Scene {
    RenderFrame frame;
    std::vector<DrawList2D> lists;
    std::shared_ptr<Material> material = Material::Create(Color(1, 0, 0));
    std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    std::shared_ptr<Image2D> image = std::make_shared<Image2D>();

    Scene() {
        frame.views.emplace_back();
        RenderItem item;
        item.mesh = mesh;
        item.material = material;
        frame.items.push_back(item);
        DrawList2D list;
        DrawCommand2D cmd;
        cmd.texture = image;
        cmd.vertices.push_back({{1, 2, 0}, {0, 0}, Color(1, 1, 1)});
        list.commands.push_back(cmd);
        lists.push_back(list);
    }
    uint64_t Signature(int w = 540, int h = 960) const {
        return FrameSignature(frame, lists, w, h);
    }
};

}  // namespace

TEST(FrameSignatureTest, EveryVisibleChangeMovesTheSignatureAndARebuiltFrameDoesNot) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"camera moved", [](Scene& s) { s.frame.views[0].position.x += 0.01f; }},
        {"object moved", [](Scene& s) { s.frame.items[0].model[3][1] += 0.01f; }},
        {"shared material recoloured", [](Scene& s) { s.material->m_color.g = 0.5f; }},
        {"mesh edited", [](Scene& s) { s.mesh->MarkChanged(); }},
        {"image replaced", [](Scene& s) { ++s.image->version; }},
        {"UI vertex moved", [](Scene& s) { s.lists[0].commands[0].vertices[0].position.x = 3; }},
        {"light dimmed", [](Scene& s) { s.frame.light.intensity = 0.5f; }},
        {"fog moved", [](Scene& s) { s.frame.environment.fogStart += 1.0f; }},
        {"particle added", [](Scene& s) { s.frame.particles.emplace_back().particles.emplace_back(); }},
    };
    for (const Case& c : cases) {
        Scene s;
        const uint64_t before = s.Signature();
        EXPECT_EQ(s.Signature(), before) << "the same frame twice";
        c.change(s);
        EXPECT_NE(s.Signature(), before) << c.what;
    }
    Scene s;
    EXPECT_NE(s.Signature(540, 960), s.Signature(960, 540)) << "the size is part of the picture";
}
