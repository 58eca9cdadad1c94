// The panel base and the registry: fades in real time, the flags through every
// interleaving of Open and Close, open-by-name at the end of the frame, and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/state/PauseManager.h"
#include "game/core/ui/Panel.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/core/ui/UIManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "support/FakeServices.h"

using namespace Korvane;
using namespace Korvane::UI;

namespace {

// A screen that writes down its hooks.
class RecordingPanel : public Panel {
public:
    // Holds the names in the order of the calls, so a test can check order and number in one
    // comparison.
    std::vector<std::string> hooks;

protected:
    void WillOpen() override { hooks.push_back("WillOpen"); }
    void WillClose() override { hooks.push_back("WillClose"); }
    void Opened() override { hooks.push_back("Opened"); }
    void Closed() override { hooks.push_back("Closed"); }
};

struct PanelTest : ::testing::Test {
    void SetUp() override {
        analytics.Install();
        auto* services = eng::GameObject::Create("Services");
        firebase = services->AddComponent<FirebaseManager>();
        // The manager asks the fake for its dependencies here, and the answer on the next line
        // lets it finish within a few frames. It has to be ready before the tests, as they count
        // the events that the panels send.
        firebase->InitializeFirebaseSystem();
        analytics.AnswerDependencies(true);
        ASSERT_TRUE(engine.StepUntil([] { return FirebaseManager::IsInitialized(); }, 5));
        // Drops what the initialization itself may have sent, so the tests see events from panels
        // and from quitting.
        analytics.Events.clear();
        auto* managers = eng::GameObject::Create("Managers");
        managers->AddComponent<PauseManager>();
        ui = managers->AddComponent<UIManager>();
    }
    void TearDown() override {
        // The analytics session, the quit request and the time scale are global. Each is put back
        // so that no test inherits them from the one before.
        FirebaseManager::ResetSession();
        eng::Application::ResetQuit();
        eng::Time::SetTimeScale(1.f);
    }

    RecordingPanel* MakePanel(PanelName name, bool registered = true) {
        auto* screen = eng::GameObject::Create(std::string(ToString(name)));
        auto* root = eng::GameObject::Create("Root", screen);
        // Root inactive and alpha 0 is how a closed panel looks. IsOpen and IsClose are both still
        // false, so the first call of either Open or Close is accepted.
        root->SetActive(false);
        auto* p = screen->AddComponent<RecordingPanel>();
        p->PanelName = name;
        // The root has to be set before RootGroup() is used on the next line.
        p->SetRoot(root);
        p->RootGroup()->SetAlpha(0.f);
        // The place in this list counts: opening by name and the back key both take the first
        // panel that fits.
        if (registered) ui->PanelList.push_back(p);
        return p;
    }

    // Counts the events for one panel by name, so other panels opened in the same test do not
    // disturb the result.
    int PanelOpens(std::string_view name) const {
        int n = 0;
        for (auto& e : analytics.Events)
            if (e.Name == "panel_open" && e.ParameterName == "panel_name" && e.ParameterValue == name) ++n;
        return n;
    }

    // The back key goes down in the next frame, which runs.
    void PressBack() {
        eng::RawInput raw;
        raw.backPressed = true;
        eng::Input::Inject(raw);
        engine.Step();
    }

    // The pop-up boxes that are up, in the order they were made.
    static std::vector<PanelPopUP*> Boxes() { return PanelPopUP::All(); }

    // Has to be declared before engine, whose initializer calls into it.
    eng::Runtime runtime;
    eng::Engine& engine = runtime.StartEngine();
    Korvane::Testing::FakeAnalyticsSdk analytics;
    FirebaseManager* firebase = nullptr;
    UIManager* ui = nullptr;
};

using Hooks = std::vector<std::string>;
constexpr int kFadeFrames = 15;  // 0.25 s at 60 frames per second

TEST_F(PanelTest, OpenFadesInOverAQuarterSecondOfRealTimeEvenWhilePaused) {
    RecordingPanel* p = MakePanel(PanelName::Shop);
    eng::Time::SetTimeScale(0.f);
    p->Open();
    EXPECT_TRUE(p->Root()->ActiveSelf());
    EXPECT_EQ(p->hooks, (Hooks{"WillOpen"}));
    // The event is sent when the opening begins, not when the fade has ended.
    EXPECT_EQ(PanelOpens("Shop"), 1);
    // After 14 of the 15 frames the panel is nearly opaque but does not count as open.
    engine.StepFrames(kFadeFrames - 1);
    EXPECT_FALSE(p->IsOpen);
    EXPECT_GT(p->RootGroup()->Alpha(), 0.5f);
    engine.Step();
    EXPECT_TRUE(p->IsOpen);
    EXPECT_FALSE(p->IsClose);
    EXPECT_FLOAT_EQ(p->RootGroup()->Alpha(), 1.f);
    EXPECT_EQ(p->hooks, (Hooks{"WillOpen", "Opened"}));

    p->Open();  // refused while open: no hook, no analytics
    EXPECT_EQ(p->hooks.size(), 2u);
    EXPECT_EQ(PanelOpens("Shop"), 1);

    // The flags change with the call, before a frame of the fade has run. The root stays active
    // until the fade is over, so the player sees the panel go.
    p->Close();
    EXPECT_FALSE(p->IsOpen);
    EXPECT_TRUE(p->IsClose);
    engine.StepFrames(kFadeFrames);
    EXPECT_FALSE(p->Root()->ActiveSelf());
    EXPECT_FLOAT_EQ(p->RootGroup()->Alpha(), 0.f);
    EXPECT_EQ(p->hooks, (Hooks{"WillOpen", "Opened", "WillClose", "Closed"}));
    // The count of hooks below stays at four, so a refused Close starts no second fade.
    p->Close();  // refused while closed
    engine.StepFrames(kFadeFrames);
    EXPECT_EQ(p->hooks.size(), 4u);
}

// A second tap during the close fade (a level-up card, "Restart") must not act again;
// the next opening takes taps as before.
TEST_F(PanelTest, AClosingPanelsButtonsTakeNoTapUntilItOpensAgain) {
    RecordingPanel* p = MakePanel(PanelName::Pause);
    auto* button = eng::GameObject::Create("Button", p->Root())->AddComponent<eng::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    p->Open();
    engine.StepFrames(kFadeFrames);
    button->Click();
    EXPECT_EQ(clicks, 1);

    p->Close();
    // Tapped in the same frame as Close: the buttons stop answering with the call, not with the
    // first frame of the fade.
    button->Click();
    // 15 / 2 is 7 in whole numbers, so this is about the middle of the fade.
    engine.StepFrames(kFadeFrames / 2);
    button->Click();
    EXPECT_EQ(clicks, 1) << "taps while the panel fades out";

    // No frame runs between this call and the tap below, so the buttons answer again from the
    // call.
    p->Open();  // from the middle of the close fade
    button->Click();
    EXPECT_EQ(clicks, 2) << "an opening panel takes taps again";
}

TEST_F(PanelTest, CloseFromTheInitialStateRunsItsHooksOnce) {
    RecordingPanel* p = MakePanel(PanelName::Message);
    p->Close();
    // The first call has already set IsClose, so this one is refused and the hooks run once.
    p->Close();
    engine.StepFrames(kFadeFrames);
    EXPECT_EQ(p->hooks, (Hooks{"WillClose", "Closed"}));
    EXPECT_TRUE(p->IsClose);
}

TEST_F(PanelTest, OpenTwiceDuringTheFadeInRestartsTheOpen) {
    RecordingPanel* p = MakePanel(PanelName::Mission);
    p->Open();
    engine.StepFrames(5);
    // IsOpen is still false during the fade, so the call is accepted and the opening starts over,
    // with its own WillOpen and its own event. The first fade is dropped, which is why Opened
    // comes once.
    p->Open();
    // A full fade counted from the second call.
    engine.StepFrames(kFadeFrames);
    EXPECT_EQ(p->hooks, (Hooks{"WillOpen", "WillOpen", "Opened"}));
    EXPECT_EQ(PanelOpens("Mission"), 2);
    EXPECT_TRUE(p->IsOpen);
}

// A fade still running when the opposite call comes must not finish after it: the last
// call decides, and the panel can always be opened and closed again afterwards.
TEST_F(PanelTest, TheLastOfInterleavedOpenAndCloseDecides) {
    struct Case {
        const char* name;
        std::vector<const char*> calls;  // "open", "close", or "step" (one frame)
        bool open;                       // where the panel ends up
    };
    const Case cases[] = {
        {"close during the fade-in", {"open", "step", "step", "close"}, false},
        {"close at once after open", {"open", "close"}, false},
        {"open during the fade-out", {"open", "settle", "close", "step", "step", "open"}, true},
        {"open at once after close", {"open", "settle", "close", "open"}, true},
        {"open, close, open in one fade", {"open", "step", "close", "step", "open"}, true},
    };
    for (const Case& c : cases) {
        // Not put in the registry: these cases call the panel directly, and several panels of the
        // same name follow one another.
        RecordingPanel* p = MakePanel(PanelName::Setting, false);
        for (const char* call : c.calls) {
            if (std::string(call) == "open") p->Open();
            if (std::string(call) == "close") p->Close();
            if (std::string(call) == "step") engine.Step();
            if (std::string(call) == "settle") engine.StepFrames(kFadeFrames);
        }
        // Twice the length of a fade, so a dropped fade that was still running would have time to
        // finish and spoil the result.
        engine.StepFrames(kFadeFrames * 2);
        EXPECT_EQ(p->IsOpen, c.open) << c.name;
        EXPECT_EQ(p->IsClose, !c.open) << c.name;
        EXPECT_EQ(p->Root()->ActiveSelf(), c.open) << c.name;
        EXPECT_FLOAT_EQ(p->RootGroup()->Alpha(), c.open ? 1.f : 0.f) << c.name;

        // Whatever happened before, the panel still opens and closes.
        if (c.open) {
            p->Close();
            engine.StepFrames(kFadeFrames);
            EXPECT_FALSE(p->Root()->ActiveSelf()) << c.name;
        }
        // By now the panel is closed in each case, either by its own calls or by the Close above.
        p->Open();
        engine.StepFrames(kFadeFrames);
        EXPECT_TRUE(p->IsOpen) << c.name;
        EXPECT_TRUE(p->Root()->ActiveSelf()) << c.name;
        // Removes the panel so that the next case starts with a fresh one.
        eng::Destroy(p->gameObject());
    }
}

TEST_F(PanelTest, APanelWithoutARootIgnoresOpenAndClose) {
    auto* p = eng::GameObject::Create("bare")->AddComponent<RecordingPanel>();
    p->Open();
    p->Close();
    engine.StepFrames(kFadeFrames);
    // Without a root both calls stop before the hooks and the flags, so the panel is left neither
    // open nor closed.
    EXPECT_TRUE(p->hooks.empty());
    EXPECT_FALSE(p->IsOpen);
    EXPECT_FALSE(p->IsClose);
}

TEST_F(PanelTest, OpenPanelOpensAtTheEndOfTheFrameAndOnlyTheLatestRequest) {
    RecordingPanel* shop = MakePanel(PanelName::Shop);
    RecordingPanel* settings = MakePanel(PanelName::Setting);
    ui->OpenPanel(PanelName::Shop);
    // Asked for in the same frame, this replaces the request for the shop. Two screens would
    // otherwise open on top of each other.
    ui->OpenPanel(PanelName::Setting);
    EXPECT_TRUE(settings->hooks.empty()) << "not before the end of the frame";
    engine.Step();
    EXPECT_TRUE(shop->hooks.empty());
    EXPECT_EQ(settings->hooks, (Hooks{"WillOpen"}));
    // The opening began at the end of the last frame, so its fade is counted from here.
    engine.StepFrames(kFadeFrames);
    EXPECT_TRUE(settings->IsOpen);
    EXPECT_FALSE(shop->Root()->ActiveSelf());
}

TEST_F(PanelTest, OpenPanelWithAnUnregisteredNameOpensNothingAndLaterRequestsStillWork) {
    RecordingPanel* shop = MakePanel(PanelName::Shop);
    RecordingPanel* hidden = MakePanel(PanelName::DailyReward, false);  // exists, not registered
    eng::LogCapture log;
    ui->OpenPanel(PanelName::DailyReward);
    // Long enough to show that the request is not kept waiting for a panel to turn up.
    engine.StepFrames(120);
    EXPECT_TRUE(hidden->hooks.empty());
    EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty());
    ui->OpenPanel(PanelName::Shop);
    // One frame for the request to be carried out at its end, then the 15 of the fade.
    engine.StepFrames(kFadeFrames + 1);
    EXPECT_TRUE(shop->IsOpen);
}

TEST_F(PanelTest, OpenPanelFindsTheFirstRegisteredPanelAndGetPanelByKind) {
    RecordingPanel* first = MakePanel(PanelName::Pause);
    RecordingPanel* second = MakePanel(PanelName::Pause);
    ui->OpenPanel(PanelName::Pause);
    engine.StepFrames(kFadeFrames + 1);
    EXPECT_TRUE(first->IsOpen);
    EXPECT_FALSE(second->IsOpen);
    // Both panels are of this class, and the first in the list is returned again.
    EXPECT_EQ(ui->GetPanel<RecordingPanel>(), first);
    // The lookup by class gives null when no registered panel is of that kind, so callers have to
    // check the result.
    EXPECT_EQ(ui->GetPanel<PanelPopUP>(), nullptr);
}

TEST_F(PanelTest, TheBackKeyClosesTheFirstOpenSideScreenOnly) {
    RecordingPanel* menu = MakePanel(PanelName::MainMenu);
    RecordingPanel* settings = MakePanel(PanelName::Setting);
    RecordingPanel* shop = MakePanel(PanelName::Shop);
    // The main menu is first in the list and open, so the back key has to pass over it to reach
    // the settings.
    for (Panel* p : std::initializer_list<Panel*>{menu, settings, shop}) p->Open();
    engine.StepFrames(kFadeFrames);

    PressBack();
    EXPECT_TRUE(settings->IsClose);
    EXPECT_TRUE(shop->IsOpen) << "one press closes one panel";
    EXPECT_TRUE(Boxes().empty());
    // Lets the settings finish closing. The next press then finds the shop as the first open side
    // screen.
    engine.StepFrames(kFadeFrames);
    PressBack();
    EXPECT_TRUE(shop->IsClose);
    EXPECT_TRUE(menu->IsOpen) << "the main menu is not closed by the back key";
    EXPECT_FALSE(ui->IsQuitQuestionUp());
}

TEST_F(PanelTest, TheBackKeyAsksBeforeQuittingAndNoResumesTheGame) {
    RecordingPanel* menu = MakePanel(PanelName::MainMenu);
    RecordingPanel* pause = MakePanel(PanelName::Pause);
    menu->Open();
    pause->Open();
    engine.StepFrames(kFadeFrames);
    // The time already stands when the question comes up. What "No" restores is the state from
    // before the question, so this is the case where the game must stay stopped.
    PauseManager::Pause();  // the pause menu stopped the game

    PressBack();
    ASSERT_TRUE(ui->IsQuitQuestionUp());
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
    ASSERT_EQ(Boxes().size(), 1u);
    PanelPopUP* box = Boxes()[0];
    EXPECT_EQ(box->TitleLabel()->Text(), "Exit");
    EXPECT_EQ(box->MessageLabel()->Text(), "Are you sure you want to exit?");
    EXPECT_EQ(box->RedCaption()->Text(), "No");
    EXPECT_EQ(box->GreenCaption()->Text(), "Yes");
    EXPECT_FALSE(box->Animations()->ActiveSelf());
    // The fade needs real time here, since the game time is at 0.
    engine.StepFrames(kFadeFrames);
    EXPECT_TRUE(box->IsOpen) << "the question fades in while the game is paused";

    PressBack();
    // A second press must not stack another box on the first or answer the question for the
    // player.
    EXPECT_EQ(Boxes().size(), 1u) << "the back key does nothing while the question is up";

    box->RedButton()->Click();  // "No"
    EXPECT_FALSE(ui->IsQuitQuestionUp());
    EXPECT_EQ(eng::Time::TimeScale(), 0.f) << "No leaves the game stopped under the pause menu";
    EXPECT_FALSE(eng::Application::IsQuitRequested());
    engine.StepFrames(kFadeFrames + 1);
    EXPECT_TRUE(Boxes().empty()) << "the box is destroyed once it has faded out";

    PauseManager::Resume();  // the pause menu closed: the game runs
    PressBack();
    ASSERT_TRUE(ui->IsQuitQuestionUp()) << "the question can be asked again";
    // The game was running this time, so the question itself has stopped it.
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
    engine.StepFrames(kFadeFrames);
    // The same answer now gives 1 where it gave 0 above: the time goes back to what it was before
    // the question.
    Boxes()[0]->RedButton()->Click();
    EXPECT_EQ(eng::Time::TimeScale(), 1.f) << "No over a running game lets it run again";
}

TEST_F(PanelTest, YesQuitsWithTheStoreWritten) {
    // An in-memory store keeps the test away from saved data on disk.
    eng::Prefs::OpenInMemory();
    MakePanel(PanelName::MainMenu)->Open();
    engine.StepFrames(kFadeFrames);
    PressBack();
    ASSERT_EQ(Boxes().size(), 1u);
    // A change made after the question came up, so the store has something unwritten when "Yes" is
    // tapped.
    eng::Prefs::SetInt("Gold", 5);
    Boxes()[0]->GreenButton()->Click();
    EXPECT_TRUE(eng::Application::IsQuitRequested());
    EXPECT_FALSE(eng::Prefs::Store().HasPendingChanges());
    ASSERT_FALSE(analytics.Events.empty());
    // The quit event is the last one sent, after the event for the menu's opening.
    EXPECT_EQ(analytics.Events.back().Name, "game_quit");
}

// A panel closed during its fade-in must not come out looking open: the back key would
// find it "open" forever, fail to close it, and never ask the exit question again.
TEST_F(PanelTest, AnInterruptedFadeLeavesTheBackKeyWorking) {
    MakePanel(PanelName::MainMenu)->Open();
    RecordingPanel* settings = MakePanel(PanelName::Setting);
    settings->Open();
    // Three of the 15 frames, so the settings are closed in the middle of their fade-in.
    engine.StepFrames(3);
    settings->Close();
    engine.StepFrames(kFadeFrames * 2);
    // The settings are closed and the main menu does not count as a side screen, so this press has
    // nothing to close and must reach the question.
    PressBack();
    EXPECT_TRUE(ui->IsQuitQuestionUp());
}

TEST_F(PanelTest, ASecondUIManagerDestroysItsOwnObject) {
    auto* other = eng::GameObject::Create("UIManager2");
    other->AddComponent<UIManager>();
    // The object is given up while the component is being added, with no frame in between.
    EXPECT_FALSE(other->IsAlive());
    EXPECT_EQ(UIManager::Instance(), ui);
}

}  // namespace
