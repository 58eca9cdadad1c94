/*
 * Each test turns a list of arguments into the argc and argv that Parse expects and looks at the
 * ParseResult that comes back. Good command lines go through a table pairing arguments with a
 * check on the parsed Options. Bad ones go through a table pairing arguments with the exact error
 * text, so rewording a message means changing its rows here. The tests share no state, and Parse
 * is called afresh for each row. A last test looks for the option names in the help text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/CommandLine.h"

using eng::DateTime;
using Korvane::App::FrameFile;
using Korvane::App::Options;
using Korvane::App::Parse;
using Korvane::App::ParseResult;

namespace {

// Puts a program name in front, as main would receive it: {"--frames", "5"} reaches Parse with
// argc 3. The pointers in argv borrow from the strings in args, which live until the call has
// returned. The array has no null pointer after its last entry, so argc is its only bound.
ParseResult ParseArgs(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"korvane"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return Parse(int(argv.size()), argv.data());
}

// Builds the label that tells which row failed, such as "--frames 5". The space goes in once out
// holds something, so there is none at the front.
std::string Joined(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) out += (out.empty() ? "" : " ") + a;
    return out;
}

TEST(CommandLineTest, NoArgumentsOpensTheWindowWithDefaults) {
    const ParseResult r = ParseArgs({});
    // Stops here when parsing failed, since the checks on the options below would only add noise
    // to the error.
    ASSERT_TRUE(r.Ok()) << r.error;
    const Options& o = r.options;
    EXPECT_FALSE(o.headless);
    // An empty optional means the option was not given, which differs from a given value such as a
    // seed of 0.
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.clock.has_value());
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.dumpUi.empty());
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.assetDir, KORVANE_DEFAULT_ASSET_DIR);
}

TEST(CommandLineTest, GoodCommandLines) {
    // Each check looks only at the fields its row is about. Both ways of giving a value are
    // covered, as a separate argument and after an equals sign.
    const struct {
        std::vector<std::string> args;
        std::function<void(const Options&)> check;
    } cases[] = {
        {{"--headless", "--frames", "600", "--seed", "42"},
         [](const Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 600);
             EXPECT_EQ(o.seed, 42u);
         }},
        {{"--frames=5", "--seed=0"},
         [](const Options& o) {
             EXPECT_EQ(o.frames, 5);
             // Zero is a real seed. An optional without a value never equals 0u, so this fails if
             // the parser takes 0 for "not given".
             EXPECT_EQ(o.seed, 0u);
         }},
        {{"--frames", "9223372036854775807", "--seed", "18446744073709551615"},
         [](const Options& o) {
             // The largest values the two options accept. The table of bad command lines tries the
             // next number up for each, 9223372036854775808 and 18446744073709551616, so both
             // sides of the limit are held.
             EXPECT_EQ(o.frames, INT64_MAX);
             EXPECT_EQ(o.seed, UINT64_MAX);
         }},
        {{"--clock", "2025-03-07T10:00:00"},
         [](const Options& o) {
             EXPECT_EQ(o.clock, DateTime::Make(2025, 3, 7, 10));
             // A time written without a zone counts as offset 0.
             EXPECT_EQ(o.clockUtcOffsetMinutes, 0);
         }},
        {{"--clock=2025-03-07T23:59:59+02:00"},
         [](const Options& o) {
             // The clock keeps the time as written and the offset goes to its own field:
             // 23:59:59+02:00 stays 23:59:59 and is not turned into 21:59:59.
             EXPECT_EQ(o.clock, DateTime::Make(2025, 3, 7, 23, 59, 59));
             // The offset is in minutes, 2 * 60 = 120. The sign covers hours and minutes together,
             // so -05:30 in the next row is -(5 * 60 + 30) = -330.
             EXPECT_EQ(o.clockUtcOffsetMinutes, 120);
         }},
        {{"--clock", "2025-03-07T10:00-05:30"}, [](const Options& o) { EXPECT_EQ(o.clockUtcOffsetMinutes, -330); }},
        {{"--log", "-"}, [](const Options& o) { EXPECT_EQ(o.logFile, "-"); }},
        {{"--dump-ui", "10:a.json", "--screenshot", "1:shots/c:1.png", "--dump-ui=20:b.json"},
         [](const Options& o) {
             // A repeated --dump-ui adds to the list in the order given. A repeated --frames
             // behaves differently: the row with 5 and then 7 expects the last one to win.
             EXPECT_EQ(o.dumpUi, (std::vector<FrameFile>{{10, "a.json"}, {20, "b.json"}}));
             // Only the first colon parts the frame from the file, so "1:shots/c:1.png" is frame 1
             // and a file name that has a colon of its own.
             EXPECT_EQ(o.screenshot, (std::vector<FrameFile>{{1, "shots/c:1.png"}}));
         }},
        {{"--data-dir", "/tmp/k", "--input", "in.txt", "--autopilot", "--asset-dir", "assets", "--log", "run.log"},
         [](const Options& o) {
             EXPECT_EQ(o.dataDir, "/tmp/k");
             EXPECT_EQ(o.inputFile, "in.txt");
             EXPECT_TRUE(o.autopilot);
             EXPECT_EQ(o.assetDir, "assets");
             EXPECT_EQ(o.logFile, "run.log");
         }},
        {{"--frames", "5", "--frames", "7"}, [](const Options& o) { EXPECT_EQ(o.frames, 7); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"-h", "--headless"}, [](const Options& o) { EXPECT_TRUE(o.help && o.headless); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const ParseResult r = ParseArgs(c.args);
        // Leaves the whole test, not just this row, so the rows after a failed parse are not
        // tried.
        ASSERT_TRUE(r.Ok()) << r.error;
        c.check(r.options);
    }
}

TEST(CommandLineTest, BadCommandLinesGiveOneLineErrors) {
    // The rows fix what counts as a value. An argument starting with two dashes is read as the
    // next option, so "--frames --headless" lacks a value, while "-3" is taken as the value and
    // refused as a number. "--frames=" does have a value, an empty one, and gets the message that
    // quotes ''.
    const struct {
        std::vector<std::string> args;
        // The whole message, with the refused value quoted in it. Control characters must not
        // reach the terminal: the escape byte in "1\x1b[2J" comes back as a question mark, giving
        // '1?[2J'.
        std::string error;
    } cases[] = {
        {{"--frmes", "5"}, "korvane: unknown option '--frmes' (try --help)"},
        {{"-x"}, "korvane: unknown option '-x' (try --help)"},
        {{"save.db"}, "korvane: unexpected argument 'save.db' (try --help)"},
        {{"-"}, "korvane: unexpected argument '-' (try --help)"},
        {{"--frames", "abc"}, "korvane: --frames needs a positive whole number, got 'abc'"},
        {{"--frames", "0"}, "korvane: --frames needs a positive whole number, got '0'"},
        {{"--frames", "-3"}, "korvane: --frames needs a positive whole number, got '-3'"},
        {{"--frames", "1.5"}, "korvane: --frames needs a positive whole number, got '1.5'"},
        {{"--frames", "+5"}, "korvane: --frames needs a positive whole number, got '+5'"},
        {{"--frames", "9223372036854775808"},
         "korvane: --frames needs a positive whole number, got '9223372036854775808'"},
        {{"--frames="}, "korvane: --frames needs a positive whole number, got ''"},
        {{"--frames"}, "korvane: --frames needs a value (try --help)"},
        {{"--frames", "--headless"}, "korvane: --frames needs a value (try --help)"},
        {{"--seed", "-1"}, "korvane: --seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"},
         "korvane: --seed needs a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {{"--clock", "tomorrow"},
         "korvane: --clock needs a date and time like 2025-03-07T10:00:00 (Z or +02:00 may follow), got 'tomorrow'"},
        {{"--clock", "2025-02-29T10:00:00"},
         "korvane: --clock needs a date and time like 2025-03-07T10:00:00 (Z or +02:00 may follow), got "
         "'2025-02-29T10:00:00'"},
        {{"--dump-ui", "10"},
         "korvane: --dump-ui needs FRAME:FILE with a positive frame number and a file name, got '10'"},
        {{"--dump-ui", "0:a.json"},
         "korvane: --dump-ui needs FRAME:FILE with a positive frame number and a file name, got '0:a.json'"},
        {{"--dump-ui", "x:a.json"},
         "korvane: --dump-ui needs FRAME:FILE with a positive frame number and a file name, got 'x:a.json'"},
        {{"--screenshot", "5:"},
         "korvane: --screenshot needs FRAME:FILE with a positive frame number and a file name, got '5:'"},
        {{"--screenshot", ":a.png"},
         "korvane: --screenshot needs FRAME:FILE with a positive frame number and a file name, got ':a.png'"},
        {{"--headless=yes"}, "korvane: --headless takes no value"},
        {{"--data-dir="}, "korvane: --data-dir needs a folder, got ''"},
        {{"--asset-dir", ""}, "korvane: --asset-dir needs a folder, got ''"},
        {{"--log="}, "korvane: --log needs a file name, got ''"},
        {{"--input", ""}, "korvane: --input needs a file name, got ''"},
        {{"--frames", "1\x1b[2J"}, "korvane: --frames needs a positive whole number, got '1?[2J'"},
        // The first problem is the one reported, even after a good option.
        {{"--headless", "--frames", "x", "--bogus"}, "korvane: --frames needs a positive whole number, got 'x'"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseArgs(c.args);
        // Does not stop the loop, so one run shows every row whose message differs.
        EXPECT_EQ(r.error, c.error) << Joined(c.args);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, HelpNamesEveryOption) {
    const std::string help = Korvane::App::HelpText();
    // This list is kept by hand: a new option is only checked here once its name is added. The
    // short form -h is not looked for.
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--clock", "--input", "--autopilot",
                             "--log", "--dump-ui", "--screenshot", "--asset-dir", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
