// The sound table file: the shipped table covers every sound with the game's clips, and a
// broken row is refused with one line that names the file and the place.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/audio/AudioDatabase.h"
#include "game/core/audio/SynthesizedClips.h"
#include "game/core/data/DataLoader.h"

using namespace Korvane;

namespace {

struct AudioDatabaseTest : ::testing::Test {
    void SetUp() override {
        eng::AudioClips::Clear();
        for (const char* name : GameClipNames()) {
            eng::AudioClipData clip;
            clip.name = name;
            clip.samples.assign(200, 0);
            eng::AudioClips::Register(clip);
        }
    }
    void TearDown() override { eng::AudioClips::Clear(); }
};

// Walks the enum instead of the rows, so a sound added to AudioName without a row in the shipped
// table fails here. The name's prefix decides what is expected: a "Music_" entry must be looping
// music, any other entry a sound effect that plays once.
TEST_F(AudioDatabaseTest, TheShippedTableHasEverySoundWithItsOwnClipAndLoopingMusic) {
    auto table = AudioDatabase::Load();
    for (const auto& entry : EnumEntries<AudioName>()) {
        const AudioData* row = table->GetAudioData(entry.Value);
        ASSERT_NE(row, nullptr) << entry.Name;
        EXPECT_EQ(row->AudioClip, eng::AudioClips::Find(entry.Name)) << entry.Name;
        const bool music = entry.Name.starts_with("Music_");
        EXPECT_EQ(row->AudioType, music ? AudioType::Music : AudioType::SFX) << entry.Name;
        EXPECT_EQ(row->Loop, music) << entry.Name << ": the music loops so that a phase change can stop it";
    }
}

// Both rows are accepted although they share a name. They differ in type, clip and looping, and
// the address comparison shows that the lookup returns the first row itself.
TEST_F(AudioDatabaseTest, TheFirstRowOfANameIsTheOneFound) {
    auto table = AudioDatabase::Read(DataLoader::Parse(R"({"AudioDatas": [
        {"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "SFX_Button", "Loop": false},
        {"AudioName": "SFX_Button", "AudioType": "Music", "Clip": "SFX_Error", "Loop": true}]})",
                                                        "audio.json"));
    ASSERT_EQ(table->AudioDatas.size(), 2u);
    EXPECT_EQ(table->GetAudioData(AudioName::SFX_Button), &table->AudioDatas[0]);
    // SFX_Error appears only as the clip of the second row. The lookup goes by AudioName, so it
    // finds nothing.
    EXPECT_EQ(table->GetAudioData(AudioName::SFX_Error), nullptr);
}

TEST_F(AudioDatabaseTest, ABrokenRowIsOneLineNamingFileAndPlace) {
    struct Case {
        const char* row;
        const char* message;
    };
    // Each row departs from a valid one in a single point. The last has both 'Loop' and 'loop',
    // which shows that field names are case-sensitive and that an extra field is refused even when
    // nothing is lacking.
    const Case cases[] = {
        {R"({"AudioName": "SFX_Buton", "AudioType": "SFX", "Clip": "SFX_Button", "Loop": false})",
         "audio.json: AudioDatas[1].AudioName: unknown name 'SFX_Buton'"},
        {R"({"AudioName": "SFX_Button", "AudioType": "Voice", "Clip": "SFX_Button", "Loop": false})",
         "audio.json: AudioDatas[1].AudioType: unknown name 'Voice'"},
        {R"({"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "beep", "Loop": false})",
         "audio.json: AudioDatas[1].Clip: no clip named 'beep'"},
        {R"({"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "SFX_Button"})",
         "audio.json: AudioDatas[1]: missing field 'Loop'"},
        {R"({"AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "SFX_Button", "Loop": false, "loop": true})",
         "audio.json: AudioDatas[1]: unknown field 'loop'"},
    };
    for (const Case& c : cases) {
        // A valid row goes first, so the broken one has index 1 and the message must count rows
        // instead of naming the first.
        const std::string text = std::string(R"({"AudioDatas": [
            {"AudioName": "SFX_Error", "AudioType": "SFX", "Clip": "SFX_Error", "Loop": false}, )") +
                                 c.row + "]}";
        try {
            AudioDatabase::Read(DataLoader::Parse(text, "audio.json"));
            // Reached only if Read returns. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "accepted: " << c.row;
        } catch (const DataError& e) {
            const std::string message = e.what();
            // Only the start is compared, so a message may go on after the expected text, for
            // example with a list of accepted names, as long as it stays on one line.
            EXPECT_TRUE(message.starts_with(c.message)) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
