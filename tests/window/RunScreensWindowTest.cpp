// A whole visit of the run's screens in the real window (under Xvfb): the main menu, the
// start message, a run with its timer from 10:00, the pause menu, a level-up choice, the
// summary of a run given up, and back to the main menu. Each moment is a screenshot that
// must show something and a UI dump that must show the right panels, the same as a
// headless run of the same replay at the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/data/ItemRequestData.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/player/Player.h"
#include "game/screens/inrun/PanelGamePlay.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/Display.h"
#include "support/GameHarness.h"
#include "support/KorvaneProcess.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

constexpr int kBattle = 200;
constexpr int kSteerFrom = 430;
constexpr int kPause = 900, kResume = 960;
constexpr int kProbeFrames = 6000;

struct Moment {
    std::string name;
    int64_t frame;
};

// The replay: the battle button, a finger (1) sweeping the ship along the bottom to catch
// pickups, one pause, and whatever the test adds.
std::string Script(const std::vector<std::string>& extra, int64_t steerUntil) {
    std::vector<std::pair<int64_t, std::string>> lines = {{kBattle - 20, "tap \"X\""},  // the calendar of the start-up
                                                          {kBattle, "tap \"BATTLE\""},
                                                          {kSteerFrom, "down 540 1780 1"},
                                                          {kPause, "tap \"II\""},
                                                          {kResume, "tap \"Resume\""}};
    int x = 540, step = 60;
    for (int64_t f = kSteerFrom + 10; f < steerUntil; f += 20) {
        x += step;
        if (x > 900 || x < 180) step = -step;
        lines.push_back({f, "move " + std::to_string(x) + " 1780 1"});
    }
    lines.push_back({steerUntil, "up " + std::to_string(x) + " 1780 1"});
    for (const std::string& e : extra) lines.push_back({std::stoll(e.substr(0, e.find(' '))), e.substr(e.find(' ') + 1)});
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [frame, command] : lines) text += std::to_string(frame) + " " + command + "\n";
    return text;
}

std::string WriteScript(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

std::vector<std::string> Common(const std::string& script, const std::string& data, int64_t frames) {
    return {"--seed", "7", "--clock", "2025-03-07T10:00:00", "--input", script, "--data-dir", data, "--frames",
            std::to_string(frames)};
}

bool Has(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

std::vector<std::string> Names(const std::vector<DumpedPanel>& panels) {
    std::vector<std::string> names;
    for (const DumpedPanel& p : panels) names.push_back(p.Name);
    return names;
}

using testsupport::SampledColours;

TEST(RunScreensWindow, EveryRunScreenShowsInTheWindowAsItDoesHeadless) {
    KORVANE_REQUIRE_DISPLAY();
    testsupport::TempDir dir;

    // Probe, headless: the first frame the in-run display shows (the run's first second)
    // and the frame of the first level-up (the game pauses for it).
    const std::string probeScript = WriteScript(dir, "probe.txt", Script({}, kProbeFrames));
    std::filesystem::create_directories(dir / "probe");
    std::vector<std::string> probeArgs = Common(probeScript, (dir / "probe").string(), kProbeFrames);
    probeArgs.insert(probeArgs.begin(), "--headless");
    probeArgs.insert(probeArgs.end(), {"--log", "-"});
    const int64_t firstStart = kBattle + 15 + 200, lastStart = kBattle + 15 + 240;
    for (int64_t f = firstStart; f <= lastStart; ++f)
        probeArgs.insert(probeArgs.end(), {"--dump-ui", std::to_string(f) + ":" + (dir / ("start" + std::to_string(f) + ".json")).string()});
    const ProcessOutcome probe = RunKorvane(probeArgs);
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    int64_t start = 0;
    for (int64_t f = firstStart; f <= lastStart && !start; ++f)
        if (FindPanel(ReadUiDump((dir / ("start" + std::to_string(f) + ".json")).string()), "GamePlay")) start = f;
    ASSERT_NE(start, 0) << "the run did not start between frames " << firstStart << " and " << lastStart;
    const auto levelUp = FirstLogFrame(probe.out, "Pause", kResume + 30);
    ASSERT_TRUE(levelUp.has_value()) << "no level-up within " << kProbeFrames << " frames";
    const int64_t L = *levelUp;
    ASSERT_FALSE(FirstLogFrame(probe.out, "Player Data Saved", kBattle).value_or(L + 1000) < L + 200)
        << "the ship was lost before the visit was over";

    // The visit: a card, a second pause, giving up, the summary's two halves, the menu.
    const int64_t giveUp = L + 130;
    const std::vector<std::string> visit = {
        std::to_string(L + 40) + " tap \"SELECT\"",       std::to_string(L + 100) + " tap \"II\"",
        std::to_string(giveUp) + " tap \"Give Up\"",     std::to_string(giveUp + 230) + " tap \"Continue\"",
        std::to_string(giveUp + 320) + " tap \"Main Menu\""};
    const std::vector<Moment> moments = {
        {"menu", 150},          {"message", kBattle + 60}, {"countdown", start - 30}, {"start", start},
        {"run", kPause - 10},   {"pause", kPause + 30},    {"levelup", L + 30},
        {"summary", giveUp + 60}, {"rewards", giveUp + 220}, {"abilities", giveUp + 300},
        {"back", giveUp + 410}};
    const int64_t frames = giveUp + 420;
    const std::string script = WriteScript(dir, "visit.txt", Script(visit, L + 90));

    std::map<std::string, std::vector<DumpedPanel>> window, headless;
    for (const bool inWindow : {false, true}) {
        const std::string tag = inWindow ? "window" : "headless";
        std::filesystem::create_directories(dir / tag);
        std::vector<std::string> args = Common(script, (dir / tag).string(), frames);
        if (!inWindow) args.insert(args.begin(), "--headless");
        for (const Moment& m : moments) {
            const std::string base = (dir / (tag + "-" + m.name)).string();
            args.insert(args.end(), {"--dump-ui", std::to_string(m.frame) + ":" + base + ".json"});
            if (inWindow) args.insert(args.end(), {"--screenshot", std::to_string(m.frame) + ":" + base + ".png"});
        }
        const ProcessOutcome outcome = RunKorvane(args);
        ASSERT_EQ(outcome.exitCode, 0) << tag << ": " << outcome.err;
        for (const Moment& m : moments)
            (inWindow ? window : headless)[m.name] = ReadUiDump((dir / (tag + "-" + m.name + ".json")).string());
    }

    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name + " at frame " + std::to_string(m.frame));
        EXPECT_GT(SampledColours((dir / ("window-" + m.name + ".png")).string()), 50u) << "the screenshot is blank";
        EXPECT_EQ(Names(window[m.name]), Names(headless[m.name]));
    }

    auto panel = [&](const std::string& moment, const std::string& name) { return FindPanel(window[moment], name); };
    const DumpedPanel* p = nullptr;
    ASSERT_NE(p = panel("menu", "MainMenu"), nullptr);
    EXPECT_TRUE(Has(p->Buttons, "BATTLE"));
    EXPECT_EQ(p->Labels.at(1), "25");  // the energy wallet of a first day
    ASSERT_NE(p = panel("message", "Message"), nullptr);
    EXPECT_TRUE(Has(p->Labels, "SURVIVE!"));
    ASSERT_NE(p = panel("countdown", "Message"), nullptr);
    EXPECT_TRUE(Has(p->Labels, "10:00"));  // the start message hands the run's ten minutes to the timer
    ASSERT_NE(p = panel("start", "GamePlay"), nullptr);
    EXPECT_TRUE(Has(p->Labels, "09:59"));
    ASSERT_NE(p = panel("run", "GamePlay"), nullptr);
    EXPECT_TRUE(std::any_of(p->Labels.begin(), p->Labels.end(),
                            [](const std::string& l) { return std::regex_match(l, std::regex(R"(09:[45]\d)")); }));
    ASSERT_NE(p = panel("pause", "Pause"), nullptr);
    for (const char* choice : {"Resume", "Restart", "Give Up"}) EXPECT_TRUE(Has(p->Buttons, choice)) << choice;
    ASSERT_NE(p = panel("levelup", "LevelUP"), nullptr);
    EXPECT_TRUE(Has(p->Labels, "LEVEL UP!"));
    EXPECT_EQ(std::count(p->Buttons.begin(), p->Buttons.end(), "SELECT"), 3);
    ASSERT_NE(p = panel("summary", "Summary"), nullptr);
    EXPECT_EQ(p->Labels.at(0), "GIVE UP");
    ASSERT_NE(p = panel("rewards", "Summary"), nullptr);
    EXPECT_TRUE(Has(p->Labels, "REWARDS"));
    EXPECT_TRUE(Has(p->Buttons, "Continue"));
    ASSERT_NE(p = panel("abilities", "Summary"), nullptr);
    EXPECT_TRUE(Has(p->Labels, "DAMAGE DEALT"));
    EXPECT_TRUE(Has(p->Buttons, "Main Menu"));
    EXPECT_EQ(panel("back", "Summary"), nullptr);
    EXPECT_NE(panel("back", "MainMenu"), nullptr);
}

// The run's display in the window: a coin collected at the ship sets off from the ship's
// place on the screen, not from a corner.
TEST(RunScreensWindow, ACollectedCoinsIconStartsAtTheShip) {
    KORVANE_REQUIRE_DISPLAY();
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SdlOptions sdl;
    sdl.audio = false;
    std::string error;
    auto platform = eng::CreateSdlPlatform(sdl, error);
    ASSERT_TRUE(platform) << error;
    GameHarnessOptions options;
    options.platform = platform.get();
    GameHarness game(options);
    ASSERT_TRUE(game.RunUntilMainMenu()) << game.LoadError();
    game.Broadcast(GameState::StartMessage);
    game.Broadcast(GameState::Start);
    game.StepFrames(90);  // the ship glides into play position

    auto* display = game.Find<UI::PanelGamePlay>();
    ASSERT_NE(display, nullptr);
    eng::GameObject* counter = display->_targetGoldImage->gameObject();
    const eng::Vec3 ship = Player::Instance()->transform().Position();
    ItemRequestData drop{ItemName::Gold, ship, 1.f};
    EventManager::OnItemRequestedEvent(drop);
    ASSERT_TRUE(game.StepUntil([&] { return !counter->Children().empty(); }, 10)) << "the coin was not collected";
    const eng::Vec3 onScreen = CameraManager::Instance()->Camera->WorldToScreenPoint(Player::Instance()->transform().Position());
    const eng::Vec3 icon = counter->Children().front()->transform().Position();
    EXPECT_NEAR(icon.x, onScreen.x, 60.f);
    EXPECT_NEAR(icon.y, onScreen.y, 60.f);
}

}  // namespace
}  // namespace Korvane::Testing
