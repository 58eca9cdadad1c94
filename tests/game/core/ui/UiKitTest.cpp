// The screens' kit: a screen it builds is registered, starts hidden, opens by its name,
// and its close button closes it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/FrameServices.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UiKit.h"

namespace Korvane {
namespace {

// Builds two empty panels through the kit on one host, then opens and closes the shop while the
// mission panel serves as the control that must stay hidden. The host gets its manager and canvas
// before the first screen is built, and the manager's PanelList then holds both screens, which is
// where opening by name starts.
class PanelShopStandIn : public UI::Panel {};
class PanelMissionStandIn : public UI::Panel {};

TEST(UiKit, AScreenOpensByNameAndItsCloseButtonClosesIt) {
    eng::Engine engine;
    eng::AttachPlatformServices(engine);
    Kit::ScreenHost host;
    host.UIManager = eng::GameObject::Create("Managers")->AddComponent<UI::UIManager>();
    host.Canvas = eng::MakeCanvas("Screens");

    const auto shop = Kit::Screen<PanelShopStandIn>(host, "PanelShop", PanelName::Shop);
    // The handler keeps its own copy of the panel pointer, so the panel must still exist when the
    // button is clicked.
    eng::Button* close = Kit::CloseButton(shop.Root, [panel = shop.Panel] { panel->Close(); });
    const auto mission = Kit::Screen<PanelMissionStandIn>(host, "PanelMission", PanelName::Mission);

    ASSERT_EQ(host.UIManager->PanelList.size(), 2u);
    EXPECT_EQ(Kit::FindScreen(host, PanelName::Shop), shop.Panel);
    EXPECT_EQ(Kit::FindScreen(host, PanelName::Mission), mission.Panel);
    EXPECT_EQ(Kit::FindScreen(host, PanelName::Leaderboard), nullptr);
    ASSERT_NE(shop.Root->GetComponent<eng::UiPanelTag>(), nullptr);
    EXPECT_EQ(shop.Root->GetComponent<eng::UiPanelTag>()->PanelName(), "Shop");
    EXPECT_FALSE(shop.Root->ActiveSelf());
    EXPECT_EQ(shop.Panel->RootGroup()->Alpha(), 0.f);

    host.UIManager->OpenPanel(PanelName::Shop);
    engine.StepFrames(30);  // the end of the frame, then the 0.25 s fade
    EXPECT_TRUE(shop.Panel->IsOpen);
    EXPECT_TRUE(shop.Root->ActiveInHierarchy());
    EXPECT_FALSE(mission.Root->ActiveSelf());

    // Invoking the click event runs the handler without any pointer input. The result is read only
    // after more frames have run.
    close->OnClick().Invoke();
    engine.StepFrames(30);
    EXPECT_TRUE(shop.Panel->IsClose);
    EXPECT_FALSE(shop.Root->ActiveSelf());
}

}  // namespace
}  // namespace Korvane
