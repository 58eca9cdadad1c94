// The engine's widgets and world rendering through the real renderer: a settings-like
// panel over a space scene with sprites and particles, drawn by the frame loop itself.
// The screenshot is saved (KORVANE_SHOT_DIR, or a temporary folder) for a person to see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "game/art/Art.h"
#include "game/core/ui/UiKit.h"
#include "game/core/ui/UiTheme.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/WindowShots.h"

namespace eng {
namespace {

namespace UiTheme = Korvane::UiTheme;

// Builds a world scene and a panel of widgets, steps the engine, then checks pixels of the saved
// picture. The sample points come from the widgets' own screen rectangles, so the checks follow
// the buttons and title when the layout changes. Sliders, list, ring and particles are drawn but
// not asserted on.
TEST(UiWidgets, APanelOverTheWorldDrawsThroughTheFrameLoop) {
    testsupport::UseOffscreenSdlWithoutDisplay();
    SdlOptions o;
    o.audio = false;
    // Without vsync the stepped frames need not wait for a display refresh.
    o.vsync = false;
    std::string error;
    auto platform = CreateSdlPlatform(o, error);
    ASSERT_TRUE(platform) << error;
    // Kept outside the inner block so that it is still alive while the engine shuts down.
    SpriteLibrary library;
    Korvane::Art::RegisterGameArt(library);
    RenderSystem::SetSpriteLibrary(&library);
    platform->LoadSprites(library);
    {
        Engine engine(platform.get());
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        GameObject* bg = GameObject::Create("Space");
        // The backdrop sits far behind the other objects in depth, and its sorting layer of -1 is
        // set as well.
        bg->transform().SetPosition({0, 0, 100});
        auto* space = bg->AddComponent<SpriteRenderer>(Korvane::Art::BackgroundSpace);
        space->SetSize({5.625f, 10.f});
        space->SetSortingLayer(-1);
        for (int i = 0; i < 5; ++i) {
            GameObject* e = GameObject::Create("Enemy");
            // Even indices sit at y = 3.5 and odd ones at 2.7, which gives a zigzag row from x =
            // -2 to x = 2.
            e->transform().SetPosition({-2.f + float(i), 3.5f - float(i % 2) * 0.8f, 0});
            e->transform().SetRotation(180.f);
            e->AddComponent<SpriteRenderer>(Korvane::Art::Fighter);
        }
        GameObject* ship = GameObject::Create("Ship");
        ship->transform().SetPosition({0, -3.5f, 0});
        ship->AddComponent<SpriteRenderer>(Korvane::Art::PlayerShip);
        auto* flame = ship->AddComponent<ParticleSystem>();
        flame->transform().SetRotation(0.f);
        flame->main.startLifetime = {0.3f, 0.5f};
        flame->main.startSpeed = {-4.f, -3.f};
        flame->main.startSize = {0.2f, 0.35f};
        flame->main.startColor = Color::FromRGB(0x7FE0FF);
        // At 120 particles a second living 0.3 to 0.5 seconds, a steady flame holds roughly 36 to
        // 60 at once.
        flame->emission.rateOverTime = 120.f;
        flame->shape.angle = 12.f;

        GameObject* canvas = MakeCanvas("UI");
        Label* timer = MakeLabel(canvas, "Timer", "09:41", UiTheme::kHeadingSize, true);
        // Anchor and pivot are both top centre, so the -60 lowers the label's top edge from the
        // top of the canvas.
        Rt(timer)->Place({0.5f, 1.f}, {0, -60}, {400, 80}, {0.5f, 1.f});
        GameObject* root = MakePanelRoot(canvas, "Setting");
        UiImage* card = Korvane::Kit::Box(root, "Card", Korvane::Kit::kCentre, {0, 0}, {900, 1240});
        GameObject* c = card->gameObject();
        Label* title = MakeLabel(c, "Title", "Settings", UiTheme::kTitleSize, true);
        Rt(title)->Place({0.5f, 1.f}, {0, -90}, {800, 100}, {0.5f, 1.f});
        // The text mixes colour, line break and bold tags, so the label has to handle markup as
        // well as plain words.
        Label* body = MakeLabel(c, "Body", "Would you like to buy <color=yellow>Skill Point</color>?<br>You can choose an <b>extra</b> skill.",
                                UiTheme::kBodySize, false, UiTheme::kText, {780, 120});
        Rt(body)->Place({0.5f, 1.f}, {0, -230}, {780, 130}, {0.5f, 1.f});
        Slider* music = MakeSlider(c, "Music", {700, 44});
        Rt(music)->SetAnchoredPosition({0, 250});
        music->SetValue(0.65f);
        Slider* hp = MakeSlider(c, "Health", {700, 30}, false, UiTheme::kButtonRed);
        Rt(hp)->SetAnchoredPosition({0, 170});
        hp->SetValue(0.4f);
        InputField* name = MakeInputField(c, "Name", "Your name");
        Rt(name)->SetAnchoredPosition({0, 60});
        // The lone angle bracket begins no tag, so this gives the field text that merely resembles
        // markup.
        name->SetText("Ace <3");
        ScrollView* list = MakeScrollView(c, "List", {760, 300});
        Rt(list)->SetAnchoredPosition({0, -170});
        for (int i = 0; i < 6; ++i) {
            // Rows are parented to the scroll content, not to the view itself. Six rows of 60 come
            // to 360, more than the view's height of 300, so the list has something to clip.
            Label* row = MakeLabel(list->Content()->gameObject(), "Row", "Mission " + std::to_string(i + 1) + "  <color=#93f205>3/10</color>",
                                   UiTheme::kSmallSize, false, UiTheme::kText, {700, 60});
            row->SetAlignment(HAlign::Left);
        }
        UiImage* ring = MakeImage(c, "Cooldown", UiTheme::kAccent, UiSprite::kCircle, {90, 90});
        Rt(ring)->Place({1.f, 1.f}, {-80, -80}, {90, 90}, {1.f, 1.f});
        ring->SetFillMethod(FillMethod::Radial);
        // A partial amount leaves 30 percent of the circle unfilled, which makes the radial fill
        // visible in the shot.
        ring->SetFillAmount(0.7f);
        Button* no = MakeButton(c, "No", "No", UiTheme::kButtonRed);
        // With a width of 380 and a centred pivot, this button spans -410 to -30 and its partner
        // 30 to 410. That leaves a gap of 60 between them and keeps both inside the 900 wide card.
        Rt(no)->Place({0.5f, 0.f}, {-220, 120}, {380, 120}, {0.5f, 0.f});
        Button* yes = MakeButton(c, "Yes", "125 Gold", UiTheme::kButtonGreen);
        Rt(yes)->Place({0.5f, 0.f}, {220, 120}, {380, 120}, {0.5f, 0.f});

        // The frames must run before the capture, since the scene is drawn by the engine's loop
        // and the flame needs time to emit.
        engine.StepFrames(20);
        const auto path = testsupport::ShotFolder() / "ui_widgets.png";
        ASSERT_TRUE(platform->SaveScreenshot(path.string(), error)) << error;
        Image shot;
        ASSERT_TRUE(ReadPng(path.string(), shot, error)) << error;
        // The green button's face is green; the red one red (screen, top-left origin).
        const Rect yesRect = Rt(yes)->ScreenRect();
        // The point lies 40 pixels in from the left and 70 percent down, away from the middle of
        // the button. A rectangle at x 100, y 800 with height 60 is sampled at (140, 842).
        const Color g = shot.ColorAt(int(yesRect.x + 40), int(yesRect.y + yesRect.h * 0.7f));
        // Comparing channels with a margin, not an exact colour, leaves room for shading on the
        // button face.
        EXPECT_GT(g.g, g.r + 0.2f);
        const Rect noRect = Rt(no)->ScreenRect();
        const Color r = shot.ColorAt(int(noRect.x + 40), int(noRect.y + noRect.h * 0.7f));
        EXPECT_GT(r.r, r.g + 0.2f);
        // The title's text is drawn: bright pixels in its middle row.
        const Rect t = Rt(title)->ScreenRect();
        int bright = 0;
        // Walks a single pixel row across the title's full width and counts those whose red is
        // above 0.8. More than 20 are required, so a few stray bright pixels do not pass as text.
        for (int x = int(t.x); x < int(t.x + t.w); ++x)
            if (shot.ColorAt(x, int(t.y + t.h * 0.5f)).r > 0.8f) ++bright;
        EXPECT_GT(bright, 20);
    }
    // Cleared once the engine is gone and before the local library is destroyed, so no later test
    // finds a dangling pointer.
    RenderSystem::SetSpriteLibrary(nullptr);
}

}  // namespace
}  // namespace eng
