// Touch routing: what counts as "over UI", clicks, drags, sliders, scroll views and text input.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTree.h"
#include "UiTestSupport.h"

namespace eng {
namespace {

using test::UiFixture;

constexpr Vec2 kCentre{540, 960};

TEST(HitTesting, OnlyWidgetsAndBlockingGraphicsCountAsOverUi) {
    UiFixture ui;
    // The in-run display: a full-screen hit flash image and a timer label over the play area.
    UiImage* flash = MakeImage(ui.canvas, "Flash", Color(1, 0, 0, 0));
    Rt(flash)->Stretch();
    Label* timer = MakeLabel(ui.canvas, "Timer", "10:00", 64);
    Rt(timer)->Stretch();
    EXPECT_FALSE(Input::IsPointerOverUI(kCentre));

    // A button with a label over it: the label does not block it.
    Button* pause = MakeButton(ui.canvas, "Pause", "II");
    Label* over = MakeLabel(ui.canvas, "Over", "covering text");
    Rt(over)->SetSizeDelta({800, 400});
    EXPECT_TRUE(Input::IsPointerOverUI(kCentre));
    EXPECT_EQ(EventSystem::WidgetAt(kCentre), pause);
    EXPECT_FALSE(Input::IsPointerOverUI(Vec2{100, 100}));

    // A blocking panel over everything takes the point and no widget gets it.
    GameObject* panel = MakePanelRoot(ui.canvas, "LevelUP");
    EXPECT_TRUE(Input::IsPointerOverUI(Vec2{100, 100}));
    EXPECT_EQ(EventSystem::WidgetAt(kCentre), nullptr);

    // Groups that stop input: not blocking; faded out and not interactable. Faded out but
    // interactable (a panel fading in) still takes input.
    auto* group = panel->GetComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::WidgetAt(kCentre), pause);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.f);
    EXPECT_TRUE(Input::IsPointerOverUI(Vec2{100, 100}));
    group->SetInteractable(false);
    EXPECT_FALSE(Input::IsPointerOverUI(Vec2{100, 100}));
    EXPECT_EQ(EventSystem::WidgetAt(kCentre), pause);
    panel->SetActive(false);

    // A later canvas with a higher sort order is on top; a lower one is below.
    GameObject* below = MakeCanvas("Below", -5);
    MakePanelRoot(below, "Under");
    EXPECT_EQ(EventSystem::WidgetAt(kCentre), pause);
    EXPECT_TRUE(Input::IsPointerOverUI(Vec2{100, 100}));
}

// Within the frames the hit record is kept from frame to frame until the UI changes: each
// change below, made between frames, is seen by the next frame's query (the movement's
// "over UI" test for a held finger) and by the frame after.
TEST(HitTesting, TheRecordKeptFromFrameToFrameFollowsEveryChangeOfTheUi) {
    UiFixture ui;
    bool over = false;
    ui.engine.AddHook(FramePhase::Update, [&] { over = Input::IsPointerOverUI(kCentre); });
    ui.engine.Step();
    EXPECT_FALSE(over);
    GameObject* panel = MakePanelRoot(ui.canvas, "Panel", false);
    Rt(panel)->Stretch();
    Button* button = MakeButton(panel, "Button", "OK");
    // A column whose first row is a spacer: a taller spacer pushes the button below it down.
    GameObject* column = MakeUiObject("Column", panel);
    Rt(column)->Stretch();
    column->AddComponent<VerticalLayout>();
    GameObject* spacer = MakeUiObject("Spacer", column);
    Rt(spacer)->SetSizeDelta({10, 900});
    Button* listed = MakeButton(column, "Listed", "OK");
    listed->gameObject()->SetActive(false);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"made under the canvas", [] {}},
        {"moved by its rect", [&] { Rt(button)->SetAnchoredPosition({0, 700}); }},
        {"moved back by its transform", [&] { button->transform().SetLocalPosition({0, 0, 0}); }},
        {"hidden", [&] { button->gameObject()->SetActive(false); }},
        {"shown", [&] { button->gameObject()->SetActive(true); }},
        {"its parent moved", [&] { panel->transform().SetLocalPosition({0, 800, 0}); }},
        {"its parent back", [&] { panel->transform().SetLocalPosition({0, 0, 0}); }},
        {"a group above stops blocking", [&] { panel->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"the group blocks again", [&] { panel->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); }},
        {"the canvas put away", [&] { ui.canvas->SetActive(false); }},
        {"the canvas back", [&] { ui.canvas->SetActive(true); }},
        {"destroyed", [&] { Destroy(button->gameObject()); }},
        {"a listed button shown", [&] { listed->gameObject()->SetActive(true); }},
        {"pushed down by a taller row above it", [&] { Rt(spacer)->SetSizeDelta({10, 1400}); }},
        {"back up", [&] { Rt(spacer)->SetSizeDelta({10, 900}); }},
    };
    const bool expected[] = {true, false, true, false, true, false, true, false, true, false, true, false, true, false, true};
    ASSERT_EQ(std::size(expected), changes.size());
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].second();
        ui.engine.Step();
        EXPECT_EQ(over, expected[i]) << changes[i].first;
        ui.engine.Step();
        EXPECT_EQ(over, expected[i]) << changes[i].first << ", a frame later";
    }
}

// After moves the kept record is mended, the moved subtrees alone laid out and recorded
// again: after each change below (made between frames), the widget under every point of a
// grid, and whether the point is over UI, are the same for the frame's queries as for a
// whole fresh pass over the UI.
TEST(HitTesting, ARecordMendedAfterMovesIsWhatAWholePassRecords) {
    UiFixture ui;
    // A flying icon that blocks, with a button on it; a plain holder (no rect) whose rect
    // child is laid out in the holder's parent; a column that places its rows; a window
    // that clips its contents; and a swarm of icons.
    UiImage* icon = MakeImage(ui.canvas, "Icon", Color::White(), {}, {160, 160});
    icon->SetRaycastTarget(true);
    Button* onIcon = MakeButton(icon->gameObject(), "OnIcon", "+", kWidgetFace, {80, 80});
    GameObject* holder = GameObject::Create("Holder", ui.canvas);
    Button* held = MakeButton(holder, "Held", "H");
    Rt(held)->SetAnchoredPosition({-300, 500});
    GameObject* column = MakeUiObject("Column", ui.canvas);
    Rt(column)->Place({0.5f, 0.5f}, {300, -500}, {400, 600}, {0.5f, 0.5f});
    column->AddComponent<VerticalLayout>();
    Button* row = MakeButton(column, "Row", "R");
    MakeButton(column, "Row2", "R2");
    GameObject* window = MakeUiObject("Window", ui.canvas);
    Rt(window)->Place({0.5f, 0.5f}, {-300, -500}, {300, 300}, {0.5f, 0.5f});
    window->AddComponent<RectMask>();
    Button* clipped = MakeButton(window, "Clipped", "C", kWidgetFace, {200, 200});
    std::vector<UiImage*> swarm;
    for (int i = 0; i < 24; ++i) {
        swarm.push_back(MakeImage(ui.canvas, "Swarm", Color::White(), {}, {40, 40}));
        swarm.back()->SetRaycastTarget(true);
        Rt(swarm.back())->SetAnchoredPosition({-500.f + 40.f * float(i), 900.f});
    }

    std::vector<Vec2> grid;
    for (float y = 10.f; y < 1920.f; y += 40.f)
        for (float x = 10.f; x < 1080.f; x += 40.f) grid.push_back({x, y});
    std::vector<Selectable*> widgets(grid.size());
    std::vector<char> over(grid.size());
    size_t wrong = 0;
    ui.engine.AddHook(FramePhase::Update, [&] {
        for (size_t i = 0; i < grid.size(); ++i) {
            widgets[i] = EventSystem::WidgetAt(grid[i]);
            over[i] = Input::IsPointerOverUI(grid[i]);
        }
        UiFrame whole;
        CollectUi(whole);
        wrong = 0;
        for (size_t i = 0; i < grid.size(); ++i) {
            const UiHit hit = RaycastUi(whole, grid[i]);
            if (hit.handler != widgets[i] || (hit.entry >= 0) != bool(over[i])) ++wrong;
        }
    });
    ui.engine.Step();

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the icon flies by its rect", [&] { Rt(icon)->SetAnchoredPosition({200, 300}); }},
        {"and on", [&] { Rt(icon)->SetAnchoredPosition({260, 420}); }},
        {"the icon grows", [&] { icon->transform().SetLocalScale({1.5f, 1.5f, 1.f}); }},
        {"the icon turns (the pass does not turn it)", [&] { icon->transform().SetLocalRotation(30.f); }},
        {"the icon and the button on it both move",
         [&] {
             Rt(icon)->SetAnchoredPosition({-200, -100});
             Rt(onIcon)->SetAnchoredPosition({40, 40});
         }},
        {"the plain holder moves", [&] { holder->transform().SetLocalPosition({120, -80, 0}); }},
        {"a row moved by hand (the column puts it back)", [&] { row->transform().SetLocalPosition({-400, 700, 0}); }},
        {"the clipped button slides partly out of its window", [&] { Rt(clipped)->SetAnchoredPosition({120, 60}); }},
        {"the whole swarm moves (more than the moves kept)",
         [&] {
             for (size_t i = 0; i < swarm.size(); ++i) Rt(swarm[i])->SetAnchoredPosition({-500.f + 40.f * float(i), -900.f});
         }},
        {"a move and a hiding in one frame",
         [&] {
             Rt(icon)->SetAnchoredPosition({0, 0});
             onIcon->gameObject()->SetActive(false);
         }},
        {"the icon flies over the button it hid", [&] { Rt(icon)->SetAnchoredPosition({-300, 500}); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ui.engine.Step();
        EXPECT_EQ(wrong, 0u) << what;
        ui.engine.Step();
        EXPECT_EQ(wrong, 0u) << what << ", a frame later";
    }
}

TEST(Button, ClicksOnReleaseInsideOnlyAndLooksPressedMeanwhile) {
    UiFixture ui;
    Button* b = MakeButton(ui.canvas, "Battle", "Battle");
    int clicks = 0;
    const int id = b->OnClick().AddListener([&] { ++clicks; });

    ui.Down(kCentre);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(clicks, 0);  // not on the press
    ui.Up(kCentre);
    ui.engine.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->IsPressed());

    // Dragged off and released outside: no click.
    ui.Drag(kCentre, {kCentre.x + 400, kCentre.y});
    ui.engine.Step();
    EXPECT_EQ(clicks, 1);
    // Dragged off and back on: a click.
    ui.Down(kCentre);
    ui.Move({kCentre.x + 400, kCentre.y});
    EXPECT_FALSE(b->IsPressed());
    ui.Move(kCentre);
    EXPECT_TRUE(b->IsPressed());
    ui.Up(kCentre);
    ui.engine.Step();
    EXPECT_EQ(clicks, 2);
    // A press that began elsewhere and ends on the button is no click.
    ui.Drag({kCentre.x + 400, kCentre.y}, kCentre);
    ui.engine.Step();
    EXPECT_EQ(clicks, 2);

    // Not interactable (own flag or a group): no click; removed listeners stay silent.
    b->SetInteractable(false);
    ui.Tap(kCentre);
    ui.engine.Step();
    EXPECT_EQ(clicks, 2);
    b->SetInteractable(true);
    ui.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    ui.Tap(kCentre);
    ui.engine.Step();
    EXPECT_EQ(clicks, 2);
    ui.canvas->GetComponent<CanvasGroup>()->SetInteractable(true);
    EXPECT_TRUE(b->OnClick().RemoveListener(id));
    ui.Tap(kCentre);
    ui.engine.Step();
    EXPECT_EQ(clicks, 2);
}

TEST(Button, PressedLookTintsAndShrinksTheDrawnButton) {
    UiFixture ui;
    MakeButton(ui.canvas, "Go", "Go", kWidgetFace, {400, 100});
    auto faceOf = [] {
        DrawList list;
        RenderSystem::BuildUi(list);
        return list.Commands().front();
    };
    const DrawCmd up = faceOf();
    ui.Down(kCentre);
    const DrawCmd down = faceOf();
    EXPECT_LT(down.size.x, up.size.x);
    EXPECT_LT(down.color.g, up.color.g);
    EXPECT_EQ(down.center, up.center);
}

TEST(Button, AClickThatClosesItsPanelIsSafe) {
    UiFixture ui;
    GameObject* panel = MakePanelRoot(ui.canvas, "PopUP");
    Button* close = MakeButton(panel, "Close", "Close");
    Ref<GameObject> alive(panel);
    close->OnClick().AddListener([panel] { Destroy(panel); });
    ui.Tap(kCentre);
    ui.engine.StepFrames(2);
    EXPECT_FALSE(alive);
}

TEST(Slider, FollowsTheFingerAndReportsChanges) {
    UiFixture ui;
    Slider* s = MakeSlider(ui.canvas, "Music", {600, 40});  // x from 240 to 840
    std::vector<float> heard;
    s->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
    ui.Down({390, 960});
    EXPECT_NEAR(s->Value(), 0.25f, 1e-4f);
    ui.Move({420, 960});
    ui.Move({690, 960});
    EXPECT_NEAR(s->Value(), 0.75f, 1e-4f);
    ui.Move({2000, 960});  // clamps at the end
    EXPECT_FLOAT_EQ(s->Value(), 1.f);
    ui.Up({2000, 960});
    EXPECT_EQ(heard.size(), 4u);
    // The fill spans the value.
    s->SetValue(0.5f);
    EXPECT_NEAR(Rt(s->gameObject()->Find("Fill"))->WorldRect().w, 300.f, 0.01f);
    // Whole numbers and a range (a mission's progress).
    s->SetRange(0, 10);
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->Value(), 3.f);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.3f);
    // A display-only bar takes no input and does not count as over UI.
    Slider* bar = MakeSlider(ui.canvas, "Exp", {600, 40}, false);
    Rt(bar)->SetAnchoredPosition({0, -500});
    EXPECT_FALSE(Input::IsPointerOverUI(Vec2{540, 460}));
    ui.Tap({700, 460});
    EXPECT_FLOAT_EQ(bar->Value(), 0.f);
}

struct ScrollFixture : ::testing::Test, UiFixture {
    ScrollView* scroll = MakeScrollView(canvas, "List", {600, 400}, 0.f);  // y from 760 to 1160
    std::vector<Button*> rows;
    std::vector<int> clicks;
    ScrollFixture() {
        for (int i = 0; i < 10; ++i) {
            Button* b = MakeButton(scroll->Content()->gameObject(), "Row", "Row " + std::to_string(i), kWidgetFace, {600, 100});
            clicks.push_back(0);
            b->OnClick().AddListener([this, i] { ++clicks[size_t(i)]; });
            rows.push_back(b);
        }
        engine.Step();
    }
};

TEST_F(ScrollFixture, DragScrollsTheContentWithinItsRange) {
    EXPECT_FLOAT_EQ(scroll->ScrollRange(), 600.f);
    // Drag up by 250: the rows move up, and the press on row 0 does not click.
    Drag({540, 1110}, {540, 1360});
    EXPECT_NEAR(scroll->ScrollOffset(), 250.f, 25.f);  // the finger's way, plus one frame of glide
    EXPECT_EQ(clicks[0], 0);
    // Released, it glides on and comes to a stop.
    const float released = scroll->ScrollOffset();
    engine.StepFrames(120);
    EXPECT_GT(scroll->ScrollOffset(), released + 20.f);
    EXPECT_EQ(scroll->Velocity(), 0.f);
    // Far beyond the end: clamped.
    Drag({540, 800}, {540, 1900}, 40.f);
    engine.StepFrames(60);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 600.f);
    // Taps still reach the rows, by where they are now: the last row is at the bottom.
    Tap({540, 810});
    engine.Step();
    EXPECT_EQ(clicks[9], 1);
}

TEST_F(ScrollFixture, RowsOutsideTheViewportAreClippedAndTakeNoTouch) {
    // Row 5 hangs below the viewport (y 560..660 on screen): not hit, and the screen below
    // the list is not over UI.
    EXPECT_FALSE(Input::IsPointerOverUI(Vec2{540, 600}));
    Tap({540, 600});
    engine.Step();
    EXPECT_EQ(clicks[5], 0);
    // Drawn rows carry the viewport's clip (screen, top-left origin); rows wholly outside
    // it are not drawn at all.
    DrawList list;
    RenderSystem::BuildUi(list);
    int texts = 0;
    for (const DrawCmd& c : list.Commands()) {
        if (c.kind != DrawKind::Text) continue;
        ++texts;
        EXPECT_NEAR(c.clip.y, 1920 - 1160, 0.01f);
        EXPECT_NEAR(c.clip.h, 400, 0.01f);
    }
    EXPECT_EQ(texts, 4 * 2);  // four visible rows, each caption with its shadow
}

TEST(InputField, TakesTypedTextUpToItsLimitWhileFocused) {
    UiFixture ui;
    InputField* name = MakeInputField(ui.canvas, "Name", "Your name");
    name->SetCharacterLimit(5);
    auto type = [&](std::string text, bool backspace = false, bool enter = false) {
        RawInput raw;
        raw.text = std::move(text);
        raw.backspacePressed = backspace;
        raw.returnPressed = enter;
        Input::Inject(raw);
        ui.engine.Step();
    };
    type("ignored");  // not focused yet
    EXPECT_EQ(name->Text(), "");
    ui.Tap(kCentre);
    ui.engine.Step();
    ASSERT_TRUE(name->IsFocused());
    type("Ké<b>");
    EXPECT_EQ(name->Text(), "Ké<b>");
    type("!!");  // beyond the limit
    EXPECT_EQ(name->Text(), "Ké<b>");
    type("", true);
    type("", true);
    EXPECT_EQ(name->Text(), "Ké<");
    // Shown literally, tags and all.
    EXPECT_EQ(name->gameObject()->Find("Text")->GetComponent<Label>()->PlainText().substr(0, 4), "Ké<");
    type("", false, true);
    EXPECT_FALSE(name->IsFocused());
    EXPECT_EQ(name->Text(), "Ké<") << "ending the edit keeps the text";
    // A tap elsewhere also ends an edit.
    ui.Tap(kCentre);
    ui.engine.Step();
    ui.Tap({100, 100});
    ui.engine.Step();
    EXPECT_FALSE(name->IsFocused());
}

}  // namespace
}  // namespace eng
