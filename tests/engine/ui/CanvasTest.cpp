/*
 * Checks where canvas elements land on screens of different shapes, what they draw, and how the
 * finished lists reach the renderer. Tests build small element trees with the fixture's helpers,
 * then read the result back as RectTransform rectangles, as hits from EventSystem, or as the
 * triangles of Canvas::BuildDrawList, which Measure boils down to bounds, area and a vertex count.
 * The screen size held by Input is shared state: ScreenRect and the raycasts take no size, so it
 * has to be set before them and match the size handed to BuildDrawList. Rectangles have their
 * origin at the lower left, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "UITestBed.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Compares position and size field by field, so a failure names the side that is off; the default
// tolerance is a hundredth of a pixel.
void ExpectRect(const Rect& actual, const Rect& expected, float eps = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

// Bounds and area of a list's triangles.
struct Extent {
    Rect bounds;
    float area = 0;
    size_t vertices = 0;
};
// Reads the vertices as a plain triangle list, three per triangle, over all commands. Areas are
// summed per triangle, so overlapping triangles count twice; a 100×30 quad gives 1500 + 1500 =
// 3000.
Extent Measure(const DrawList2D& list) {
    // Starts inside out so that the first vertex sets both corners. A list without vertices leaves
    // these values in place and its bounds mean nothing, which is why the empty fill is checked by
    // vertex count.
    Vector2 lo(1e9f), hi(-1e9f);
    Extent e;
    for (const DrawCommand2D& c : list.commands) {
        // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round on an
        // empty command.
        for (size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
            const Vector3 a = c.vertices[i].position, b = c.vertices[i + 1].position,
                          d = c.vertices[i + 2].position;
            // Half the cross product of two edges; the absolute value makes the winding order
            // irrelevant, and z is ignored.
            e.area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        for (const Vertex2D& v : c.vertices) {
            lo = glm::min(lo, Vector2(v.position));
            hi = glm::max(hi, Vector2(v.position));
        }
        e.vertices += c.vertices.size();
    }
    e.bounds = Rect::MinMax(lo, hi);
    return e;
}

}  // namespace

TEST_F(UITest, AnchorsAndReferenceScalingPlaceButtonsOnTwoScreens) {
    Canvas* canvas = MakeCanvas({1080, 1920}, 0);  // scale with the width
    Transform* root = canvas->GetTransform();
    // Bottom-right corner button, 40 in and 160 up; a top-centre title bar; a bottom strip
    // stretched over the width with 40 margins.
    auto* corner = MakeButton("Corner", root, {1, 0}, {-40, 160}, {300, 120});
    // The expected rectangles below take the anchor as the pivot too: the title's top edge, not
    // its centre, lies 100 units under the top of the screen.
    auto* title = MakeButton("Title", root, {0.5f, 1}, {0, -100}, {400, 150});
    auto* strip = MakeButton("Strip", root, {0, 0}, {0, 20}, {0, 100});
    auto* stripRect = strip->GetGameObject()->GetComponent<RectTransform>();
    stripRect->SetAnchors({0, 0}, {1, 0});
    stripRect->SetPivot({0.5f, 0});
    // With the anchors spread over the width, the x size is added to the anchor span: 1080 - 80 =
    // 1000 units, and the centred pivot splits the missing 80 into two margins of 40.
    stripRect->SetSizeDelta({-80, 100});

    struct Screen {
        Vector2 size;
        float scale;
    };
    // The second screen is taller in shape than the reference, yet its scale stays 1 because only
    // the width counts here.
    for (const Screen& screen : {Screen{{540, 960}, 0.5f}, Screen{{1080, 2340}, 1.0f}}) {
        SCOPED_TRACE(screen.size.y);
        Input::SetScreenSize(screen.size);
        const float s = screen.scale, w = screen.size.x, h = screen.size.y;
        EXPECT_NEAR(canvas->ScaleFactor(screen.size), s, 1e-5f);
        // The right edge is 40 units in and the button 300 wide, so x is 340 units from the right:
        // on the 540 wide screen 540 - 170 = 370, with y at 80 and a size of 150×60.
        const Rect cornerRect(w - 340 * s, 160 * s, 300 * s, 120 * s);
        const Rect titleRect(w / 2 - 200 * s, h - 250 * s, 400 * s, 150 * s);
        const Rect stripExpected(40 * s, 20 * s, w - 80 * s, 100 * s);
        ExpectRect(corner->GetGameObject()->GetComponent<RectTransform>()->ScreenRect(),
                   cornerRect);
        ExpectRect(title->GetGameObject()->GetComponent<RectTransform>()->ScreenRect(), titleRect);
        ExpectRect(stripRect->ScreenRect(), stripExpected);
        // Hit testing agrees with the placement, just inside and just outside.
        EXPECT_EQ(EventSystem::RaycastTopmost(cornerRect.Center()), corner->GetGameObject());
        // Two pixels to the right lands in the margin, which is at least 20 pixels wide, so
        // nothing else can catch the ray.
        EXPECT_EQ(EventSystem::RaycastTopmost({cornerRect.XMax() + 2, cornerRect.y + 5}), nullptr);
        EXPECT_EQ(EventSystem::RaycastTopmost({titleRect.x + 2, titleRect.YMax() - 2}),
                  title->GetGameObject());
        EXPECT_EQ(EventSystem::RaycastTopmost({titleRect.x + 2, titleRect.YMax() + 2}), nullptr);
        // Five units inside the strip's right end and below the corner button, which starts at 160
        // units while the strip ends at 120.
        EXPECT_EQ(EventSystem::RaycastTopmost({w - 45 * s, 70 * s}), strip->GetGameObject());
        // And the drawn quad is where the rectangle is.
        ExpectRect(Measure(canvas->BuildDrawList(screen.size)).bounds,
                   Rect::MinMax({stripExpected.x, stripExpected.y},
                                {cornerRect.XMax(), titleRect.YMax()}));
    }
}

TEST_F(UITest, MatchingTheHeightScalesByTheHeightRatio) {
    Canvas* canvas = MakeCanvas({1080, 1920}, 1);
    auto* centre = MakeButton("Centre", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    Input::SetScreenSize({1920, 1080});
    // The scale is 1080 / 1920 = 0.5625, so 200 units become 112.5 pixels, half of it on each side
    // of the screen centre.
    ExpectRect(centre->GetGameObject()->GetComponent<RectTransform>()->ScreenRect(),
               Rect(960 - 56.25f, 540 - 56.25f, 112.5f, 112.5f));
}

TEST_F(UITest, ScaleAndRotationTurnElementsAboutTheirPivot) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel =
        MakeElement("Panel", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    panel->GetTransform()->SetLocalScale({2, 2, 1});
    // Anchored at (1, 1), the child keeps its top-right corner on the panel's. Scaled, that corner
    // lies 400 right of and 200 above the centre, at (940, 1160), so the doubled child starts at
    // (840, 1060).
    GameObject* child = MakeElement("Child", panel->GetTransform(), {1, 1}, {0, 0}, {50, 50});
    // Inside a panel scaled twice about the screen centre, the corner child doubles too.
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(),
               Rect(540 + 200 * 2 - 100, 960 + 100 * 2 - 100, 100, 100));
    // A quarter turn: the panel's top-right corner swings to the top-left.
    panel->GetTransform()->SetLocalScale({1, 1, 1});
    panel->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    const Rect turned = child->GetComponent<RectTransform>()->ScreenRect();
    // ScreenRect gives the upright box round the turned element. The corner offset (200, 100)
    // turns into (-100, 200), and the child's 50 units now reach right and down from there.
    EXPECT_NEAR(turned.XMax(), 540 - 100 + 50, 1e-2f);
    EXPECT_NEAR(turned.YMax(), 960 + 200, 1e-2f);
}

TEST_F(UITest, QuarterFillCoversAQuarterOfAHorizontalImage) {
    Input::SetScreenSize({540, 960});  // canvas scale 0.5
    Canvas* canvas = MakeCanvas();
    GameObject* bar = MakeElement("Bar", canvas->GetTransform(), {0, 0}, {100, 200}, {800, 60});
    auto* image = bar->AddComponent<Image>();
    image->SetImageType(ImageType::FILLED);
    image->SetFillMethod(FillMethod::HORIZONTAL);
    image->SetFillAmount(0.25f);
    const Extent quarter = Measure(canvas->BuildDrawList({540, 960}));
    const Rect full(50, 100, 400, 30);  // the bar on screen
    // Area and bounds are checked together: bounds alone would miss a hole or an overlap inside
    // the filled part. Here 400 × 30 / 4 = 3000.
    EXPECT_NEAR(quarter.area, full.width * full.height / 4, 1e-2f);
    ExpectRect(quarter.bounds, Rect(50, 100, 100, 30));
    // From the right edge instead; and amounts outside 0..1 never over- or under-fill.
    image->SetFillOrigin(1);
    // The quarter is still 100 pixels wide but ends at the bar's right edge: 50 + 400 - 100 = 350.
    ExpectRect(Measure(canvas->BuildDrawList({540, 960})).bounds, Rect(350, 100, 100, 30));
    image->SetFillAmount(3);
    EXPECT_NEAR(Measure(canvas->BuildDrawList({540, 960})).area, full.width * full.height, 1e-2f);
    image->SetFillAmount(-1);
    // An amount below zero counts as zero and emits no triangles at all, not triangles without
    // area.
    EXPECT_EQ(Measure(canvas->BuildDrawList({540, 960})).vertices, 0u);
}

TEST_F(UITest, GroupsFadeAndButtonsTintWhatTheyDraw) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Play", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    button->GetGameObject()->GetComponent<Image>()->SetColor(Color(1, 0.5f, 0, 1));
    // Builds a new list on each call, so it sees the state of the moment. The at() calls throw if
    // nothing was drawn, which fails the test instead of reading past the end.
    auto colorOf = [&] {
        const DrawList2D list = canvas->BuildDrawList({1080, 1920});
        return list.commands.at(0).vertices.at(0).color;
    };
    EXPECT_EQ(colorOf(), Color(1, 0.5f, 0, 1));
    Input::QueueEvent({InputEvent::Kind::PointerDown, {540, 960}, 0, {}});
    // The queued press takes effect only once a frame has read the input.
    Frames(1);
    const Color pressed = colorOf();
    // The pressed tint multiplies the image's own colour: red 1 × 0.784 and green 0.5 × 0.784 =
    // 0.392.
    EXPECT_NEAR(pressed.r, 0.784f, 1e-3f);
    EXPECT_NEAR(pressed.g, 0.392f, 1e-3f);
    Release({540, 960});
    button->SetInteractable(false);
    EXPECT_NEAR(colorOf().a, 0.5f, 1e-3f);
    // Back to the normal tint first, or the disabled alpha of 0.5 would multiply with the group's
    // 0.25.
    button->SetInteractable(true);
    // The group sits on the canvas object, so this also shows that its alpha reaches the elements
    // below it.
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.25f);
    EXPECT_NEAR(colorOf().a, 0.25f, 1e-3f);
}

TEST_F(UITest, TextDrawsItsGlyphsInsideItsRectangleWithTheAtlas) {
    Canvas* canvas = MakeCanvas();
    GameObject* label =
        MakeElement("Label", canvas->GetTransform(), {0, 1}, {100, -100}, {600, 200});
    auto* text = label->AddComponent<Text>();
    text->SetText("Level <b>7</b> 长颈鹿");
    text->SetFontSize(48);
    text->SetAlignment(TextAnchor::MIDDLE_CENTER);
    Input::SetScreenSize({540, 960});
    const DrawList2D list = canvas->BuildDrawList({540, 960});
    // One command for Latin, bold and Chinese glyphs together: they share a texture. It is an
    // assertion because the next lines index into the list.
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_TRUE(list.commands[0].texture);
    // Five letters, one digit and three Chinese characters make 9 glyphs of two triangles each;
    // the bold tags are parsed away.
    EXPECT_EQ(list.commands[0].vertices.size(), 6u * 9);  // spaces draw nothing
    const Rect onScreen = label->GetComponent<RectTransform>()->ScreenRect();
    const Rect ink = Measure(list).bounds;
    EXPECT_GT(ink.x, onScreen.x);
    EXPECT_LT(ink.XMax(), onScreen.XMax());
    // The ink is not the layout block: side bearings, ascenders and descenders shift its centre a
    // little, hence the loose tolerances.
    EXPECT_NEAR(ink.Center().x, onScreen.Center().x, 6);
    EXPECT_NEAR(ink.Center().y, onScreen.Center().y, 12);
    // Measured in canvas units, whatever the screen.
    TextSettings at48;
    at48.fontSize = 48;
    EXPECT_NEAR(
        text->PreferredWidth(),
        TextLayout::Measure(*Font::Default(), RichText::Parse(text->GetText(), true), at48).x,
        1e-3f);
}

TEST_F(UITest, BestFitShrinksLongNamesIntoTheirLabel) {
    Canvas* canvas = MakeCanvas();
    GameObject* label =
        MakeElement("Name", canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 60});
    auto* text = label->AddComponent<Text>();
    // Without wrapping the name stays on one line, so its width decides the size.
    text->SetHorizontalOverflow(HorizontalWrapMode::OVERFLOW);
    text->SetBestFit(true, 10, 50);
    text->SetText("Bartholomew the Magnificent");
    const int size = text->FontSizeFor({300, 60});
    EXPECT_LT(size, 50);
    EXPECT_GE(size, 10);
    TextSettings settings;
    settings.fontSize = float(size);
    const auto spans = RichText::Parse(text->GetText(), true);
    EXPECT_LE(TextLayout::Measure(*Font::Default(), spans, settings).x, 300);
    // One size larger must no longer fit, which proves that the chosen size is the largest
    // possible and not just a small enough one.
    settings.fontSize = float(size + 1);
    EXPECT_GT(TextLayout::Measure(*Font::Default(), spans, settings).x, 300);
    text->SetText("Al");
    // A short name stops at the upper limit, and the new text is measured afresh.
    EXPECT_EQ(text->FontSizeFor({300, 60}), 50);
}

namespace {
// Keeps the lists of the frames it is asked to draw.
class ListRecorder final : public RenderBackend {
public:
    void Render(const RenderFrame&, const std::vector<DrawList2D>& overlays, int, int) override {
        // Copies the lists, so they can be examined after the frame that built them is over.
        frames.push_back(overlays);
    }
    bool ReadPixels(Image2D&) override { return false; }
    const char* Name() const override { return "Recorder"; }
    std::vector<std::vector<DrawList2D>> frames;
};
}  // namespace

TEST_F(UITest, EachFrameHandsTheRendererOneListPerCanvasAndOneFor3DText) {
    auto owned = std::make_unique<ListRecorder>();
    // The render system takes ownership below, so this plain pointer is good only until the
    // backend is replaced at the end of the test.
    ListRecorder* recorder = owned.get();
    RenderSystem::Get().SetBackend(std::move(owned));
    // Created first but with the higher order, so the expected sequence can only come from
    // sorting.
    Canvas* hud = MakeCanvas({1080, 1920}, 0, 3);
    Canvas* back = MakeCanvas({1080, 1920}, 0, -2);
    MakeElement("Bar", hud->GetTransform(), {0, 0}, {0, 0}, {10, 10})->AddComponent<Image>();
    MakeElement("Bg", back->GetTransform(), {0, 0}, {0, 0}, {10, 10})->AddComponent<Image>();
    GameObject* placing = GameObject::Create("Placing");
    placing->AddComponent<TextMesh>()->SetText("1st");
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        Engine::Get().Render();
        ASSERT_EQ(recorder->frames.size(), size_t(frame + 1));
        const auto& lists = recorder->frames.back();
        ASSERT_EQ(lists.size(), 3u) << "each frame's lists, not the earlier frames' too";
        EXPECT_EQ(lists[0].space, DrawList2D::Space::Screen);
        EXPECT_EQ(lists[0].sortOrder, -2);
        EXPECT_EQ(lists[1].sortOrder, 3);
        EXPECT_EQ(lists[2].space, DrawList2D::Space::World);
    }
    back->SetEnabled(false);
    Frames(1);
    Engine::Get().Render();
    // Left are the list of the other canvas and the one for 3D text.
    EXPECT_EQ(recorder->frames.back().size(), 2u);
    RenderSystem::Get().SetBackend(nullptr);
}

// GetRect takes a shorter way to an element's rectangle than the draw walk (no screen map, no
// canvas groups); every kind of element must come out exactly as drawn.
TEST_F(UITest, ElementRectanglesMatchTheDrawWalkExactly) {
    Canvas* canvas = MakeCanvas({720, 1280}, 0.5f);
    Transform* root = canvas->GetTransform();
    // Uneven numbers, a turn and unequal scales make any difference in the order of float
    // operations show up in the exact comparisons below.
    GameObject* turned = MakeElement("Turned", root, {0.3f, 0.7f}, {12.5f, -7.25f}, {333, 211});
    turned->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    turned->GetTransform()->SetLocalScale({1.5f, 0.75f, 1});
    turned->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* stretched =
        MakeElement("Stretched", turned->GetTransform(), {0, 0}, {3, 4}, {-20, -9});
    auto* stretchedRect = stretched->GetComponent<RectTransform>();
    // The size comes from the anchor span plus the negative delta: 0.8 × 333 - 20 = 246.4 wide and
    // 0.4 × 211 - 9 = 75.4 high.
    stretchedRect->SetAnchors({0.1f, 0.2f}, {0.9f, 0.6f});
    stretchedRect->SetPivot({0.25f, 0.8f});
    // An object without a RectTransform in the middle of the chain: the walk still has to visit it
    // and pass a rectangle on to its child.
    GameObject* plain = GameObject::Create("NoRectTransform", stretched->GetTransform());
    plain->GetTransform()->SetLocalPosition({5, -3, 0});
    GameObject* inPlain =
        MakeElement("InPlain", plain->GetTransform(), {1, 1}, {-10, -10}, {40, 30});
    GameObject* list = MakeElement("List", root, {0, 0}, {0, 0}, {500, 900});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->Padding() = RectOffset{10, 30, 20, 0};
    group->SetSpacing(10);
    GameObject* row1 = MakeElement("Row1", list->GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, 70});
    GameObject* row2 = MakeElement("Row2", list->GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, 45});
    GameObject* inRow = MakeElement("InRow", row2->GetTransform(), {0, 1}, {2, -2}, {17, 13});
    GameObject* inner = MakeElement("InnerCanvas", root, {0.5f, 0.5f}, {0, 0}, {300, 300});
    // A canvas nested in the other; the walk from the outer one is expected to reach it and its
    // child.
    inner->AddComponent<Canvas>();
    GameObject* inInner =
        MakeElement("InInner", inner->GetTransform(), {0.5f, 0}, {0, 9}, {80, 20});
    GameObject* hidden = MakeElement("Hidden", root, {1, 0}, {-5, 5}, {60, 60});
    hidden->SetActive(false);

    for (Vector2 screen : {Vector2(1080, 1920), Vector2(1920, 1080), Vector2(601, 977)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Input::SetScreenSize(screen);
        std::map<GameObject*, Rect> drawn;
        CanvasWalker::Walk(*canvas, screen,
                           [&](const UIElement& e) { drawn[e.object] = e.localRect; });
        for (GameObject* go :
             {turned, stretched, plain, inPlain, list, row1, row2, inRow, inner, inInner}) {
            SCOPED_TRACE(go->Name());
            ASSERT_EQ(drawn.count(go), 1u);
            // The object without a RectTransform has no GetRect to compare, so only its resolved
            // size is checked further down.
            if (auto* rt = go->GetComponent<RectTransform>()) {
                const Rect r = rt->GetRect();
                // Exact equality on purpose, with no tolerance: both ways must do the same
                // arithmetic.
                EXPECT_EQ(r.x, drawn[go].x);
                EXPECT_EQ(r.y, drawn[go].y);
                EXPECT_EQ(r.width, drawn[go].width);
                EXPECT_EQ(r.height, drawn[go].height);
            }
            const auto resolved = CanvasWalker::ResolveRect(*go, screen);
            ASSERT_TRUE(resolved.has_value());
            EXPECT_EQ(resolved->width, CanvasWalker::Resolve(*go, screen)->localRect.width);
            EXPECT_EQ(resolved->height, CanvasWalker::Resolve(*go, screen)->localRect.height);
        }
        // A switched-off element is not drawn, but it has its rectangle all the same.
        EXPECT_EQ(drawn.count(hidden), 0u);
        const Rect h = hidden->GetComponent<RectTransform>()->GetRect();
        EXPECT_EQ(h.width, 60);
        EXPECT_EQ(h.height, 60);
    }
    // The list lays its rows out when a row's rectangle is asked for, without a draw walk.
    row1->GetComponent<RectTransform>()->SetSizeDelta({100, 170});
    const Rect rowRect = row1->GetComponent<RectTransform>()->GetRect();
    EXPECT_FLOAT_EQ(rowRect.width, 500 - 10 - 30);  // the list sets the rows' width
    EXPECT_FLOAT_EQ(rowRect.height, 170);
    const Rect below = row2->GetComponent<RectTransform>()->ScreenRect();
    const Rect first = row1->GetComponent<RectTransform>()->ScreenRect();
    // Taken from the row itself, since the last screen of the loop, 601×977, has a blended scale
    // that is no round number.
    const float scale = first.height / 170;
    EXPECT_NEAR(first.y - below.YMax(), 10 * scale, 1e-3f);
    // Outside any canvas the rectangle is the element's own size about its pivot.
    GameObject* loose = MakeElement("Loose", nullptr, {0.5f, 0.5f}, {7, 7}, {30, 20});
    // Half of 30 lies to the left of the centred pivot, hence -15; the element's position of 7
    // does not enter.
    const Rect l = loose->GetComponent<RectTransform>()->GetRect();
    EXPECT_FLOAT_EQ(l.x, -15);
    EXPECT_FLOAT_EQ(l.width, 30);
    EXPECT_FALSE(CanvasWalker::ResolveRect(*loose, {1080, 1920}).has_value());
}

// An even blend is the geometric mean of the width and height ratios, but the canvas never gets
// less than three quarters of the reference height, 1440 units, on a screen wider than the
// reference. For 960×540 the blend would be sqrt(0.889 × 0.281) = 0.5 and leave only 1080 units,
// so the scale drops to 540 / 1440 = 0.375. The tablet's blend of about 0.616 leaves some 1663
// units and stands.
TEST_F(UITest, WiderScreensKeepMostOfTheReferenceHeightTallerOnesBlend) {
    struct Case {
        const char* screen;
        Vector2 size;
        float expected;  // pixels per unit, reference 1080 x 1920 blended half and half
    };
    const Case cases[] = {
        {"the reference shape", {540, 960}, 0.5f},
        {"a tall phone: blended", {1080, 2340}, std::sqrt(2340.0f / 1920.0f)},
        {"a tablet: blended, tall enough", {768, 1024}, std::sqrt(768.0f / 1080 * 1024 / 1920)},
        {"landscape: three quarters of the height", {960, 540}, 540.0f / 1440.0f},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetScaleMode(CanvasScaleMode::SCALE_WITH_SCREEN_SIZE);
        canvas->SetReferenceResolution({1080, 1920});
        canvas->SetMatchWidthOrHeight(0.5f);
        EXPECT_NEAR(canvas->ScaleFactor(c.size), c.expected, 1e-4f) << c.screen;
        // Wherever the screen is wider than the reference, most of its height is kept.
        if (c.size.x / c.size.y > 1080.0f / 1920.0f) {
            // The landscape case lands exactly on the limit, so a little slack absorbs rounding.
            // The reference shape itself is not wider and skips this check.
            EXPECT_GE(canvas->CanvasRect(c.size).height, 0.75f * 1920.0f - 0.1f) << c.screen;
        }
        Engine::DestroyImmediate(go);
    }
}
