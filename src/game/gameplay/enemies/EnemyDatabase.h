#pragma once
// The enemy definitions of the game, through which the spawner asks for enemies by name.
// Definitions are visited in table order; two with one name give two enemies per call.
//
// Its data file (data/enemies.json) holds the stats of every definition:
//
//   { "Enemies": [ { "EnemyName": "ShipBomber", "Health": 40, "Shield": 0, "MoveSpeed": 1.6,
//                    "Damage": 10, "ColliderDamage": 20, "PlayerDetectRange": 6 }, ... ] }
//
// The templates the definitions make their objects from are set by the scene.
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/data/EnemyName.h"
#include "game/gameplay/enemies/EnemySO.h"

namespace Korvane {
class DataNode;
}

namespace Korvane::EnemyGroup {

class EnemyDatabase {
public:
    std::vector<std::unique_ptr<EnemySO>> Enemies;

    // Builds the pool of every definition, in order.
    void InitializeEnemies();
    // Takes one object from the pool of every definition of that name.
    void SpawnEnemy(EnemyGroup::EnemyName enemyName);

    // The first definition of that name, or null.
    EnemySO* Find(EnemyGroup::EnemyName enemyName) const;
    EnemySO& Add(std::unique_ptr<EnemySO> definition);

    // Reads the definitions of a data file's "Enemies" array (a DataError names the
    // place of a bad value).
    static std::unique_ptr<EnemyDatabase> FromData(const DataNode& root);
    static std::unique_ptr<EnemyDatabase> LoadFile(std::string_view fileName);
};

}  // namespace Korvane::EnemyGroup
