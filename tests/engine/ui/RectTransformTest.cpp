// Anchoring math, the Transform kept in step, canvas-group alpha, and layouts.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTree.h"
#include "UiTestSupport.h"

namespace eng {
namespace {

using test::UiFixture;

void ExpectRect(const Rect& r, const Rect& e, const char* what) {
    EXPECT_NEAR(r.x, e.x, 0.01f) << what;
    EXPECT_NEAR(r.y, e.y, 0.01f) << what;
    EXPECT_NEAR(r.w, e.w, 0.01f) << what;
    EXPECT_NEAR(r.h, e.h, 0.01f) << what;
}

TEST(RectTransform, AnchorsPivotAndSizeInAParent) {
    UiFixture ui;
    // A 400 x 300 parent centred on the screen: its world rect is (340, 810) - (740, 1110).
    GameObject* parent = MakeUiObject("Parent", ui.canvas);
    Rt(parent)->SetSizeDelta({400, 300});
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect world;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 155}, {100, 50}, {190, 1090, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {350, 1040, 100, 50}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {690, 785, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {360, 820, 360, 280}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {340, 1030, 400, 80}},
    };
    for (const Case& c : cases) {
        GameObject* o = MakeUiObject(c.what, parent);
        RectTransform* rt = Rt(o);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        ExpectRect(rt->WorldRect(), c.world, c.what);
        // The Transform holds the pivot's screen point.
        const Vec3 p = o->transform().Position();
        EXPECT_NEAR(p.x, c.world.x + c.pivot.x * c.world.w, 0.01f) << c.what;
        EXPECT_NEAR(p.y, c.world.y + c.pivot.y * c.world.h, 0.01f) << c.what;
    }
    // Screen rects have the top-left origin.
    GameObject* top = MakeUiObject("Top", ui.canvas);
    Rt(top)->Place({0.5f, 1.f}, {0, 0}, {200, 100}, {0.5f, 1.f});
    ExpectRect(Rt(top)->ScreenRect(), {440, 0, 200, 100}, "screen rect");
    // Stretch insets are left, top, right, bottom.
    Rt(top)->Stretch(10, 20, 30, 40);
    ExpectRect(Rt(top)->WorldRect(), {10, 40, 1040, 1860}, "stretch insets");
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPositionAndParentsFollow) {
    UiFixture ui;
    GameObject* parent = MakeUiObject("Parent", ui.canvas);
    Rt(parent)->SetSizeDelta({400, 300});
    GameObject* child = MakeUiObject("Icon", parent);
    Rt(child)->Place({1, 1}, {-50, -50}, {40, 40}, {1, 1});
    // A flying icon is put at a screen point, then its anchored position is tweened home.
    child->transform().SetPosition({100, 200, 0});
    ExpectRect(Rt(child)->WorldRect(), {60, 160, 40, 40}, "at a screen point");  // the pivot is its top-right corner
    const Vec2 home{-50, -50};
    auto* rt = Rt(child);
    const Vec2 start = rt->AnchoredPosition();
    Tweens::Value(rt, 0.f, 1.f, 0.5f, [rt, start, home](float t) { rt->SetAnchoredPosition(start + (home - start) * t); })
        ->SetEase(Ease::Linear);
    ui.engine.StepFrames(40);
    ExpectRect(rt->WorldRect(), {740 - 90, 1110 - 90, 40, 40}, "tweened home");
    // Moving and scaling the parent carries the child (scale about the parent's pivot).
    Rt(parent)->SetAnchoredPosition({100, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    ExpectRect(Rt(child)->WorldRect(), {640 + 2 * 110, 960 + 2 * 60, 80, 80}, "scaled parent");
}

TEST(CanvasGroup, AlphaMultipliesDownTheTree) {
    UiFixture ui;
    GameObject* a = MakeUiObject("A", ui.canvas);
    GameObject* b = MakeUiObject("B", a);
    GameObject* c = MakeUiObject("C", b);
    auto* label = c->AddComponent<Label>();
    label->SetText("x");
    a->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    c->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
    UiFrame f;
    CollectUi(f);
    for (const UiEntry& e : f.entries) {
        if (e.object == c) {
            EXPECT_FLOAT_EQ(e.alpha, 0.2f);
        }
    }
    // Drawn alpha carries the label's own colour alpha too.
    label->SetColor(Color(1, 1, 1, 0.5f));
    DrawList list;
    RenderSystem::BuildUi(list);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_FLOAT_EQ(list.Commands()[0].color.a, 0.1f);
    EXPECT_GE(list.Commands()[0].sortKey, RenderSystem::kUiSortBase);
}

TEST(Layout, ColumnsGridsAndContentThatFitsItsRows) {
    UiFixture ui;
    GameObject* list = MakeUiObject("List", ui.canvas);
    Rt(list)->Assign({0, 1}, {0, 1}, {0, 1}, {100, -100}, {500, 0});
    auto* column = list->AddComponent<VerticalLayout>();
    column->padding = {10, 10, 20, 30};
    column->spacing = 5;
    column->fitContent = true;
    column->childAlignment = HAlign::Left;
    std::vector<GameObject*> rows;
    for (float h : {100.f, 50.f, 70.f}) {
        rows.push_back(MakeUiObject("Row", list));
        Rt(rows.back())->SetSizeDelta({200, h});
    }
    UiFrame f;
    CollectUi(f);
    // Rows stack from the top (screen y = 1820 at the list's top edge).
    ExpectRect(Rt(rows[0])->WorldRect(), {110, 1820 - 20 - 100, 200, 100}, "row 0");
    ExpectRect(Rt(rows[1])->WorldRect(), {110, 1820 - 125 - 50, 200, 50}, "row 1");
    ExpectRect(Rt(rows[2])->WorldRect(), {110, 1820 - 180 - 70, 200, 70}, "row 2");
    EXPECT_FLOAT_EQ(Rt(list)->Size().y, 20 + 100 + 5 + 50 + 5 + 70 + 30);
    // A hidden row leaves no gap.
    rows[1]->SetActive(false);
    CollectUi(f);
    ExpectRect(Rt(rows[2])->WorldRect(), {110, 1820 - 125 - 70, 200, 70}, "row 2 moved up");

    GameObject* grid = MakeUiObject("Grid", ui.canvas);
    Rt(grid)->SetSizeDelta({700, 700});
    auto* cells = grid->AddComponent<GridLayout>();
    cells->cellSize = {200, 100};
    cells->cellSpacing = {20, 10};
    cells->childAlignment = HAlign::Left;
    std::vector<GameObject*> items;
    for (int i = 0; i < 4; ++i) items.push_back(MakeUiObject("Cell", grid));
    CollectUi(f);
    // Three columns fit in 700 pixels: the fourth cell starts the second row.
    const Rect g = Rt(grid)->WorldRect();
    ExpectRect(Rt(items[2])->WorldRect(), {g.x + 440, g.y + g.h - 100, 200, 100}, "cell 2");
    ExpectRect(Rt(items[3])->WorldRect(), {g.x, g.y + g.h - 210, 200, 100}, "cell 3");
}

}  // namespace
}  // namespace eng
