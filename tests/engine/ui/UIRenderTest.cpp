// Canvases and 3D text drawn by the real renderer off screen, checked by pixels.
#include <gtest/gtest.h>

#include "UITestBed.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

using namespace engine;
using engine::test::Brightness;
using engine::test::OffscreenRig;
using engine::test::PixelFromBottom;

namespace {

// Nothing but black behind the UI.
RenderFrame Empty() {
    RenderFrame f;
    f.environment.fog = false;
    return f;
}

bool IsRed(const Color& c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}
bool IsBlack(const Color& c) {
    return Brightness(c) < 0.05f;
}

}  // namespace

// A canvas of constant pixel size on a 200×100 picture: canvas units are pixels.
class UIRenderTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Input::SetScreenSize({200, 100});
        m_canvas = MakeCanvas();
        m_canvas->SetScaleMode(CanvasScaleMode::CONSTANT_PIXEL_SIZE);
    }
    Image2D Draw() {
        return OffscreenRig::Get().Draw(Empty(), 200, 100, {m_canvas->BuildDrawList({200, 100})});
    }
    Canvas* m_canvas = nullptr;
};

TEST_F(UIRenderTest, QuarterFilledBarShowsRedOnlyOverItsLeftQuarter) {
    REQUIRE_OFFSCREEN_GL();
    GameObject* bar = MakeElement("Bar", m_canvas->GetTransform(), {0, 0}, {20, 40}, {160, 20});
    auto* image = bar->AddComponent<Image>();
    image->SetColor(Color(1, 0, 0));
    image->SetImageType(ImageType::FILLED);
    image->SetFillAmount(0.25f);
    const Image2D img = Draw();
    for (int x : {22, 40, 57})
        EXPECT_TRUE(IsRed(PixelFromBottom(img, x, 50))) << x;
    for (int x : {10, 63, 100, 178, 190})
        EXPECT_TRUE(IsBlack(PixelFromBottom(img, x, 50))) << x;
    EXPECT_TRUE(IsBlack(PixelFromBottom(img, 40, 65)));
    EXPECT_TRUE(IsBlack(PixelFromBottom(img, 40, 35)));
}

TEST_F(UIRenderTest, RadialHalfFromTheBottomClockwiseCoversTheLeftHalf) {
    REQUIRE_OFFSCREEN_GL();
    GameObject* dial = MakeElement("Dial", m_canvas->GetTransform(), {0, 0}, {60, 10}, {80, 80});
    auto* image = dial->AddComponent<Image>();
    image->SetColor(Color(1, 0, 0));
    image->SetImageType(ImageType::FILLED);
    image->SetFillMethod(FillMethod::RADIAL_360);
    image->SetFillAmount(0.5f);
    const Image2D img = Draw();
    EXPECT_TRUE(IsRed(PixelFromBottom(img, 65, 15)));
    EXPECT_TRUE(IsRed(PixelFromBottom(img, 95, 80)));
    EXPECT_TRUE(IsBlack(PixelFromBottom(img, 105, 15)));
    EXPECT_TRUE(IsBlack(PixelFromBottom(img, 135, 80)));
}

TEST_F(UIRenderTest, TextShowsUprightGlyphsInsideItsRectangle) {
    REQUIRE_OFFSCREEN_GL();
    GameObject* label = MakeElement("Label", m_canvas->GetTransform(), {0, 0}, {20, 20}, {160, 60});
    auto* text = label->AddComponent<Text>();
    text->SetText("TTT");
    text->SetFontSize(48);
    text->SetAlignment(TextAnchor::MIDDLE_CENTER);
    const Image2D img = Draw();
    // Count lit pixels per row of the label; outside it nothing is lit.
    int top = -1, bottom = -1, lit = 0;
    std::vector<int> perRow(100, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            if (Brightness(PixelFromBottom(img, x, y)) < 0.5f)
                continue;
            const bool inside = x >= 20 && x < 180 && y >= 20 && y < 80;
            EXPECT_TRUE(inside) << x << "," << y;
            ++perRow[size_t(y)];
            ++lit;
            top = std::max(top, y);
            bottom = bottom < 0 ? y : std::min(bottom, y);
        }
    ASSERT_GT(lit, 200);
    // A T is wide at the top and a thin stem below: the atlas is not upside down.
    EXPECT_GT(perRow[size_t(top - 1)], 3 * perRow[size_t(bottom + 2)]);
}

TEST_F(UIRenderTest, WorldTextFacesTheCameraAndShowsInTheMiddle) {
    REQUIRE_OFFSCREEN_GL();
    // Looking along +X: a text facing the camera reads across the picture; one lying in the
    // world's x-y plane would be seen edge-on and vanish.
    GameObject* placing = GameObject::Create("Placing");
    placing->GetTransform()->SetPosition({10, 0, 0});
    auto* mesh = placing->AddComponent<TextMesh>();
    mesh->SetText("HHH");
    mesh->SetCharacterSize(2);
    RenderFrame f = Empty();
    RenderView view;
    view.rotation = Quat::LookRotation(Vec::Right);
    view.clearFlags = CameraClearFlags::SolidColor;
    view.background = Color(0, 0, 0, 1);
    f.views.push_back(view);
    auto litIn = [](const Image2D& img, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = x0; x < x1; ++x)
                n += Brightness(PixelFromBottom(img, x, y)) > 0.5f;
        return n;
    };
    const Image2D facing =
        OffscreenRig::Get().Draw(f, 200, 100, {TextMesh::BuildDrawList(&view.rotation)});
    EXPECT_GT(litIn(facing, 80, 120), 100);
    EXPECT_EQ(litIn(facing, 0, 40) + litIn(facing, 160, 200), 0);
    const Image2D edgeOn =
        OffscreenRig::Get().Draw(f, 200, 100, {TextMesh::BuildDrawList(nullptr)});
    EXPECT_LT(litIn(edgeOn, 0, 200), 20);
}
