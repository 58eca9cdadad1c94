// The weekday reward calendar's tiles and the free offers' reward lists, as designer data.
#include <gtest/gtest.h>

#include <string>

#include "game/core/data/DailyRewardDatabase.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/FreeOfferData.h"

namespace Korvane {
namespace {

// Works for any table with a static Read. Parsing is inside the try as well, so a malformed text
// also comes back as its message. The result "<read>" means that the table was accepted, and it
// matches none of the expected messages.
template <class Table>
std::string ErrorOf(const std::string& text) {
    try {
        Table::Read(DataLoader::Parse(text, "data/table.json"));
    } catch (const DataError& e) {
        return e.what();
    }
    return "<read>";
}

// The tile with ID 7 comes first in the file and must stay first: the rows are sorted neither by
// ID nor by weekday.
TEST(CalendarTable, ReadsTheTilesInOrder) {
    auto table = DailyRewardDatabase::Read(DataLoader::Parse(R"({"DailyRewards": [
        {"ID": 7, "SelectedDay": "Sunday", "Reward": {"ItemName": "Gold", "Amount": 250}},
        {"ID": 1, "SelectedDay": "Monday", "Reward": {"ItemName": "Energy", "Amount": 2}}]})",
                                                             "t.json"));
    ASSERT_EQ(table->DailyRewards.size(), 2u);
    EXPECT_EQ(table->DailyRewards[0].ID, 7);
    EXPECT_EQ(table->DailyRewards[0].SelectedDay, DayOfWeek::Sunday);
    EXPECT_EQ(table->DailyRewards[1].Reward.ItemName, ItemName::Energy);
    EXPECT_EQ(table->DailyRewards[1].Reward.Amount, 2);
}

// IDs and weekdays must each be unique, and the message names both the offending tile and the
// earlier one it clashes with. An ID of 0 is allowed, an amount of 0 is not.
TEST(CalendarTable, RejectsTilesThatWouldShareKeysOrDaysOrPayNothing) {
    // A valid tile. The two duplicate cases put it first, so their fault is at index 1; the other
    // cases stand alone and fail at index 0.
    const std::string monday = R"({"ID": 1, "SelectedDay": "Monday", "Reward": {"ItemName": "Gold", "Amount": 100}})";
    struct Case {
        std::string rows, message;
    } cases[] = {
        {monday + R"(, {"ID": 1, "SelectedDay": "Tuesday", "Reward": {"ItemName": "Gold", "Amount": 1}})",
         "data/table.json: DailyRewards[1].ID: 1 is already used by DailyRewards[0]"},
        {monday + R"(, {"ID": 2, "SelectedDay": "Monday", "Reward": {"ItemName": "Gold", "Amount": 1}})",
         "data/table.json: DailyRewards[1].SelectedDay: Monday is already used by DailyRewards[0]"},
        {R"({"ID": 1, "SelectedDay": "Mon", "Reward": {"ItemName": "Gold", "Amount": 1}})",
         "data/table.json: DailyRewards[0].SelectedDay: unknown name 'Mon' (expected one of: Sunday, Monday,"},
        {R"({"ID": 1, "SelectedDay": "Monday", "Reward": {"ItemName": "Gold", "Amount": 0}})",
         "data/table.json: DailyRewards[0].Reward.Amount: expected an amount above 0, found 0"},
        {R"({"ID": -1, "SelectedDay": "Monday", "Reward": {"ItemName": "Gold", "Amount": 1}})",
         "data/table.json: DailyRewards[0].ID: expected a number of 0 or more, found -1"},
        {R"({"ID": 1, "SelectedDay": "Monday", "Reward": [{"ItemName": "Gold", "Amount": 1}]})",
         "data/table.json: DailyRewards[0].Reward: expected an object, found an array"},
        {R"({"ID": 1, "SelectedDay": "Monday"})", "data/table.json: DailyRewards[0]: missing field 'Reward'"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf<DailyRewardDatabase>(R"({"DailyRewards": [)" + c.rows + "]}");
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix. That lets the case for 'Mon' stop in the middle of the list of weekday names.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << "got: " << message;
    }
}

// The text gives a maximum for energy but none for gold, so the gold one must take its default of
// 3 while the energy one takes the 2 from the file.
TEST(OfferTable, ReadsBothListsAndTheMaximumsWithTheirDefault) {
    auto offers = FreeOfferData::Read(DataLoader::Parse(R"({
        "GoldMaxReward": [{"ItemName": "Gold", "Amount": 150}, {"ItemName": "Pearl", "Amount": 5}],
        "EnergyMaxReward": [{"ItemName": "Energy", "Amount": 2}], "FreeEnergyCountMax": 2})",
                                                        "t.json"));
    ASSERT_EQ(offers->GoldMaxReward.size(), 2u);
    EXPECT_EQ(offers->GoldMaxReward[1].ItemName, ItemName::Pearl);
    EXPECT_EQ(offers->EnergyMaxReward[0].Amount, 2);
    EXPECT_EQ(offers->FreeGoldCountMax, 3);
    EXPECT_EQ(offers->FreeEnergyCountMax, 2);
}

// Both reward lists are required and must hold at least one item. The maximums may be left out,
// but a maximum that is given must be at least 1, since 0 would make the offer impossible to use.
TEST(OfferTable, RejectsAnOfferThatPaysNothingOrCanNeverBeUsed) {
    // A valid energy list added to every case, so that the gold side or the extra field is the
    // only thing wrong.
    const std::string energy = R"("EnergyMaxReward": [{"ItemName": "Energy", "Amount": 2}])";
    struct Case {
        std::string text, message;
    } cases[] = {
        {"{" + energy + "}", "data/table.json: missing field 'GoldMaxReward'"},
        {R"({"GoldMaxReward": [], )" + energy + "}", "data/table.json: GoldMaxReward: expected at least one item"},
        {R"({"GoldMaxReward": [{"ItemName": "Gold", "Amount": -5}], )" + energy + "}",
         "data/table.json: GoldMaxReward[0].Amount: expected an amount above 0, found -5"},
        {R"({"GoldMaxReward": [{"ItemName": "Gold", "Amount": 5}], "FreeGoldCountMax": 0, )" + energy + "}",
         "data/table.json: FreeGoldCountMax: expected a maximum of 1 or more, found 0"},
        {R"({"GoldMaxReward": [{"ItemName": "Gold", "Amount": 5}], "GoldReward": [], )" + energy + "}",
         "data/table.json: unknown field 'GoldReward'"},
    };
    // If a broken table were accepted, ErrorOf would return "<read>", and the failure output would
    // show that in place of a message.
    for (const Case& c : cases) {
        const std::string message = ErrorOf<FreeOfferData>(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << "got: " << message;
    }
}

}  // namespace
}  // namespace Korvane
