/*
 * Turns the sound table's JSON into rows and finds a row by sound name. Load passes the file's
 * root node to Read, which resolves the clip names to clip pointers as it goes. Rows keep file
 * order, so with duplicate names the earlier row wins.
 */
#include "game/core/audio/AudioDatabase.h"

#include <string>

#include "engine/core/Printable.h"
#include "game/core/data/DataLoader.h"

namespace Korvane {

const AudioData* AudioDatabase::GetAudioData(Korvane::AudioName audioName) const {
    for (const AudioData& d : AudioDatas)
        if (d.AudioName == audioName) return &d;
    return nullptr;
}

std::unique_ptr<AudioDatabase> AudioDatabase::Read(const DataNode& root) {
    root.AllowOnly({"AudioDatas"});
    auto table = std::make_unique<AudioDatabase>();
    for (const DataNode& row : root["AudioDatas"].Elements()) {
        row.AllowOnly({"AudioName", "AudioType", "Clip", "Loop"});
        AudioData data;
        data.AudioName = row["AudioName"].Enum<AudioName>();
        data.AudioType = row["AudioType"].Enum<AudioType>();
        const DataNode clip = row["Clip"];
        const std::string clipName = clip.String();
        data.AudioClip = eng::AudioClips::Find(clipName);
        // Fail throws, so no row with a null clip enters the table and the half-built table is
        // dropped.
        if (!data.AudioClip) clip.Fail("no clip named '" + eng::Printable(clipName) + "'");
        data.Loop = row["Loop"].Bool();
        table->AudioDatas.push_back(data);
    }
    return table;
}

std::unique_ptr<AudioDatabase> AudioDatabase::Load() { return Read(DataLoader::Load(kFileName)); }

}  // namespace Korvane
