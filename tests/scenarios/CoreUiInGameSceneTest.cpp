// The core of the interface and the sound in the real scenes: the boot scene covers the
// screen, loads the game scene and uncovers the main menu; the game scene has its sound
// manager playing the menu music, the canvas of the screens, and refuses a broken sound
// table with its one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/data/DataLoader.h"
#include "game/core/scene/SceneFadeManager.h"
#include "game/core/ui/UIManager.h"
#include "game/scenes/BootScene.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace Korvane::Testing {
namespace {

// The harness starts without the game scene, so that the boot scene is what loads it. The order is
// checked in steps: the game scene is active while the cover is still opaque, then the main menu
// comes, and then the cover goes.
TEST(CoreUiInGameScene, TheBootSceneCoversLoadsTheGameAndUncoversTheMainMenu) {
    GameHarness game(GameHarnessOptions{.loadGamePlay = false});
    std::string error;
    ASSERT_TRUE(eng::SceneManager::LoadScene(std::string(BootScene::Name), &error)) << error;
    ASSERT_TRUE(game.StepUntil([] { return eng::SceneManager::ActiveScene()->Name() == "GamePlay"; }, 200));
    SceneFadeManager* fader = SceneFadeManager::Instance();
    ASSERT_NE(fader, nullptr) << "the fader survives the change of scene";
    EXPECT_TRUE(fader->Content()->ActiveSelf());
    // The cover has to be fully opaque at the moment the scenes change, or the change would be
    // seen.
    EXPECT_EQ(fader->ContentGroup()->Alpha(), 1.f);

    ASSERT_TRUE(game.StepUntil([&] { return !game.StatesOf(GameState::MainMenu).empty(); }, 20));
    // The frame of the first MainMenu state is the zero point for the timing below.
    const int64_t mainMenu = game.StatesOf(GameState::MainMenu)[0].Frame;
    ASSERT_TRUE(game.StepUntil([&] { return !fader->Content()->ActiveSelf(); }, 200));
    // At 60 frames a second the half second is 30 frames and the fade 60, so the cover goes
    // exactly 90 frames after the main menu state.
    EXPECT_EQ(game.Frame() - mainMenu, 30 + 60) << "half a second of waiting, then a one-second fade";
}

TEST(CoreUiInGameScene, TheGameSceneHasItsSoundManagerAndTheScreensCanvas) {
    GameHarness game;
    ASSERT_TRUE(game.RunUntilMainMenu());
    game.Step();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // Asserted before the first source is indexed below. One source also means that no second loop
    // plays beside the menu music.
    ASSERT_EQ(audio->LoopableAudioSources().size(), 1u);
    EXPECT_EQ(audio->LoopableAudioSources()[0]->Clip()->Name(), "Music_MainMenu_1");
    EXPECT_TRUE(audio->LoopableAudioSources()[0]->IsPlaying());
    ASSERT_NE(game.FindObject("Screens"), nullptr);
    EXPECT_NE(game.FindObject("Screens")->GetComponent<eng::Canvas>(), nullptr);
    EXPECT_NE(UI::UIManager::Instance(), nullptr);
}

// Works on a copy of the shipped data in which one table is replaced, so the load error can be
// traced to that table alone.
TEST(CoreUiInGameScene, ABrokenSoundTableStopsTheGameSceneWithItsLine) {
    testsupport::TempDir dir;
    for (const auto& file : std::filesystem::directory_iterator(KORVANE_SOURCE_DIR "/data"))
        std::filesystem::copy_file(file.path(), dir / file.path().filename().string());
    {
        // Truncating drops the copied table. The stream is closed at the end of the block, so the
        // text is on disk before the loader reads it.
        std::ofstream broken(dir / "audio.json", std::ios::trunc);
        // This is well-formed JSON with its fields filled in. What has to stop the load is the
        // name of a clip that does not exist, not a parse error.
        broken << R"({"AudioDatas": [{"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "Beep", "Loop": false}]})";
    }
    // The directory is a static setting that outlives this test, so it is set back at the end for
    // the tests that follow in the same process.
    DataLoader::SetDirectory(dir.Path());
    {
        GameHarness game(GameHarnessOptions{.loadGamePlay = false});
        EXPECT_FALSE(game.LoadGamePlay());
        // The line names the file, the entry by its index and the field, so that the faulty row
        // can be found from the message alone.
        EXPECT_NE(game.LoadError().find("audio.json: AudioDatas[0].Clip: no clip named 'Beep'"), std::string::npos)
            << game.LoadError();
    }
    DataLoader::SetDirectory(KORVANE_DEFAULT_ASSET_DIR);
}

}  // namespace
}  // namespace Korvane::Testing
