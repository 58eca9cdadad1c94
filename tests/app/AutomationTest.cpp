// Replay scripts, UI dumps and the automation hooks on a small UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/time/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "support/TempDir.h"

namespace Korvane::App {
namespace {

using Kind = ReplayCommand::Kind;

// The script is out of order: the tap at frame 30 stands before frame 10 and must end up fourth.
// It also covers an upper-case command, a Windows line end, escaped quotes, a # inside quotes that
// is text and not a comment, and a last line without a newline.
TEST(ReplayScript, ReadsEveryCommandInFrameOrder) {
    const char* text =
        "# a comment, then a blank line\n"
        "\n"
        "30 tap \"Battle\"   # trailing comment\n"
        "10 down 540 960\n"
        "12 MOVE 540.5 800 2\n"
        "12 up 540 800\r\n"
        "40 back\n"
        "50 text \"Pilot \\\"Ace\\\" #1\"\n"
        "60 tap \"Buy <color=yellow>Gold</color>\"";
    ReplayScript s;
    std::string error;
    ASSERT_TRUE(ParseReplayScript(text, "run.txt", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 7u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, Kind::Down);
    EXPECT_EQ(c[0].frame, 10);
    EXPECT_EQ(c[0].position, eng::Vec2(540, 960));
    // Line numbers count comments and blank lines: the first command by frame stands on the fourth
    // line of the text.
    EXPECT_EQ(c[0].line, 4);
    EXPECT_EQ(c[1].kind, Kind::Move);
    EXPECT_EQ(c[1].position, eng::Vec2(540.5f, 800));
    EXPECT_EQ(c[1].finger, 2);
    EXPECT_EQ(c[2].kind, Kind::Up);  // same frame: file order kept
    EXPECT_EQ(c[3].kind, Kind::Tap);
    EXPECT_EQ(c[3].text, "Battle");
    EXPECT_EQ(c[4].kind, Kind::Back);
    EXPECT_EQ(c[5].text, "Pilot \"Ace\" #1");
    EXPECT_EQ(c[6].text, "Buy <color=yellow>Gold</color>");
    // s still holds seven commands here, so this also checks that parsing replaces the old
    // contents.
    ASSERT_TRUE(ParseReplayScript("", "empty.txt", s, error));
    EXPECT_TRUE(s.commands.empty());
}

TEST(ReplayScript, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each says is a fragment of the expected message, not the whole. nan has its own row because
    // ordinary float parsing accepts it, so the parser must refuse it separately.
    const Case cases[] = {
        {"abc down 1 2", "the frame must be a whole number from 1 up, not 'abc'"},
        {"0 back", "from 1 up"},
        {"-5 back", "from 1 up"},
        {"7", "needs a command"},
        {"7 dwn 1 2", "unknown command 'dwn'"},
        {"7 down 1", "expected '<frame> down <x> <y> [finger]'"},
        {"7 down x 2", "not a position"},
        {"7 move 1 2 3 4", "expected '<frame> move"},
        {"7 up 1 2 finger", "the finger must be a number from 0 to 31"},
        {"7 up 1 2 99", "from 0 to 31"},
        {"7 back now", "expected '<frame> back'"},
        {"7 tap Battle", "expected '<frame> tap \"<label text>\"'"},
        {"7 tap \"\"", "needs the text"},
        {"7 text \"open", "no closing quote"},
        {"7 down nan 2", "not a position"},
    };
    for (const Case& c : cases) {
        ReplayScript s;
        std::string error;
        const std::string text = std::string("1 back\n# fine so far\n") + c.line + "\n";
        EXPECT_FALSE(ParseReplayScript(text, "bad.txt", s, error)) << c.line;
        EXPECT_EQ(error.rfind("korvane: bad.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    ReplayScript s;
    std::string error;
    EXPECT_FALSE(LoadReplayScript("/nonexistent/replay.txt", s, error));
    EXPECT_NE(error.find("/nonexistent/replay.txt"), std::string::npos);
}

// Members are built in the order they are declared, so canvas has to stand before menu, and menu
// before the controls placed on it.
struct MenuFixture : ::testing::Test {
    eng::Engine engine;
    eng::GameObject* canvas = eng::MakeCanvas("UI");
    eng::GameObject* menu = eng::MakePanelRoot(canvas, "MainMenu", false);
    eng::Button* battle = eng::MakeButton(menu, "Battle", "Battle", eng::Color::FromRGB(0x27B35A));
    eng::Button* shop = eng::MakeButton(menu, "Shop", "<b>Shop</b>");
    eng::Label* gold = eng::MakeLabel(menu, "Gold", "Gold <color=yellow>1,500</color>");
    int battles = 0;

    // Three things here must stay out of a dump: the label with alpha 0, the inactive Shop panel
    // and the Setting panel faded through its group. The shop button is merely disabled, so it is
    // still listed but a replay cannot tap it.
    MenuFixture() {
        eng::Rt(shop)->SetAnchoredPosition({0, -300});
        eng::Rt(gold)->Place({0.5f, 1.f}, {0, -100}, {600, 80}, {0.5f, 1.f});
        shop->SetInteractable(false);
        eng::MakeLabel(menu, "Faded", "invisible")->SetAlpha(0.f);
        eng::GameObject* closed = eng::MakePanelRoot(canvas, "Shop");
        closed->SetActive(false);
        eng::GameObject* fading = eng::MakePanelRoot(canvas, "Setting");
        eng::MakeLabel(fading, "Title", "Settings");
        fading->GetComponent<eng::CanvasGroup>()->SetAlpha(0.f);
        fading->GetComponent<eng::CanvasGroup>()->SetInteractable(false);
        battle->OnClick().AddListener([this] { ++battles; });
    }
};

TEST_F(MenuFixture, DumpListsInputFieldsWithTheirTextAndSlidersWithTheirValue) {
    eng::Slider* volume = eng::MakeSlider(menu, "Volume", {600.f, 40.f});
    eng::Rt(volume)->SetAnchoredPosition({0, 400});
    volume->SetValue(0.25f);
    eng::InputField* name = eng::MakeInputField(menu, "Name", "Your name", {640.f, 110.f});
    eng::Rt(name)->SetAnchoredPosition({0, 250});
    name->SetText("Ace <b>\"7\"</b>");
    engine.Step();
    const nlohmann::json m = DumpUi()["panels"][0];
    ASSERT_EQ(m["sliders"].size(), 1u) << m.dump(2);
    EXPECT_FLOAT_EQ(m["sliders"][0]["value"].get<float>(), 0.25f);
    EXPECT_EQ(m["sliders"][0]["min"], 0.0);
    EXPECT_EQ(m["sliders"][0]["max"], 1.0);
    EXPECT_EQ(m["sliders"][0]["interactable"], true);
    // Positions are offsets from the centre with y up, while rects give the top-left corner with y
    // down. On the 1080 x 1920 screen x is 540 - 300 = 240 and y is 960 - 400 - 20 = 540.
    EXPECT_EQ(m["sliders"][0]["rect"], nlohmann::json({{"x", 240.0}, {"y", 540.0}, {"w", 600.0}, {"h", 40.0}}));
    ASSERT_EQ(m["inputs"].size(), 1u);
    EXPECT_EQ(m["inputs"][0]["text"], "Ace <b>\"7\"</b>") << "the text as typed, not as markup";
    EXPECT_EQ(m["inputs"][0]["focused"], false);
    EXPECT_EQ(m["buttons"].size(), 2u) << "fields and sliders are not buttons";
}

TEST_F(MenuFixture, DumpListsVisiblePanelsWithTheirLabelsAndButtons) {
    eng::GameObject* popup = eng::MakePanelRoot(menu, "PopUP");
    eng::MakeLabel(popup, "Message", "Are you <b>sure</b>?");
    engine.Step();
    const nlohmann::json dump = DumpUi();
    EXPECT_EQ(dump["frame"], 1);
    // The menu and the popup inside it count as two panels; the closed and the faded one are left
    // out.
    ASSERT_EQ(dump["panels"].size(), 2u) << dump.dump(2);
    const auto& m = dump["panels"][0];
    EXPECT_EQ(m["name"], "MainMenu");
    // Labels come with markup removed and include the captions of buttons, that of the disabled
    // one too.
    EXPECT_EQ(m["labels"], nlohmann::json({"Battle", "Shop", "Gold 1,500"}));
    ASSERT_EQ(m["buttons"].size(), 2u);
    EXPECT_EQ(m["buttons"][0]["label"], "Battle");
    EXPECT_EQ(m["buttons"][0]["interactable"], true);
    // A 380 x 120 button at the centre: 540 - 190 = 350 and 960 - 60 = 900.
    EXPECT_EQ(m["buttons"][0]["rect"], nlohmann::json({{"x", 350.0}, {"y", 900.0}, {"w", 380.0}, {"h", 120.0}}));
    EXPECT_EQ(m["buttons"][1]["label"], "Shop");
    EXPECT_EQ(m["buttons"][1]["interactable"], false);
    // A nested panel lists its own labels.
    EXPECT_EQ(dump["panels"][1]["name"], "PopUP");
    EXPECT_EQ(dump["panels"][1]["labels"], nlohmann::json({"Are you sure?"}));

    testsupport::TempDir dir;
    std::string error;
    const std::string path = (dir.Path() / "ui.json").string();
    ASSERT_TRUE(WriteUiDump(path, error)) << error;
    std::ifstream in(path);
    EXPECT_EQ(nlohmann::json::parse(in)["panels"].size(), 2u);
    // The writer does not create the missing folder; it fails and names the path.
    EXPECT_FALSE(WriteUiDump((dir.Path() / "missing" / "ui.json").string(), error));
    EXPECT_NE(error.find("ui.json"), std::string::npos);
}

TEST_F(MenuFixture, ReplayTapsButtonsByTheirLabelTypesAndPressesBack) {
    eng::InputField* name = eng::MakeInputField(menu, "Name", "Your name");
    eng::Rt(name)->SetAnchoredPosition({0, 300});
    ReplayScript script;
    std::string error;
    // The taps cover a button that works, one that is disabled and a caption on a faded panel. The
    // press at y 660 hits the name field, whose centre is 960 - 300 = 660, and has to focus it
    // before the text at frame 11 arrives.
    ASSERT_TRUE(ParseReplayScript("2 tap \"Battle\"\n"
                                  "5 tap \"Shop\"\n"            // not interactable
                                  "6 tap \"Settings\"\n"        // on a faded, closed panel
                                  "8 down 540 660\n9 up 540 660\n"  // the name field (top-left origin)
                                  "11 text \"Ace\"\n"
                                  "12 back\n",
                                  "menu.txt", script, error))
        << error;
    eng::LogCapture log;
    Automation automation;
    automation.SetReplay(script);
    automation.Install(engine);
    EXPECT_EQ(automation.LastFrame(), 12);
    bool back = false;
    // The loop runs to frame 12, the script's last. The key is polled after each step and latched,
    // so a press seen in one frame alone still counts.
    for (int frame = 1; frame <= 12; ++frame) {
        engine.Step();
        back = back || eng::Input::GetKeyDown(eng::Key::Escape);
    }
    EXPECT_EQ(battles, 1);
    EXPECT_EQ(name->Text(), "Ace");
    EXPECT_TRUE(back);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "menu.txt:2: no visible button reads \"Shop\""));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "menu.txt:3: no visible button reads \"Settings\""));
    EXPECT_FALSE(FindButton("Battle") == std::nullopt);
}

TEST_F(MenuFixture, DumpAndScreenshotRequestsRunAtTheirFrame) {
    testsupport::TempDir dir;
    Options options;
    options.dumpUi = {{3, (dir.Path() / "a.json").string()}};
    options.screenshot = {{4, (dir.Path() / "a.png").string()}};
    Automation automation;
    std::string error;
    ASSERT_TRUE(automation.Configure(options, error)) << error;
    automation.Install(engine);
    eng::LogCapture log;
    // Two steps must leave no file; the third writes it, and the dump itself reports frame 3, so
    // the request is served within its own step.
    engine.StepFrames(2);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a.json"));
    engine.Step();
    std::ifstream in(dir.Path() / "a.json");
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 3);
    // Headless there is no picture: the failure is said in one line and the run goes on.
    engine.Step();
    ASSERT_EQ(automation.Failures().size(), 1u);
    EXPECT_NE(automation.Failures()[0].find("--screenshot at frame 4"), std::string::npos);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "--screenshot at frame 4"));

    // Clearing the options leaves the input file as the single request, so the refusal comes from
    // the script that does not exist, before a step is run.
    options = {};
    options.inputFile = (dir.Path() / "none.txt").string();
    Automation broken;
    EXPECT_FALSE(broken.Configure(options, error));
}

}  // namespace
}  // namespace Korvane::App
