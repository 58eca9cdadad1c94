// The plain records that travel on the bus.
#include <gtest/gtest.h>

#include "game/core/data/AdAction.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/ItemRequestData.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {
namespace {

TEST(Records, AFreshRecordSetsNothing) {
    const GameStateData state;
    EXPECT_EQ(state.GameState, GameState::None);
    EXPECT_EQ(state.SummaryType, SummaryType::None);

    const ItemWithAmount item;
    // The default is a real item rather than a none value, so only the zero amount marks a fresh
    // record as empty. The two request records below behave the same way.
    EXPECT_EQ(item.ItemName, ItemName::Gold);
    EXPECT_EQ(item.Amount, 0);

    const ItemRequestData request;
    EXPECT_EQ(request.ItemName, ItemName::Gold);
    EXPECT_EQ(request.Position, eng::Vec3{});
    EXPECT_EQ(request.Amount, 0.f);

    const ItemCollectRequest collected;
    EXPECT_EQ(collected.ItemName, ItemName::Gold);
    EXPECT_EQ(collected.WorldPosition, eng::Vec3{});
    EXPECT_EQ(collected.Amount, 0.f);

    const UpgradedAbility upgraded;
    EXPECT_EQ(upgraded.AbilityName, AbilityName::None);
    EXPECT_EQ(upgraded.AbilityBonus, 0.f);

    const UI::AdAction ad;
    EXPECT_EQ(ad.RequestPanel, nullptr);
    // Both defaults are meaningful values, so a sender that wants another kind of ad or step has
    // to set it.
    EXPECT_EQ(ad.AdType, AdType::Banner);
    EXPECT_EQ(ad.AdActionType, AdActionType::RequestAd);
    EXPECT_TRUE(ad.Rewards.empty());
}

TEST(Records, ScreenPositionProjectsThroughTheInstalledCameraOnEachRead) {
    ItemCollectRequest request;
    request.WorldPosition = {1.f, -2.f, 0.f};
    // The projector is static and shared by every request, so this test needs it empty at the
    // start and clears it again at the end.
    ASSERT_FALSE(ItemCollectRequest::WorldToScreenProjector);
    EXPECT_EQ(request.ScreenPosition(), eng::Vec3{});  // no camera: the screen origin

    // A camera 10 units tall over 1920 pixels, centred on the world origin, 10 units away.
    ItemCollectRequest::WorldToScreenProjector = [](eng::Vec3 world) {
        return eng::Vec3{540.f + world.x * 192.f, 960.f + world.y * 192.f, world.z + 10.f};
    };
    // 1920 pixels over 10 units make 192 pixels a unit: x is 540 + 1 * 192 = 732, y is 960 - 2 *
    // 192 = 576, and the depth is 0 + 10.
    EXPECT_EQ(request.ScreenPosition(), (eng::Vec3{732.f, 576.f, 10.f}));
    request.WorldPosition = {0.f, 0.f, 0.f};  // read anew: the pickup may have moved
    EXPECT_EQ(request.ScreenPosition(), (eng::Vec3{540.f, 960.f, 10.f}));

    ItemCollectRequest::WorldToScreenProjector = nullptr;  // the camera went away
    EXPECT_EQ(request.ScreenPosition(), eng::Vec3{});
}

}  // namespace
}  // namespace Korvane
