#pragma once
// The enemies of the GamePlay scene: the definitions of data/enemies.json with their
// templates (one look per kind: picture, booster flames, health bar, explosion), the
// enemy shots, the formations with their spawn points, the spawner with the timeline
// of data/spawn.json, and the scrolling scenery behind the play area.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/data/EnemyName.h"

namespace Korvane {

class DataNode;
struct GamePlaySceneBuild;

namespace EnemyGroup {
class EnemyDatabase;
class EnemyList;
}  // namespace EnemyGroup
namespace Spawn {
class SpawnList;
class EnemyManager;
}  // namespace Spawn

// Template names of the enemy shots.
inline constexpr const char* kEnemyPlasmaTemplate = "EnemyPlasma";

// An explosion (flash and embers) that plays each time it is activated; built inactive.
eng::GameObject* BuildExplosion(const char* name, eng::GameObject* parent, float size, eng::Color tint);
inline constexpr const char* kEnemyMissileTemplate = "EnemyMissile";

// The designer's tuning of the templates (the "Kinds", "Formations" and "Shots"
// sections of data/enemies.json).
struct EnemyTemplateData {
    struct Kind {
        std::vector<eng::Vec3> WayPoints;
        std::vector<eng::Vec3> Gunners;  // x, y and the muzzle's z rotation
        std::vector<eng::Vec3> Weapons;  // the boss's zero-point muzzles: x, y, rotation
        float FireRate = 2.f;
        float MissileFireRate = 2.f;
        float ZeroAttackFireTime = 10.f;
        float PlasmaAttackFireTime = 10.f;
        int PlasmaAttackCount = 3;
        bool RandomWayPoint = false;
    };
    struct Formation {
        EnemyGroup::EnemyName EnemyName = EnemyGroup::EnemyName::BomberGroup_1;
        EnemyGroup::EnemyName Member = EnemyGroup::EnemyName::ShipBomber;
        std::vector<eng::Vec2> SpawnPoints;
    };
    Kind Bomber, Cruiser, Boss;
    std::vector<Formation> Formations;
    float PlasmaSpeed = 10.f, PlasmaDamage = 10.f;
    float MissileSpeed = 10.f, MissileDamage = 10.f, MissileExplosionRadius = 5.f;

    static EnemyTemplateData FromData(const DataNode& root);
};

// The assets of the enemies, kept for as long as the scene lives.
class EnemyAssets : public eng::Component {
public:
    std::unique_ptr<EnemyGroup::EnemyDatabase> Database;
    std::unique_ptr<Spawn::SpawnList> Timeline;
    std::unique_ptr<EnemyGroup::EnemyList> OwnedList;  // when the scene had no registry yet
    EnemyGroup::EnemyList* List = nullptr;
    EnemyTemplateData Templates;

    ~EnemyAssets() override;
};

// Attaches a template to every definition of the database (by name and kind) and
// registers the shot templates; the registry is handed to every enemy.
void AttachEnemyTemplates(EnemyGroup::EnemyDatabase& database, const EnemyTemplateData& data,
                          EnemyGroup::EnemyList* list);
void RegisterEnemyShotTemplates(const EnemyTemplateData& data);

// Builds the scrolling scenery under `parent`.
void BuildScenery(eng::GameObject* parent);

// The scene stage: reads the data files (a broken file fails the load with its line),
// builds the spawner "Enemies" and the scenery.
void BuildEnemies(GamePlaySceneBuild& build);

}  // namespace Korvane
