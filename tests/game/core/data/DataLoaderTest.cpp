/*
 * Feeds JSON text to the loader and checks both what comes out and what the error line says. Good
 * text goes through Parse into a tree that ReadRows turns into rows, while bad text goes through
 * ErrorOf, which runs the same two steps and hands back the message of the DataError. Syntax and
 * depth problems therefore surface from the parse, and missing, misspelled or mistyped fields from
 * the reader, with one helper covering both. The last test reads real files instead, through a
 * directory setting that outlives the test and has to be put back.
 */
#include "game/core/data/DataLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/core/data/MissionType.h"
#include "support/TempDir.h"

namespace Korvane {
namespace {

// What a loader of a small table reads: an array of rows with a name, a count and a kind.
struct Row {
    std::string Name;
    std::int32_t Count = 0;
    float Rate = 0.f;
    MissionType Type = MissionType::CollectGold;
    bool Hidden = false;
};

// Name, Count and Type are read through the node itself and must be present, while Rate and Hidden
// go through calls that carry a default. A broken field throws DataError out of the loop, so a
// caller gets the whole table or nothing.
std::vector<Row> ReadRows(const DataNode& root) {
    std::vector<Row> rows;
    for (const DataNode& node : root["Rows"].Elements()) {
        // This check comes before the fields are read, so a misspelled optional field is reported
        // instead of silently becoming its default: "Rtae" would otherwise leave Rate at 1.5. It
        // also decides which error wins, since a row with one unknown field and no Name must
        // complain about the unknown field.
        node.AllowOnly({"Name", "Count", "Rate", "Type", "Hidden"});
        Row row;
        row.Name = node["Name"].String();
        row.Count = node["Count"].Int();
        row.Rate = node.Float("Rate", 1.5f);
        row.Type = node["Type"].Enum<MissionType>();
        row.Hidden = node.Bool("Hidden", false);
        rows.push_back(row);
    }
    return rows;
}

// Parsing and reading share the try block, so either stage can supply the message. Another
// exception type is not caught and fails the test that called this.
std::string ErrorOf(const std::string& text) {
    try {
        ReadRows(DataLoader::Parse(text, "data/rows.json"));
    } catch (const DataError& e) {
        return e.what();
    }
    // This text does not begin with the file name, so input that loads by mistake fails the prefix
    // comparisons below instead of passing unnoticed.
    return "(no error)";
}

TEST(DataLoader, ReadsValuesAndDefaults) {
    // The first row sets every field, with an integer given for the float Rate. The second covers
    // the lenient side: 20.0 for an integer, null for Rate and no Hidden at all.
    auto rows = ReadRows(DataLoader::Parse(R"({"Rows": [
        {"Name": "a", "Count": 3, "Rate": 2, "Type": "WinGame", "Hidden": true},
        {"Name": "b", "Count": 20.0, "Rate": null, "Type": "PlayGame"}]})",
                                           "rows.json"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Count, 3);
    EXPECT_FLOAT_EQ(rows[0].Rate, 2.f);
    EXPECT_EQ(rows[0].Type, MissionType::WinGame);
    EXPECT_TRUE(rows[0].Hidden);
    EXPECT_EQ(rows[1].Count, 20) << "a whole float is an integer";
    EXPECT_FLOAT_EQ(rows[1].Rate, 1.5f) << "null takes the default";
    EXPECT_FALSE(rows[1].Hidden);
}

// Each broken file gives one line: the file, the place, the problem.
TEST(DataLoader, ReportsTheFileThePlaceAndTheProblem) {
    // A valid set of required fields without braces, so that a case can append one faulty part and
    // have nothing else wrong with it.
    const std::string good = R"("Name": "a", "Count": 1, "Type": "WinGame")";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\"Rows\": [\n{" + good + ",}]}",
         "data/rows.json: not JSON: parse error at line 2, column"},
        {"[1, 2]", "data/rows.json: expected an object at the top of the file, found an array"},
        {"{}", "data/rows.json: missing field 'Rows'"},
        {R"({"Rows": {}})", "data/rows.json: Rows: expected an array, found an object"},
        {"{\"Rows\": [{" + good + "}, {\"Name\": \"b\", \"Count\": \"2\", \"Type\": \"WinGame\"}]}",
         "data/rows.json: Rows[1].Count: expected an integer, found a string"},
        {R"({"Rows": [{"Name": "a", "Count": 2.5, "Type": "WinGame"}]})",
         "data/rows.json: Rows[0].Count: expected an integer, found 2.5"},
        {R"({"Rows": [{"Name": "a", "Count": 3000000000, "Type": "WinGame"}]})",
         "data/rows.json: Rows[0].Count: 3000000000 does not fit in a 32-bit integer"},
        {R"({"Rows": [{"Name": "a", "Count": 1, "Type": "KillBoss"}]})",
         "data/rows.json: Rows[0].Type: unknown name 'KillBoss' (expected one of: CollectGold, DestroyEnemy, "
         "DestroyAsteroid, DestroyBoss, WatchAd, WinGame, PlayGame, DestroyCruiserShip)"},
        {R"({"Rows": [{"Name": "a", "Count": 1, "Type": "wingame"}]})",
         "data/rows.json: Rows[0].Type: unknown name 'wingame'"},
        {R"({"Rows": [{"Name": "a", "Count": 1, "Type": 5}]})",
         "data/rows.json: Rows[0].Type: expected a name, found 5"},
        {R"({"Rows": [{"Name": "a", "Type": "WinGame"}]})", "data/rows.json: Rows[0]: missing field 'Count'"},
        {"{\"Rows\": [{" + good + ", \"Rtae\": 2}]}", "data/rows.json: Rows[0]: unknown field 'Rtae'"},
        {"{\"Rows\": [{" + good + ", \"Hidden\": 1}]}",
         "data/rows.json: Rows[0].Hidden: expected true or false, found 1"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        // Only the start of the message is compared, because some cases stop early: the parser's
        // column and wording, or the list of accepted names, may follow. rfind with position 0 can
        // match only at the beginning, so 0 means the prefix is there.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << "for " << c.text << "\n got: " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// Readers walk the tree recursively: a file nested deeper than they may go is refused
// before any of them sees it, whatever the depth.
TEST(DataLoader, RefusesAFileNestedTooDeepInOneLine) {
    // Three shapes are tried: balanced arrays, objects that never close, and arrays that never
    // close. The object text also has a comma straight after an opening brace, yet the depth
    // message is still expected, so depth has to be judged before grammar.
    const std::string deepArrays = "{\"Rows\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    std::string deepObjects = "{\"Rows\": []";
    for (int i = 0; i < 100'000; ++i) deepObjects += ", \"a\": {";
    const std::string unclosed = "{\"Rows\":\n  " + std::string(5'000'000, '[');
    for (const std::string& text : {deepArrays, deepObjects, unclosed}) {
        const std::string message = ErrorOf(text);
        EXPECT_EQ(message.rfind("data/rows.json: nested deeper than 64 arrays and objects at line ", 0), 0u) << message;
        // The message must not grow with the input, which reaches five million brackets here.
        EXPECT_LT(message.size(), 120u);
    }
    EXPECT_NE(ErrorOf(unclosed).find("line 2, column 66"), std::string::npos) << ErrorOf(unclosed);

    // 64 levels are allowed, and brackets inside strings do not count.
    const std::string nested = "{\"Rows\": [{\"Name\": \"" + std::string(200, '[') + "\", \"Count\": 1, \"Type\": \"WinGame\"}], \"x\": " +
                               std::string(63, '[') + std::string(63, ']') + "}";
    // One object plus 63 arrays makes exactly 64 levels. The size is 1 because the outermost array
    // holds just the next array. The 200 brackets in Name would break the limit if strings were
    // counted.
    EXPECT_EQ(DataLoader::Parse(nested, "rows.json")["x"].Size(), 1u);
}

// What a broken file quotes back stays a short, clean line: a huge unknown name, an
// unterminated string of megabytes, control bytes.
TEST(DataLoader, ShortensAndCleansWhatAnErrorQuotes) {
    const std::string huge(10'000'000, 'K');
    struct Case {
        std::string text;
        std::string start;
    } cases[] = {
        {R"({"Rows": [{"Name": "a", "Count": 1, "Type": ")" + huge + "\"}]}", "data/rows.json: Rows[0].Type: unknown name 'KKK"},
        {"{\"Rows\": [{\"" + huge + "\": 1}]}", "data/rows.json: Rows[0]: unknown field 'KKK"},
        {"{\"Rows\": [\"" + huge, "data/rows.json: not JSON: parse error at line 1"},
        {"{\"Rows\": [{\"Name\": \"a\", \"Count\": 1, \"Type\": \"Win\\u001b[2J\\u0007\"}]}",
         "data/rows.json: Rows[0].Type: unknown name 'Win?[2J?'"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_EQ(message.rfind(c.start, 0), 0u) << message.substr(0, 200);
        EXPECT_LT(message.size(), 400u) << message.substr(0, 200);
        // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
        // comparison with 0x20 although they are not control bytes.
        for (char ch : message) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) << message.substr(0, 200);
    }
}

TEST(DataLoader, ReportsAMissingFileByItsPath) {
    testsupport::TempDir dir;
    // The directory is shared by later loads in the process, which is why the end of the test sets
    // the default again.
    DataLoader::SetDirectory(dir.Path());
    try {
        DataLoader::Load("nothing.json");
        FAIL() << "a missing file loads";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), (dir.Path() / "nothing.json").string() + ": missing (no such file)");
    }
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load opens the file. An empty array is a valid table with no rows.
    std::ofstream(dir.Path() / "rows.json") << R"({"Rows": []})";
    EXPECT_TRUE(ReadRows(DataLoader::Load("rows.json")).empty());
    DataLoader::SetDirectory(KORVANE_DEFAULT_ASSET_DIR);
}

}  // namespace
}  // namespace Korvane
