#include "game/screens/ScreenLayouts.h"

#include <array>

namespace Korvane::Screens {

// Each defined in its screen's layout file.
void LayoutGamePlay(Kit::ScreenHost& host);  // inrun/PanelGamePlayLayout.cpp
void LayoutMainMenu(Kit::ScreenHost& host);  // menu/PanelMainMenuLayout.cpp
void LayoutMessage(Kit::ScreenHost& host);   // inrun/PanelMessageLayout.cpp (after the in-run display)
void LayoutLevelUp(Kit::ScreenHost& host);   // levelup/PanelLevelUPLayout.cpp
void LayoutPause(Kit::ScreenHost& host);     // inrun/PanelPauseLayout.cpp
void LayoutSummary(Kit::ScreenHost& host);   // summary/PanelSummaryLayout.cpp
// The screens between runs, above the run's screens.
void LayoutUpgrade(Kit::ScreenHost& host);      // progression/PanelUpgradeLayout.cpp
void LayoutMission(Kit::ScreenHost& host);      // progression/PanelMissionLayout.cpp
void LayoutDailyReward(Kit::ScreenHost& host);  // progression/PanelDailyRewardLayout.cpp
void LayoutAds(Kit::ScreenHost& host);          // progression/PanelAdsLayout.cpp
void LayoutShop(Kit::ScreenHost& host);         // shop/PanelShopLayout.cpp
void LayoutLeaderboard(Kit::ScreenHost& host);  // leaderboard/PanelLeaderboardLayout.cpp
void LayoutEnergyParadise(Kit::ScreenHost& host);  // event/PanelEnergyParadiseLayout.cpp
// The settings above the pause menu that opens them, the update notice above everything.
void LayoutSetting(Kit::ScreenHost& host);       // settings/PanelSettingLayout.cpp
void LayoutUpdateNotice(Kit::ScreenHost& host);  // settings/UpdateNoticeLayout.cpp

namespace {

constexpr std::array kLayouts = {
    &LayoutGamePlay,
    &LayoutMainMenu,
    &LayoutMessage,
    &LayoutLevelUp,
    &LayoutPause,
    &LayoutSummary,
    &LayoutUpgrade,
    &LayoutMission,
    &LayoutDailyReward,
    &LayoutAds,
    &LayoutShop,
    &LayoutLeaderboard,
    &LayoutEnergyParadise,
    &LayoutSetting,
    &LayoutUpdateNotice,
};

}  // namespace

std::span<const Kit::ScreenLayout> All() { return kLayouts; }

void BuildAll(Kit::ScreenHost& host) {
    if (!host.Canvas) return;
    for (Kit::ScreenLayout layout : All()) layout(host);
}

}  // namespace Korvane::Screens
