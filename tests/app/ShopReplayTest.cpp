// The shop played from outside: a replay script buys a gold pack through the local
// store's confirmation; a purchase left pending by an earlier launch is granted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Prefs.h"
#include "game/services/store/StoreLedger.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

// The default of -1 tells gold that was never stored from a stored 0. Call it once the launched
// process has ended, as it opens the same file.
int StoredGold(const std::filesystem::path& saves) {
    eng::PrefsStore store;
    store.Open(saves / "prefs.db");
    return store.GetInt("Gold", -1);
}

// The entries are returned by value, so they outlive the local ledger.
std::vector<StoreLedger::Entry> Ledger(const std::filesystem::path& saves) {
    StoreLedger ledger;
    ledger.Open(saves / "store.db");
    return ledger.Entries();
}

// Each line of the file is a JSON document of its own. A line that does not parse, or has no
// "event", throws and so fails the test.
std::vector<std::string> AnalyticsEvents(const std::filesystem::path& saves) {
    std::vector<std::string> events;
    std::ifstream in(saves / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).at("event"));
    return events;
}

// Labels must match exactly, and panels that share a name are added together. An absent panel
// gives 0.
int LabelCount(const std::vector<DumpedPanel>& panels, const std::string& panel, const std::string& label) {
    int n = 0;
    for (const DumpedPanel& p : panels)
        if (p.Name == panel) n += int(std::count(p.Labels.begin(), p.Labels.end(), label));
    return n;
}
bool HasLabel(const std::vector<DumpedPanel>& panels, const std::string& panel, const std::string& label) {
    return LabelCount(panels, panel, label) > 0;
}

TEST(ShopReplay, AScriptBuysAGoldPackThroughTheConfirmation) {
    testsupport::TempDir dir;
    const std::filesystem::path saves = dir / "saves";
    std::filesystem::create_directories(saves);
    const std::string before = (dir / "before.json").string(), after = (dir / "after.json").string();
    // The two dumps stand on either side of the purchase: at 275 the confirmation is still open,
    // at 282 the gold has been granted. "--log -" sends the log to stdout, which is why the checks
    // search o.out.
    const ProcessOutcome o =
        RunKorvane({"--headless", "--frames", "340", "--clock", "2025-03-07T10:00:00", "--data-dir", saves.string(),
                    "--input", KORVANE_SOURCE_DIR "/tests/scripts/shop_buy_gold.txt", "--dump-ui", "275:" + before,
                    "--dump-ui", "282:" + after, "--log", "-"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // The script's path begins with the source folder, so a warning that starts with that path is
    // one about the script.
    EXPECT_EQ(o.out.find("warning: " KORVANE_SOURCE_DIR), std::string::npos) << "every tap found its button\n" << o.out;

    const auto asking = ReadUiDump(before);
    EXPECT_TRUE(HasLabel(asking, "PopUP", "Confirm Purchase")) << "the local store asks first";
    // One "500" now and two in the later dump: the difference is the gold counter, which shows 500
    // only after the grant.
    EXPECT_EQ(LabelCount(asking, "Shop", "500"), 1) << "the pack's card";
    const auto granted = ReadUiDump(after);
    EXPECT_EQ(LabelCount(granted, "Shop", "500"), 2) << "the card and, at once, the gold counter";
    EXPECT_TRUE(HasLabel(granted, "PopUP", "You have successfully purchased"));

    EXPECT_EQ(StoredGold(saves), 500);
    const auto ledger = Ledger(saves);
    // This one is an assertion because the lines below index the first entry.
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].ProductID, "korvane_gold_500");
    EXPECT_EQ(ledger[0].Status, StoreLedger::State::Finished);
    const auto events = AnalyticsEvents(saves);
    EXPECT_EQ(std::count(events.begin(), events.end(), "buy_product"), 1);
}

TEST(ShopReplay, APurchaseLeftPendingIsGrantedAtTheNextLaunchAndOnlyThen) {
    testsupport::TempDir dir;
    const std::filesystem::path saves = dir / "saves";
    std::filesystem::create_directories(saves);
    {
        // The inner scope closes this ledger before the launched process opens the same store.db.
        StoreLedger ledger;
        ledger.Open(saves / "store.db");
        ASSERT_TRUE(ledger.Add("local-7", "korvane_gold_1000"));  // paid, never granted
        ASSERT_TRUE(ledger.Add("local-8", "korvane_gold_2000"));  // granted, not yet closed
        ASSERT_TRUE(ledger.SetState("local-8", StoreLedger::State::Granted));
    }
    // Both launches use the same arguments and the same folder, so only what the first one saved
    // can make the second behave differently.
    const std::vector<std::string> launch = {"--headless", "--frames", "200", "--clock", "2025-03-07T10:00:00",
                                             "--data-dir", saves.string(), "--log", "-"};
    const ProcessOutcome first = RunKorvane(launch);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("Delivering the pending purchase local-7"), std::string::npos) << first.out;
    // The folder starts without any gold, so 1000 means that only local-7 was paid out. Granting
    // local-8 again would give 3000.
    EXPECT_EQ(StoredGold(saves), 1000);
    // Both purchases must end as Finished: local-7 after its grant, local-8 by being closed
    // without another one.
    for (const auto& entry : Ledger(saves)) EXPECT_EQ(entry.Status, StoreLedger::State::Finished) << entry.TransactionID;

    const ProcessOutcome second = RunKorvane(launch);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out.find("Delivering the pending purchase"), std::string::npos);
    // A second delivery of local-7 would raise this to 2000.
    EXPECT_EQ(StoredGold(saves), 1000);
}

}  // namespace
}  // namespace Korvane::Testing
