#include "game/scenes/GamePlayScene.h"
#include "game/screens/progression/ProgressionKit.h"

namespace Korvane::Screens {

void LayoutUpgrade(Kit::ScreenHost& host);      // PanelUpgradeLayout.cpp
void LayoutMission(Kit::ScreenHost& host);      // PanelMissionLayout.cpp
void LayoutDailyReward(Kit::ScreenHost& host);  // PanelDailyRewardLayout.cpp
void LayoutAds(Kit::ScreenHost& host);          // PanelAdsLayout.cpp
void LayoutSetting(Kit::ScreenHost& host);       // settings/PanelSettingLayout.cpp
void LayoutUpdateNotice(Kit::ScreenHost& host);  // settings/UpdateNoticeLayout.cpp

}  // namespace Korvane::Screens

namespace Korvane {

// The screens between runs, above the run's screens.
void BuildProgressionScreens(GamePlaySceneBuild& build) {
    if (!build.Screens) return;
    Kit::ScreenHost host{build.Screens, build.UIManager};
    Screens::LayoutUpgrade(host);
    Screens::LayoutMission(host);
    Screens::LayoutDailyReward(host);
    Screens::LayoutAds(host);
    Screens::LayoutSetting(host);       // above the pause menu that opens it
    Screens::LayoutUpdateNotice(host);  // above everything it may come over
}

}  // namespace Korvane
