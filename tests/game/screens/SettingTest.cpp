// The settings screen in the game scene: the volumes stored and applied at once, the
// name's checks and its way to the profile and the backend, the store link, the back key.
#include "game/screens/settings/PanelSetting.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/ui/UIManager.h"
#include "ScreensFixture.h"
#include "support/FakeOnlineBackend.h"

namespace Korvane::Testing {
namespace {

using UI::PanelSetting;

// Runs the settings screen against a signed-in fake backend and records each volume event in the
// order it arrives.
class SettingTest : public ScreensTest {
protected:
    void SetUp() override {
        backend.Install();
        backend.SetState(ServicesInitializationState::Initialized);
        backend.SetSignedIn("player-1", "Player#1234");
        // The backend is installed and signed in first, because the base SetUp runs the game up to
        // its main menu and start-up should find the services ready.
        ScreensTest::SetUp();
        // Subscribes after start-up, so changes holds only what happens from here on.
        EventManager::OnAudioVolumeChanged.Add(this, &SettingTest::OnAudioVolumeChanged);
    }
    // The event holds a pointer to this fixture, which is destroyed after each test, so it must
    // let go here.
    void TearDown() override { EventManager::OnAudioVolumeChanged.Remove(this, &SettingTest::OnAudioVolumeChanged); }
    void OnAudioVolumeChanged(AudioType type) { changes.push_back(type); }

    PanelSetting& Setting() { return *Find<PanelSetting>(); }
    void OpenSettings() {
        UI::UIManager::Instance()->OpenPanel(PanelName::Setting);
        StepRealSeconds(0.4);
        ASSERT_TRUE(Setting().IsOpen);
        popUps.Clear();
    }
    // Sets the field and hands the same text to the handler, then steps a frame before callers
    // look at the outcome.
    void Enter(const std::string& name) {
        Setting().NameField()->SetText(name);
        Setting().OnButtonPlayerNameChanged(name);
        game.Step();
    }

    FakeOnlineBackend backend;
    std::vector<AudioType> changes;
};

TEST_F(SettingTest, TheSlidersStoreTheVolumesAndApplyThemAtOnce) {
    OpenSettings();
    EXPECT_FLOAT_EQ(Setting().SfxSlider()->Value(), 0.5f) << "the default";
    EXPECT_FLOAT_EQ(Setting().MusicSlider()->Value(), 0.5f);
    // Showing the default 0.5 on the sliders must not count as a change and store it.
    EXPECT_FALSE(eng::Prefs::HasKey("SFX_Volume")) << "nothing written before a change";
    Setting().SfxSlider()->SetValue(0.25f);
    Setting().MusicSlider()->SetValue(0.f);
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("SFX_Volume", -1.f), 0.25f);
    // The fallback of -1 separates a stored volume of 0 from a missing key.
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("Music_Volume", -1.f), 0.f);
    EXPECT_EQ(changes, (std::vector<AudioType>{AudioType::SFX, AudioType::Music}));
    EXPECT_FLOAT_EQ(AudioManager::Instance()->MusicVolume(), 0.f) << "the music is silent at once";
    // The slider limits 7 to 1 before the value is stored.
    Setting().MusicSlider()->SetValue(7.f);
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("Music_Volume", -1.f), 1.f) << "held to 0..1";
}

TEST_F(SettingTest, ANameIsCheckedBeforeItReachesTheProfileAndTheBackend) {
    Profile().PlayerNameChanged("Nova7#1234");
    OpenSettings();
    EXPECT_EQ(Setting().NameField()->Text(), "Nova7") << "up to the discriminator";

    struct Refused {
        const char* name;
        const char* message;
    };
    // Each row breaks one rule. The lengths 0, 4 and 14 fall outside the accepted 5 to 13, while
    // the last two names have 7 characters and fail only for the "#" and the tab.
    const Refused refused[] = {
        {"", "Player name must be more than 4 characters"},
        {"Nova", "Player name must be more than 4 characters"},
        {"NovaNovaNova14", "Player name must be less than 14 characters"},
        {"Nova#12", "Player name must not contain \"#\" or control characters"},
        {"Nova\t12", "Player name must not contain \"#\" or control characters"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        popUps.Clear();
        Setting().NameField()->SetText(r.name);
        // Read back rather than taken from the table, since the field drops the tab that the
        // handler below still receives.
        const std::string typed = Setting().NameField()->Text();  // the field takes no control characters
        Setting().OnButtonPlayerNameChanged(r.name);
        game.Step();
        ASSERT_EQ(popUps.Shown().size(), 1u);
        EXPECT_EQ(popUps.Shown()[0].Title, "Error");
        EXPECT_EQ(popUps.Shown()[0].Message, r.message);
        EXPECT_EQ(popUps.Shown()[0].RedText, "Close");
        EXPECT_EQ(popUps.Shown()[0].GreenText, "Ok");
        EXPECT_EQ(Profile().PlayerName, "Nova7#1234");
        EXPECT_EQ(eng::Prefs::GetString("PlayerName"), "Nova7#1234");
        EXPECT_EQ(Setting().NameField()->Text(), typed) << "the field keeps what was typed";
    }
    // A refused name never gets as far as a request.
    EXPECT_EQ(backend.UpdateName.Count(), 0);

    // The same whole name is no change; the part before "#" is one. Five and thirteen
    // characters (counted as characters, not bytes) pass.
    popUps.Clear();
    // This name contains "#" and yet raises no error, because it equals the stored one. The total
    // of two requests further down shows that it was not sent either.
    Enter("Nova7#1234");
    EXPECT_TRUE(popUps.Shown().empty());
    // The second name has 13 characters but 18 bytes in UTF-8, so a limit counted in bytes would
    // refuse it.
    for (const char* accepted : {"Nova7", "Ünïcödé Nämes"}) {
        SCOPED_TRACE(accepted);
        Enter(accepted);
        EXPECT_EQ(Profile().PlayerName, accepted);
        EXPECT_EQ(eng::Prefs::GetString("PlayerName"), accepted);
        EXPECT_EQ(backend.UpdateName.Requests().back().Name, accepted);
    }
    EXPECT_EQ(backend.UpdateName.Count(), 2);
    // Profile and store took the names without waiting for this answer; the success message is the
    // one pop-up since the last Clear.
    backend.UpdateName.Complete(std::string("Nova7#1234"));
    game.Step();
    ASSERT_EQ(popUps.Shown().size(), 1u);
    EXPECT_EQ(popUps.Shown()[0].Message, "Player name updated successfully");
}

TEST_F(SettingTest, TheStoreButtonOpensTheListingAndTheBackKeyCloses) {
    OpenSettings();
    std::vector<std::string> opened;
    eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Setting().OpenStore();
    // The opener refers to the local list, so it is taken out before an ASSERT can end the test.
    eng::Application::SetUrlOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://"));

    eng::RawInput back;
    back.backPressed = true;
    eng::Input::Inject(back);
    // The first of these 24 frames takes the key and the rest let the fade finish, after which the
    // root is inactive.
    StepRealSeconds(0.4);
    EXPECT_FALSE(Setting().IsOpen);
    EXPECT_FALSE(Setting().Root()->ActiveSelf());
}

}  // namespace
}  // namespace Korvane::Testing
