#pragma once
// Reads the ability table from data/abilities.json.
#include <memory>
#include <string>
#include <string_view>

#include "game/gameplay/weapons/AbilitySODatabase.h"

namespace Korvane {
class DataNode;
}

namespace Korvane::WeaponSystem {

class AbilityTableLoader {
public:
    // Reads the table from JSON; a malformed file throws a DataError whose message names
    // the file, the place and the problem. Projectile templates are looked up by name
    // among the registered templates; `enemyList` is the run's registry.
    static std::unique_ptr<AbilitySODatabase> FromJson(std::string_view text, std::string fileName,
                                                       EnemyGroup::EnemyList* enemyList);
    static std::unique_ptr<AbilitySODatabase> FromData(const DataNode& root, EnemyGroup::EnemyList* enemyList);
    static std::unique_ptr<AbilitySODatabase> LoadFile(std::string_view fileName, EnemyGroup::EnemyList* enemyList);
};

}  // namespace Korvane::WeaponSystem
