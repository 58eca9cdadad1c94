#pragma once
// The sound table, designer data in data/audio.json, read through the game's data loader:
//
//   { "AudioDatas": [
//       { "AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "SFX_Button", "Loop": false },
//       { "AudioName": "Music_MainMenu_1", "AudioType": "Music", "Clip": "Music_MainMenu_1", "Loop": true } ] }
//
// AudioName and AudioType are member names; Clip names a registered clip (register the
// clips first). A broken file throws the loader's DataError, one line naming the file and
// the place ("/path/data/audio.json: AudioDatas[2].Clip: no clip named 'beep'").
#include <memory>
#include <vector>

#include "game/core/audio/AudioData.h"

namespace Korvane {

class DataNode;

class AudioDatabase {
public:
    static constexpr const char* kFileName = "audio.json";

    std::vector<AudioData> AudioDatas;

    // The first row with that name, or null.
    const AudioData* GetAudioData(Korvane::AudioName audioName) const;

    static std::unique_ptr<AudioDatabase> Read(const DataNode& root);
    // Reads kFileName from the data folder.
    static std::unique_ptr<AudioDatabase> Load();
};

}  // namespace Korvane
