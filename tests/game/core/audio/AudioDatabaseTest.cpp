// The sound table file: a good file loads, a broken one is refused with one line that names
// the file and the place.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/audio/AudioDatabase.h"

using namespace Korvane;

namespace {

struct AudioDatabaseTest : ::testing::Test {
    void SetUp() override {
        eng::AudioClips::Clear();
        eng::AudioClipData click;
        click.name = "click";
        click.samples.assign(200, 0);
        eng::AudioClips::Register(click);
        eng::AudioClipData theme = click;
        theme.name = "theme";
        eng::AudioClips::Register(theme);
    }
    void TearDown() override { eng::AudioClips::Clear(); }
};

TEST_F(AudioDatabaseTest, ReadsRowsAndFindsTheFirstOfAName) {
    std::string error;
    auto db = AudioDatabase::Parse(R"({"AudioDatas": [
        {"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "click", "Loop": false},
        {"AudioName": "Music_MainMenu_1", "AudioType": "Music", "Clip": "theme", "Loop": true},
        {"AudioName": "SFX_Button", "AudioType": "Music", "Clip": "theme", "Loop": true}]})",
                                   "audio.json", error);
    ASSERT_TRUE(db) << error;
    ASSERT_EQ(db->AudioDatas.size(), 3u);
    const AudioData* button = db->GetAudioData(AudioName::SFX_Button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, &db->AudioDatas[0]);
    EXPECT_EQ(button->AudioClip, eng::AudioClips::Find("click"));
    EXPECT_FALSE(button->Loop);
    const AudioData* music = db->GetAudioData(AudioName::Music_MainMenu_1);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->AudioType, AudioType::Music);
    EXPECT_TRUE(music->Loop);
    EXPECT_EQ(db->GetAudioData(AudioName::SFX_Error), nullptr);
}

TEST_F(AudioDatabaseTest, ABrokenFileIsOneLineNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"AudioDatas\": [\n  {\"AudioName\": \"SFX_Button\",, }]}", "audio.json:2:30: syntax error"},
        {"[1, 2]", "audio.json: expected an object with an array \"AudioDatas\""},
        {R"({"AudioDatas": [{"AudioName": "SFX_Buton", "AudioType": "SFX", "Clip": "click", "Loop": false}]})",
         "audio.json: AudioDatas[0].AudioName: unknown sound 'SFX_Buton'"},
        {R"({"AudioDatas": [{"AudioName": "SFX_Button", "AudioType": "Voice", "Clip": "click", "Loop": false}]})",
         "audio.json: AudioDatas[0].AudioType: unknown audio type 'Voice'"},
        {R"({"AudioDatas": [{"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "click", "Loop": false},
                            {"AudioName": "SFX_Error", "AudioType": "SFX", "Clip": "nope", "Loop": false}]})",
         "audio.json: AudioDatas[1].Clip: no clip named 'nope'"},
        {R"({"AudioDatas": [{"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "click", "Loop": "yes"}]})",
         "audio.json: AudioDatas[0].Loop: expected true or false"},
        {R"({"AudioDatas": [{"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "click"}]})",
         "audio.json: AudioDatas[0]: missing \"Loop\""},
        {R"({"AudioDatas": [{"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "click", "Loop": false, "loop": true}]})",
         "audio.json: AudioDatas[0]: unknown field \"loop\""},
        {R"({"AudioDatas": [{"AudioName": 3, "AudioType": "SFX", "Clip": "click", "Loop": false}]})",
         "audio.json: AudioDatas[0].AudioName: expected a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioDatabase::Parse(c.text, "audio.json", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.message)) << "[" << error << "]";
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(AudioDatabaseTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(AudioDatabase::Load("/nonexistent/audio.json", error));
    EXPECT_EQ(error, "/nonexistent/audio.json: cannot be read");
}

}  // namespace
