#include <gtest/gtest.h>

#include "UITestBed.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

// A 600×1000 list at the screen's lower-left corner (canvas units are pixels), padded 10 left,
// 30 right, 20 top, 0 bottom, 10 between rows.
class LayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_list = MakeElement("List", MakeCanvas()->GetTransform(), {0, 0}, {0, 0}, {600, 1000});
        m_group = m_list->AddComponent<VerticalLayoutGroup>();
        m_group->Padding() = RectOffset{10, 30, 20, 0};
        m_group->SetSpacing(10);
    }
    GameObject* Row(const std::string& name, float height) {
        return MakeElement(name, m_list->GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, height});
    }
    static Rect ScreenRect(GameObject* go) {
        return go->GetComponent<RectTransform>()->ScreenRect();
    }

    GameObject* m_list = nullptr;
    VerticalLayoutGroup* m_group = nullptr;
};

TEST_F(LayoutTest, StacksActiveRowsFromTheTopAcrossTheInnerWidth) {
    GameObject* a = Row("A", 100);
    GameObject* hidden = Row("Hidden", 300);
    hidden->SetActive(false);
    GameObject* b = Row("B", 50);
    const Rect ra = ScreenRect(a), rb = ScreenRect(b);
    EXPECT_FLOAT_EQ(ra.x, 10);
    EXPECT_FLOAT_EQ(ra.width, 560);
    EXPECT_FLOAT_EQ(ra.YMax(), 980);
    EXPECT_FLOAT_EQ(ra.height, 100);
    EXPECT_FLOAT_EQ(rb.YMax(), 870);  // 980 − 100 − 10: the switched-off row takes no room
    EXPECT_FLOAT_EQ(rb.height, 50);
    EXPECT_FLOAT_EQ(m_group->PreferredHeight(600), 20 + 100 + 10 + 50);
}

TEST_F(LayoutTest, AlignmentPlacesTheBlockAndRowsThatKeepTheirWidth) {
    m_group->SetChildControlSize(false, false);
    m_group->SetChildAlignment(TextAnchor::MIDDLE_CENTER);
    GameObject* a = Row("A", 100);
    GameObject* b = Row("B", 100);
    // Block of 210 centred in the inner 980 high area [0, 980]; rows keep their 100 width,
    // centred in the inner width [10, 570].
    const Rect ra = ScreenRect(a), rb = ScreenRect(b);
    EXPECT_FLOAT_EQ(ra.YMax(), 490 + 105);
    EXPECT_FLOAT_EQ(rb.y, 490 - 105);
    EXPECT_FLOAT_EQ(ra.width, 100);
    EXPECT_FLOAT_EQ(ra.Center().x, 290);
}

TEST_F(LayoutTest, ControlledHeightsFollowTextOrShareTheRoom) {
    m_group->SetChildControlSize(true, true);
    GameObject* title = Row("Title", 10);
    auto* text = title->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("First line\nSecond line");
    GameObject* plain = Row("Plain", 70);
    const float textHeight = text->PreferredSize(560).y;
    EXPECT_NEAR(ScreenRect(title).height, textHeight, 1e-3f);
    EXPECT_NEAR(ScreenRect(plain).height, 70, 1e-3f);  // nothing to ask: keeps its height
    // Force expand shares the spare room out evenly.
    m_group->SetChildForceExpand(true, true);
    const float spare = 980 - 10 - textHeight - 70;
    EXPECT_NEAR(ScreenRect(title).height, textHeight + spare / 2, 1e-2f);
    EXPECT_NEAR(ScreenRect(plain).y, 0, 1e-2f);
}
