// Enumeration names as stored keys, analytics values and designer data read them.
#include "game/core/data/EnumTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>

#include "game/core/data/AbilityName.h"
#include "game/core/data/AdActionType.h"
#include "game/core/data/AdType.h"
#include "game/core/data/AudioName.h"
#include "game/core/data/AudioType.h"
#include "game/core/data/AuthenticationStatus.h"
#include "game/core/data/EnemyName.h"
#include "game/core/data/FirebaseEvent.h"
#include "game/core/data/FirebaseStatus.h"
#include "game/core/data/GameEventName.h"
#include "game/core/data/ItemName.h"
#include "game/core/data/LeaderboardID.h"
#include "game/core/data/MissionID.h"
#include "game/core/data/MissionType.h"
#include "game/core/data/PanelName.h"
#include "game/core/data/ProductName.h"
#include "game/core/data/SlotID.h"
#include "game/core/data/SpecialEnemyAction.h"
#include "game/core/state/GameState.h"
#include "game/core/state/SummaryType.h"

namespace Korvane {
namespace {

using EnemyGroup::EnemyName;

// The member count of each enumeration: a member lost from a list shows up here.
template <class E>
constexpr std::size_t kMembers = 0;
// The general template gives 0, so an enumeration added to the type list below without a count
// here fails the size check as soon as it has a member. When a member is added on purpose, its
// count has to change in the same step.
template <> constexpr std::size_t kMembers<GameState> = 23;
template <> constexpr std::size_t kMembers<SummaryType> = 4;
template <> constexpr std::size_t kMembers<ItemName> = 7;
template <> constexpr std::size_t kMembers<AbilityName> = 19;
template <> constexpr std::size_t kMembers<EnemyName> = 31;
template <> constexpr std::size_t kMembers<SpecialEnemyAction> = 2;
template <> constexpr std::size_t kMembers<MissionID> = 11;
template <> constexpr std::size_t kMembers<MissionType> = 8;
// Slots are numbered from 0 although their names start at 1: Slot_1 is 0 and Slot_60 is 59, which
// makes 60 the first value past the end.
template <> constexpr std::size_t kMembers<SlotID> = 60;
template <> constexpr std::size_t kMembers<ProductName> = 10;
template <> constexpr std::size_t kMembers<GameEventName> = 2;
template <> constexpr std::size_t kMembers<LeaderboardID> = 2;
template <> constexpr std::size_t kMembers<AuthenticationStatus> = 4;
template <> constexpr std::size_t kMembers<FirebaseStatus> = 1;
template <> constexpr std::size_t kMembers<FirebaseEvent> = 22;
template <> constexpr std::size_t kMembers<AudioName> = 15;
template <> constexpr std::size_t kMembers<AudioType> = 2;
// The count is not the last value plus one. DailyReward is 19, which would suggest 20 members, but
// 18 is unused.
template <> constexpr std::size_t kMembers<PanelName> = 19;
template <> constexpr std::size_t kMembers<AdType> = 3;
template <> constexpr std::size_t kMembers<AdActionType> = 3;

// The fixture is empty and exists to carry the type parameter. The typed suite runs its test once
// for each enumeration in the list, so a new enumeration needs an entry there as well as a count
// above; with the count alone it is not tested.
template <class E>
class EveryEnum : public ::testing::Test {};
using Enums = ::testing::Types<GameState, SummaryType, ItemName, AbilityName, EnemyName, SpecialEnemyAction,
                               MissionID, MissionType, SlotID, ProductName, GameEventName, LeaderboardID,
                               AuthenticationStatus, FirebaseStatus, FirebaseEvent, AudioName, AudioType,
                               PanelName, AdType, AdActionType>;
TYPED_TEST_SUITE(EveryEnum, Enums);

// Walks the table of one enumeration and goes from value to name and back. The table is compared
// with itself here, so a renamed or renumbered member still passes; the tests with written-out
// values and names below catch those.
TYPED_TEST(EveryEnum, EveryMemberRoundTripsThroughItsUniqueName) {
    using E = TypeParam;
    // The values are handled as 32-bit integers throughout these tests. An enumeration with
    // another underlying type stops the build here, before a cast could change a value.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    const auto entries = EnumEntries<E>();
    EXPECT_EQ(entries.size(), kMembers<E>);
    std::set<std::string_view> names;
    std::set<std::int32_t> values;
    for (const auto& entry : entries) {
        // insert reports false when the element is already in the set, so a repeated name fails at
        // its second appearance and the message shows which one it was.
        EXPECT_TRUE(names.insert(entry.Name).second) << entry.Name;
        // Two members sharing a value could not both round trip, because a value can give back
        // just one name.
        EXPECT_TRUE(values.insert(static_cast<std::int32_t>(entry.Value)).second) << entry.Name;
        EXPECT_EQ(ToString(entry.Value), entry.Name);
        // A parse that did nothing would leave this at 0, which equals the member numbered 0. The
        // returned flag is therefore checked as well as the value.
        E parsed{};
        EXPECT_TRUE(TryParse(entry.Name, parsed)) << entry.Name;
        EXPECT_EQ(parsed, entry.Value) << entry.Name;
    }
}

// Values that stored data, designer files and analytics depend on, chosen where the
// numbering is irregular.
TEST(EnumNames, MembersHaveTheirFixedValues) {
    struct Case {
        std::string_view name;
        std::int32_t value;
        std::int32_t expected;
    };
    // Many cases sit at the edge of a run or after a jump. GameState goes from Summary at 11 to
    // SystemInitialize at 100, and AbilityName from Laser at 6 to Health at 101. A last member
    // such as Slot_60 at 59 also shows a shift anywhere before it in an unbroken run.
    const Case cases[] = {
        {"GameState::Summary", static_cast<std::int32_t>(GameState::Summary), 11},
        {"GameState::SystemInitialize", static_cast<std::int32_t>(GameState::SystemInitialize), 100},
        {"GameState::SystemOneTimeOperation", static_cast<std::int32_t>(GameState::SystemOneTimeOperation), 110},
        {"SummaryType::GiveUp", static_cast<std::int32_t>(SummaryType::GiveUp), 3},
        {"ItemName::Pearl", static_cast<std::int32_t>(ItemName::Pearl), 6},
        {"AbilityName::Laser", static_cast<std::int32_t>(AbilityName::Laser), 6},
        {"AbilityName::Health", static_cast<std::int32_t>(AbilityName::Health), 101},
        {"AbilityName::MoveSpeed", static_cast<std::int32_t>(AbilityName::MoveSpeed), 112},
        {"EnemyName::ShipBoss", static_cast<std::int32_t>(EnemyName::ShipBoss), 5},
        {"EnemyName::HeavyFighterGroup_1", static_cast<std::int32_t>(EnemyName::HeavyFighterGroup_1), 11},
        {"EnemyName::BossGroup_5", static_cast<std::int32_t>(EnemyName::BossGroup_5), 30},
        {"MissionID::Mission_10", static_cast<std::int32_t>(MissionID::Mission_10), 10},
        {"MissionType::DestroyCruiserShip", static_cast<std::int32_t>(MissionType::DestroyCruiserShip), 7},
        {"SlotID::Slot_1", static_cast<std::int32_t>(SlotID::Slot_1), 0},
        {"SlotID::Slot_60", static_cast<std::int32_t>(SlotID::Slot_60), 59},
        {"ProductName::Energy_1200", static_cast<std::int32_t>(ProductName::Energy_1200), 9},
        {"LeaderboardID::Leaderboard_Energy_Paradise",
         static_cast<std::int32_t>(LeaderboardID::Leaderboard_Energy_Paradise), 1},
        {"AuthenticationStatus::LeaderboardValueChanged",
         static_cast<std::int32_t>(AuthenticationStatus::LeaderboardValueChanged), 3},
        {"FirebaseEvent::panel_open", static_cast<std::int32_t>(FirebaseEvent::panel_open), 50},
        {"FirebaseEvent::ad_close", static_cast<std::int32_t>(FirebaseEvent::ad_close), 105},
        {"FirebaseEvent::game_event_buy_product", static_cast<std::int32_t>(FirebaseEvent::game_event_buy_product), 200},
        {"AudioName::SFX_Player_TakeHit", static_cast<std::int32_t>(AudioName::SFX_Player_TakeHit), 550},
        {"AudioName::SFX_Ability_AstroMissile", static_cast<std::int32_t>(AudioName::SFX_Ability_AstroMissile), 604},
        {"AudioName::Music_GamePlay_1", static_cast<std::int32_t>(AudioName::Music_GamePlay_1), 1500},
        {"PanelName::Leaderboard", static_cast<std::int32_t>(PanelName::Leaderboard), 17},
        {"PanelName::DailyReward", static_cast<std::int32_t>(PanelName::DailyReward), 19},
        {"AdActionType::Failed", static_cast<std::int32_t>(AdActionType::Failed), 2},
    };
    // The loop uses EXPECT, so one run lists every member that moved, by name.
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// Names are compared letter by letter, since a changed spelling would no longer match text written
// earlier. Experince is the accepted form, and the test below expects Experience to be refused.
TEST(EnumNames, NamesAreTheExactMemberNames) {
    EXPECT_EQ(ToString(ItemName::Experince), "Experince");
    EXPECT_EQ(ToString(AbilityName::AstroMissle), "AstroMissle");
    EXPECT_EQ(ToString(SlotID::Slot_12), "Slot_12");
    EXPECT_EQ(ToString(FirebaseEvent::game_event_buy_product), "game_event_buy_product");
    EXPECT_EQ(ToString(EnemyName::FighterGroup_3), "FighterGroup_3");  // found from outside its namespace
    EXPECT_EQ(ToString(LeaderboardID::Leaderboard_Pearl), "Leaderboard_Pearl");
    EXPECT_EQ(ToString(PanelName::DailyReward), "DailyReward");
}

TEST(EnumNames, UnknownTextAndValuesAreRejected) {
    using namespace std::string_view_literals;
    // Matching is exact: case, surrounding spaces and digits all count. The last text is five
    // characters long with a zero byte at the end. The sv suffix keeps that byte; built from a
    // plain pointer, the view would stop at it and read Gold, which is a valid name.
    for (std::string_view text : {""sv, "gold"sv, "Gold "sv, " Gold"sv, "GOLD"sv, "0"sv, "Experience"sv, "Gold\0"sv}) {
        // Pearl is 6, so a failed parse that wrote 0 into its output would be seen.
        ItemName item = ItemName::Pearl;
        EXPECT_FALSE(TryParse(text, item)) << '"' << text << '"';
        EXPECT_EQ(item, ItemName::Pearl) << "a failed parse leaves the value alone";
    }
    PanelName panel = PanelName::Upgrade;
    // A number in text form is not taken as a value, whether it is unused like 18 here or plain 0
    // as in the list above.
    EXPECT_FALSE(TryParse("18", panel));
    EXPECT_EQ(ToString(static_cast<PanelName>(18)), "");  // the unused value names nothing
    EXPECT_EQ(ToString(static_cast<GameState>(-1)), "");
    // One past Slot_60, which is 59. Together with -1 above, this covers both ends outside a
    // table, where the answer is an empty name.
    EXPECT_EQ(ToString(static_cast<SlotID>(60)), "");
}

// The tables are usable at compile time, e.g. for keys built into constants.
static_assert(ToString(GameState::SystemReady) == "SystemReady");
// The lambda is called on the spot because TryParse needs a variable to write to. A lookup that
// cannot run in a constant expression breaks the build here.
static_assert([] {
    AudioName name{};
    return TryParse("Music_MainMenu_1", name) && name == AudioName::Music_MainMenu_1;
}());

}  // namespace
}  // namespace Korvane
