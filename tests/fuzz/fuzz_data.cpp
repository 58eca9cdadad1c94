// Fuzz target: every reader of the designer data, fed the same bytes as a data file.
// A reader may refuse the file only with a DataError (one line); anything else that
// escapes, a crash, a hang or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "game/core/audio/AudioDatabase.h"
#include "game/core/audio/SynthesizedClips.h"
#include "game/core/data/DailyRewardDatabase.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/FreeOfferData.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/ItemDatabase.h"
#include "game/core/data/MissionDatabase.h"
#include "game/core/data/PlayerData.h"
#include "game/core/data/ProductDatabase.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/spawn/SpawnList.h"
#include "game/gameplay/weapons/AbilityTableLoader.h"
#include "game/scenes/BuildEnemies.h"
#include "game/scenes/BuildGameplayShip.h"

using namespace Korvane;

namespace {

template <class Read>
void Try(const DataNode& root, Read read) {
    try {
        read(root);
    } catch (const DataError&) {
        // refused in one line: what a broken file should get
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // What the readers look names up in: the sound clips and the projectile templates.
    eng::AudioClips::RegisterAll(SynthesizeGameClips());
    RegisterProjectileTemplates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<DataNode> parsed;
    try {
        parsed = DataLoader::Parse(text, "fuzz.json");
    } catch (const DataError&) {
        return 0;
    }
    const DataNode& root = *parsed;
    Try(root, [](const DataNode& r) {
        PlayerData player;
        PlayerData::Read(r, player);
    });
    Try(root, [](const DataNode& r) { ItemDatabase::Read(r); });
    Try(root, [](const DataNode& r) { MissionDatabase::Read(r); });
    Try(root, [](const DataNode& r) { UpgradeDatabase::Read(r); });
    Try(root, [](const DataNode& r) { GameEventDatabase::Read(r); });
    Try(root, [](const DataNode& r) { ProductDatabase::Read(r); });
    Try(root, [](const DataNode& r) { DailyRewardDatabase::Read(r); });
    Try(root, [](const DataNode& r) { FreeOfferData::Read(r); });
    Try(root, [](const DataNode& r) { AudioDatabase::Read(r); });
    Try(root, [](const DataNode& r) { WeaponSystem::AbilityTableLoader::FromData(r, nullptr); });
    Try(root, [](const DataNode& r) { EnemyGroup::EnemyDatabase::FromData(r); });
    Try(root, [](const DataNode& r) { EnemyTemplateData::FromData(r); });
    Try(root, [](const DataNode& r) { Spawn::SpawnList::FromData(r); });
    return 0;
}
