// The weekday reward calendar's tiles: the claim, the weekly reset on a universal Monday,
// and the stored reset moment. A "launch" sets every tile up afresh, as the calendar does
// at SystemLoad; the store carries over between launches.
#include "game/screens/progression/DailyRewardItemController.h"

#include <array>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/data/TablesTest.h"

namespace Korvane::Testing {
namespace {

using eng::Prefs;
using UI::DailyRewardItemController;

// Tile n (1 to 7) is for Monday, Tuesday, ... Sunday and pays 10 x n gold.
constexpr std::array<DayOfWeek, 7> kDays{DayOfWeek::Monday,   DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
                                         DayOfWeek::Friday,   DayOfWeek::Saturday, DayOfWeek::Sunday};
constexpr int kMonday = 1, kWednesday = 3;

// 2025-03-03 is a Monday.
class DailyRewardItemTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        EventManager::OnPlayerBuyItem.Add(this, &DailyRewardItemTest::OnGrant);
    }
    void ReleaseAssets() override { EventManager::OnPlayerBuyItem.Remove(this, &DailyRewardItemTest::OnGrant); }
    void OnGrant(std::span<const ItemWithAmount> items) { grants.insert(grants.end(), items.begin(), items.end()); }

    struct Tile {
        DailyRewardItemController* controller = nullptr;
        eng::Button* button = nullptr;
        eng::GameObject* focus = nullptr;
        eng::GameObject* complete = nullptr;
    };

    // Every tile set up at this universal time.
    std::vector<Tile> Launch(int month, int day, int hour = 10) {
        eng::Clock::SetFixed(eng::DateTime::Make(2025, month, day, hour, 0, 0), 0);
        std::vector<Tile> tiles;
        for (int n = 1; n <= 7; ++n) {
            Tile tile;
            eng::GameObject* object = eng::GameObject::Create("Tile" + std::to_string(n));
            tile.controller = object->AddComponent<DailyRewardItemController>();
            tile.button = eng::GameObject::Create("Button", object)->AddComponent<eng::Button>();
            tile.focus = eng::GameObject::Create("Focus", object);
            tile.complete = eng::GameObject::Create("Complete", object);
            tile.complete->SetActive(false);
            tile.controller->ID = n;
            tile.controller->SelectedDay = kDays[size_t(n - 1)];
            tile.controller->_reward = {ItemName::Gold, 10 * n};
            tile.controller->_buttonClaim = tile.button;
            tile.controller->_rectFocus = tile.focus;
            tile.controller->_rectComplete = tile.complete;
            tile.controller->Setup();
            tiles.push_back(tile);
        }
        return tiles;
    }
    static bool Claimable(const Tile& t) { return t.button->Interactable() && t.focus->ActiveSelf(); }
    static bool ShownClaimed(const Tile& t) { return !t.button->Interactable() && t.complete->ActiveSelf(); }
    static std::string Flag(int n) { return "DailyRewardID" + std::to_string(n); }
    static std::string Moment(int n) { return "LastResetDay" + std::to_string(n); }
    int Resets() { return game.Log().Count(eng::LogLevel::Info, "Daily Reward reset"); }

    std::vector<ItemWithAmount> grants;
};

TEST_F(DailyRewardItemTest, TodaysTileClaimsOnceWithItsRewardAndItsFlagTogether) {
    auto tiles = Launch(3, 5);  // a Wednesday
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(Claimable(tiles[size_t(n - 1)]), n == kWednesday) << n;

    Tile& wednesday = tiles[kWednesday - 1];
    wednesday.button->Click();
    wednesday.button->Click();  // the button is unusable now
    wednesday.controller->ClaimDailyReward();  // and the claim itself refuses
    tiles[kWednesday].controller->ClaimDailyReward();  // Thursday's tile, a day early

    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].Amount, 30);
    EXPECT_EQ(Prefs::GetInt(Flag(kWednesday)), 1);
    EXPECT_EQ(Prefs::GetString(Moment(kWednesday)), "2025-03-05 10:00:00");
    EXPECT_TRUE(ShownClaimed(wednesday));
    EXPECT_FALSE(wednesday.focus->ActiveSelf());
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Daily Bonus");
    ASSERT_EQ(shown[0].Items.size(), 1u);
    EXPECT_EQ(shown[0].Items[0].Amount, 30);
    EXPECT_FALSE(Prefs::HasKey(Flag(kWednesday + 1)));
}

TEST_F(DailyRewardItemTest, TheFirstLaunchResetsEveryTileOnlyOnAMonday) {
    Launch(3, 5);  // Wednesday: nothing is written
    for (int n = 1; n <= 7; ++n) {
        EXPECT_FALSE(Prefs::HasKey(Flag(n)));
        EXPECT_FALSE(Prefs::HasKey(Moment(n)));
    }
    EXPECT_EQ(Resets(), 0);

    Prefs::DeleteAll();
    auto tiles = Launch(3, 3);  // Monday
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Prefs::GetInt(Flag(n), -1), 0);
        EXPECT_EQ(Prefs::GetString(Moment(n)), "2025-03-03 10:00:00");
    }
    EXPECT_EQ(Resets(), 7);
    EXPECT_TRUE(Claimable(tiles[kMonday - 1]));
}

// The weekly rule, launch by launch: which tiles are claimed after each step.
TEST_F(DailyRewardItemTest, ClaimsLastUntilALaunchOnALaterMonday) {
    struct Step {
        int month, day, hour;
        int claim;  // the tile claimed at this launch, 0 for none
        bool wednesdayClaimed, mondayClaimed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a Monday launch resets the Wednesday claim",
         {{3, 5, 10, kWednesday, true, false}, {3, 10, 10, 0, false, false}, {3, 12, 10, kWednesday, true, false}}},
        {"a week without a Monday launch keeps it",
         {{3, 5, 10, kWednesday, true, false}, {3, 13, 10, 0, true, false}, {3, 17, 10, 0, false, false}}},
        {"a Monday claim survives a second launch that Monday",
         {{3, 3, 10, kMonday, false, true}, {3, 3, 18, 0, false, true}, {3, 10, 9, 0, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        grants.clear();
        size_t claims = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message() << step.month << "-" << step.day << " " << step.hour << "h");
            auto tiles = Launch(step.month, step.day, step.hour);
            if (step.claim) {
                tiles[size_t(step.claim - 1)].button->Click();
                ++claims;
            }
            EXPECT_EQ(tiles[kWednesday - 1].controller->IsClaimed(), step.wednesdayClaimed);
            EXPECT_EQ(ShownClaimed(tiles[kWednesday - 1]), step.wednesdayClaimed);
            EXPECT_EQ(tiles[kMonday - 1].controller->IsClaimed(), step.mondayClaimed);
        }
        EXPECT_EQ(grants.size(), claims);
    }
}

// The reset moment is stored in one form on every device ("yyyy-MM-dd HH:mm:ss",
// universal time). Text in any other form, a device culture's for one, counts as the
// earliest date: the tile is reset at the next Monday launch.
TEST_F(DailyRewardItemTest, AMomentInAnotherFormCountsAsTheEarliestDate) {
    struct Case {
        std::string stored;
        bool resetOnMonday;
    } cases[] = {
        {"2025-03-10 08:00:00", false},  // earlier that same Monday
        {"2025-03-09 23:59:59", true},   // the Sunday before
        {"03/10/2025 08:00:00", true},   // a culture's short date and long time
        {"10.03.2025 08:00:00", true},
        {"2025-03-10T08:00:00", true},
        {"2025-02-30 08:00:00", true},   // no such day
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::DeleteAll();
        Prefs::SetInt(Flag(kWednesday), 1);
        Prefs::SetString(Moment(kWednesday), c.stored);
        auto tiles = Launch(3, 10);  // Monday
        EXPECT_EQ(tiles[kWednesday - 1].controller->IsClaimed(), !c.resetOnMonday);
        EXPECT_EQ(Prefs::GetString(Moment(kWednesday)), c.resetOnMonday ? "2025-03-10 10:00:00" : c.stored);
    }
    EXPECT_EQ(DailyRewardItemController::FormatMoment(eng::DateTime::Make(1, 1, 1)), "0001-01-01 00:00:00");
}

}  // namespace
}  // namespace Korvane::Testing
