#pragma once
// The sound table, designer data in data/audio.json:
//
//   { "AudioDatas": [
//       { "AudioName": "SFX_Button", "AudioType": "SFX", "Clip": "sfx_button", "Loop": false },
//       { "AudioName": "Music_MainMenu_1", "AudioType": "Music", "Clip": "music_menu", "Loop": true } ] }
//
// AudioName and AudioType are member names; Clip names a registered clip. A file that
// cannot be read, is not valid JSON or breaks these rules is refused with one line that
// names the file and the place ("data/audio.json:4:17: ..." or
// "data/audio.json: AudioDatas[2].Clip: ...").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/audio/AudioData.h"

namespace Korvane {

class AudioDatabase {
public:
    std::vector<AudioData> AudioDatas;

    // The first row with that name, or null.
    const AudioData* GetAudioData(Korvane::AudioName audioName) const;

    // Clips are looked up among the registered clips (eng::AudioClips), so register them
    // first. On failure returns nothing and sets `error`.
    static std::optional<AudioDatabase> Load(const std::filesystem::path& file, std::string& error);
    // `source` names the text in messages (usually the file's path).
    static std::optional<AudioDatabase> Parse(std::string_view text, std::string_view source, std::string& error);
};

}  // namespace Korvane
