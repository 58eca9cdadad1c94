// The korvane binary against hostile input: broken designer data, replay scripts and
// output files that cannot be used. Each is refused with one clean line and its exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/KorvaneProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Korvane::Testing::ProcessOutcome;
using Korvane::Testing::RunKorvane;

int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

bool Clean(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f); });
}

// A copy of the shipped designer data with one file replaced.
void CopyDataWith(const fs::path& to, const std::string& file, const std::string& text) {
    fs::copy(fs::path(KORVANE_SOURCE_DIR) / "data", to, fs::copy_options::recursive);
    std::ofstream(to / file, std::ios::binary | std::ios::trunc) << text;
}

TEST(HostileData, ABrokenDataFileStopsTheStartWithOneShortLine) {
    struct Case {
        std::string file, text, says;
    } cases[] = {
        {"abilities.json", "{\"Abilities\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
         "abilities.json: nested deeper than 64 arrays and objects at line 1, column 78"},
        {"items.json", R"({"ItemDatas": [{"ItemName": ")" + std::string(10'000'000, 'G') + "\\u001b[2J\"}]}",
         "items.json: ItemDatas[0].ItemName: unknown name 'GGG"},
        {"items.json", R"({"ItemDatas": [{"ItemName": "Gold"}, {"ItemName": "Gold"}]})",
         "items.json: ItemDatas[1].ItemName: Gold is already used by ItemDatas[0]"},
        {"spawn.json", R"({"Groups": [{"StartMinute": 0, "EndMinute": 1, "GroupMember": [{"Enemie": "Asteroid", "CanCreateMultiple": true, "HowManyToCreate": 2147483647}]}]})",
         "spawn.json: Groups[0].GroupMember[0].HowManyToCreate: must be within 0 to 20"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        CopyDataWith(dir / "data", c.file, c.text);
        const ProcessOutcome o = RunKorvane({"--headless", "--frames", "120", "--asset-dir", (dir / "data").string(), "--data-dir",
                                             (dir / "save").string()});
        EXPECT_EQ(o.exitCode, 1) << c.file;
        EXPECT_EQ(Lines(o.err), 1) << o.err.substr(0, 300);
        EXPECT_LT(o.err.size(), 600u) << o.err.substr(0, 300);
        EXPECT_TRUE(Clean(o.err)) << o.err.substr(0, 300);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err.substr(0, 300);
    }
}

}  // namespace
