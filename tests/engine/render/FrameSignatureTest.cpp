// The window skips frames whose key matches the last drawn one's: every change that shows must
// tell them apart, and a float's last-bit wobble must not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/FrameSignature.h"

using namespace engine;

namespace {

// A small frame with one view, one item and one UI triangle list entry. The material, mesh and
// image are shared with the frame, so a test can edit them here and change what the frame draws
// while its pointers stay the same.
struct SignedFrame {
    RenderFrame frame;
    std::vector<DrawList2D> lists;
    std::shared_ptr<Material> material = Material::Create(Color(1, 0, 0));
    std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    std::shared_ptr<Image2D> image = std::make_shared<Image2D>();

    SignedFrame() {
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
    // Builds the key afresh from the current state on each call, so a key taken earlier can be
    // compared with one taken after a change.
    FrameKey Key(int w = 540, int h = 960) const { return MakeFrameKey(frame, lists, w, h); }
};

}  // namespace

TEST(FrameSignatureTest, EveryVisibleChangeTellsFramesApartAndFloatNoiseDoesNot) {
    struct Case {
        const char* what;
        std::function<void(SignedFrame&)> change;
    };
    const Case cases[] = {
        {"camera moved", [](SignedFrame& s) { s.frame.views[0].position.x += 0.01f; }},
        {"object moved", [](SignedFrame& s) { s.frame.items[0].model[3][1] += 0.01f; }},
        {"shared material recoloured", [](SignedFrame& s) { s.material->m_color.g = 0.5f; }},
        {"mesh edited", [](SignedFrame& s) { s.mesh->MarkChanged(); }},
        {"image replaced", [](SignedFrame& s) { ++s.image->version; }},
        {"UI vertex moved",
         [](SignedFrame& s) { s.lists[0].commands[0].vertices[0].position.x = 3; }},
        {"light dimmed", [](SignedFrame& s) { s.frame.light.intensity = 0.5f; }},
        {"fog moved", [](SignedFrame& s) { s.frame.environment.fogStart += 1.0f; }},
        {"particle added",
         [](SignedFrame& s) { s.frame.particles.emplace_back().particles.emplace_back(); }},
    };
    // Each case starts from a new frame, so changes do not pile up. The untouched frame is
    // compared with itself first; otherwise a key that never matched would pass every case.
    for (const Case& c : cases) {
        SignedFrame s;
        const FrameKey before = s.Key();
        EXPECT_TRUE(SameFrame(s.Key(), before)) << "the same frame twice";
        c.change(s);
        EXPECT_FALSE(SameFrame(s.Key(), before)) << c.what;
    }
    SignedFrame s;
    // Both sizes have the same number of pixels, so the key has to tell width from height and not
    // just compare areas.
    EXPECT_FALSE(SameFrame(s.Key(540, 960), s.Key(960, 540))) << "the size is part of the picture";
    // A leg solved again to the same pose lands a bit or two away.
    s.frame.items[0].model[3] = Vector4(300.0f, 20.0f, -10.0f, 1.0f);
    const FrameKey still = s.Key();
    // One float step is about 0.00003 at 300 and 0.000002 at 20, far below the 0.01 move that must
    // count as a change in the cases above.
    s.frame.items[0].model[3].x = std::nextafter(300.0f, 400.0f);
    s.frame.items[0].model[3].y = std::nextafter(20.0f, 0.0f);
    EXPECT_TRUE(SameFrame(s.Key(), still));
}
