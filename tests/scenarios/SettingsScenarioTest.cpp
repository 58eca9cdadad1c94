// The replay script tests/scripts/settings.txt through the real binary, headless: the
// volumes and the name as the player leaves them, in the store, the profile and the
// backend's file, and the boxes the checks show.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "support/KorvaneProcess.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

// Goes to the raw JSON because the checks need slider values and input texts as well as labels.
// Parsing runs with exceptions off, so a missing or malformed dump gives a null value, as does a
// dump without the named panel.
nlohmann::json PanelJson(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    const auto dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_discarded())
        for (const auto& p : dump.value("panels", nlohmann::json::array()))
            if (p.value("name", "") == name) return p;
    return {};
}

// Matches a whole label in whichever panel holds it, so a message box is found without knowing its
// panel's name.
bool Shows(const std::string& path, const std::string& text) {
    for (const DumpedPanel& p : ReadUiDump(path))
        for (const std::string& l : p.Labels)
            if (l == text) return true;
    return false;
}

TEST(SettingsScenario, VolumesAndANameReachTheStoreTheProfileAndTheBackend) {
    testsupport::TempDir dir;
    {
        // Seeds the name before the game starts. Created proves that the folder held no store yet,
        // and the store is closed before the other process opens the same file.
        eng::PrefsStore store;
        ASSERT_EQ(store.Open(dir / eng::DataFolder::kPrefsFileName), eng::PrefsOpenResult::Created);
        store.SetString("PlayerName", "Ab#1234");
        store.Close();
    }
    const std::vector<int> frames = {356, 385, 455, 515, 605, 635};
    std::vector<std::string> args = {"--headless", "--seed",  "7", "--clock", "2025-03-07T10:00:00", "--frames", "700",
                                     "--input",    std::string(KORVANE_SOURCE_DIR) + "/tests/scripts/settings.txt",
                                     "--data-dir", dir.Path().string(), "--log", "-"};
    auto dumpAt = [&](int frame) { return (dir / (std::to_string(frame) + ".json")).string(); };
    for (int f : frames) args.insert(args.end(), {"--dump-ui", std::to_string(f) + ":" + dumpAt(f)});
    const ProcessOutcome run = RunKorvane(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // "--log -" puts the log into the captured output, which is what makes this search possible.
    EXPECT_EQ(run.out.find("no visible button reads"), std::string::npos);

    const nlohmann::json setting = PanelJson(dumpAt(356), "Setting");
    ASSERT_EQ(setting["sliders"].size(), 2u) << setting.dump(2);
    // The first slider is compared with a tolerance, the second exactly, at zero. The same two
    // values are expected below as SFX_Volume and Music_Volume.
    EXPECT_NEAR(setting["sliders"][0]["value"].get<double>(), 0.25, 0.01);
    EXPECT_EQ(setting["sliders"][1]["value"].get<double>(), 0.0);
    ASSERT_EQ(setting["inputs"].size(), 1u);
    EXPECT_EQ(setting["inputs"][0]["text"], "Ab") << "the name up to the backend's discriminator";

    EXPECT_TRUE(Shows(dumpAt(385), "Player name must be more than 4 characters"));
    EXPECT_TRUE(Shows(dumpAt(455), "Player name updated successfully"));
    EXPECT_TRUE(Shows(dumpAt(515), "Player name must be less than 14 characters"));
    // "Abcde", with 5 characters, passed the length check at frame 455. The name refused at 515
    // must not have replaced it.
    EXPECT_EQ(PanelJson(dumpAt(605), "Setting")["inputs"][0]["text"], "Abcde") << "reopened";
    EXPECT_TRUE(Shows(dumpAt(635), "Player name must not contain \"#\" or control characters"));

    eng::PrefsStore store;
    ASSERT_EQ(store.Open(dir / eng::DataFolder::kPrefsFileName), eng::PrefsOpenResult::Loaded);
    // The fallback of -1 lies outside both expected values, so a key that was never saved can't
    // pass for a volume of 0.
    EXPECT_NEAR(store.GetFloat("SFX_Volume", -1.f), 0.25f, 0.01f);
    EXPECT_EQ(store.GetFloat("Music_Volume", -1.f), 0.f);
    EXPECT_EQ(store.GetString("PlayerName"), "Abcde");
    store.Close();

    const std::string name =
        testsupport::Sql(dir / "online.db", "SELECT name FROM accounts WHERE rival = 0");
    // Only the start is compared: the backend's name carries a discriminator after "#", while the
    // store holds plain "Abcde".
    EXPECT_TRUE(name.starts_with("Abcde#")) << name;
}

}  // namespace
}  // namespace Korvane::Testing
