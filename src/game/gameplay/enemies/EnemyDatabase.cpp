/*
 * Turns the rows of a data file into definitions that the database owns, and passes pool building
 * and spawning on to them. Loading fills in only the name and the stats; the templates come from
 * elsewhere and belong in place before the pools are built.
 */
#include "game/gameplay/enemies/EnemyDatabase.h"

#include "game/core/data/DataLoader.h"

namespace Korvane::EnemyGroup {

void EnemyDatabase::InitializeEnemies() {
    for (auto& enemy : Enemies)
        if (enemy) enemy->InitializeEnemyPool();
}

// A name without a definition spawns nothing and reports nothing.
void EnemyDatabase::SpawnEnemy(EnemyGroup::EnemyName enemyName) {
    for (auto& enemy : Enemies)
        if (enemy && enemy->EnemyName == enemyName) enemy->SpawnEnemies();
}

EnemySO* EnemyDatabase::Find(EnemyGroup::EnemyName enemyName) const {
    for (auto& enemy : Enemies)
        if (enemy && enemy->EnemyName == enemyName) return enemy.get();
    return nullptr;
}

EnemySO& EnemyDatabase::Add(std::unique_ptr<EnemySO> definition) {
    Enemies.push_back(std::move(definition));
    // The reference stays valid when the vector grows, because only the owning pointers move. The
    // definition passed in must not be null, as it is dereferenced here.
    return *Enemies.back();
}

std::unique_ptr<EnemyDatabase> EnemyDatabase::FromData(const DataNode& root) {
    auto database = std::make_unique<EnemyDatabase>();
    for (const DataNode& row : root["Enemies"].Elements()) {
        // A new stat has to be added to this list as well as read below.
        row.AllowOnly({"EnemyName", "Health", "Shield", "MoveSpeed", "Damage", "ColliderDamage", "PlayerDetectRange"});
        auto definition = std::make_unique<EnemySO>();
        definition->EnemyName = row["EnemyName"].Enum<EnemyGroup::EnemyName>();
        definition->Health = row.Float("Health", 0.f);
        definition->Shield = row.Float("Shield", 0.f);
        definition->MoveSpeed = row.Float("MoveSpeed", 0.f);
        definition->Damage = row.Float("Damage", 0.f);
        definition->ColliderDamage = row.Float("ColliderDamage", 0.f);
        definition->PlayerDetectRange = row.Float("PlayerDetectRange", 0.f);
        // Zero, which is also the default for an absent value, passes; only values below it are
        // refused.
        if (definition->Health < 0.f) row["Health"].Fail("must not be negative");
        if (definition->MoveSpeed < 0.f) row["MoveSpeed"].Fail("must not be negative");
        database->Add(std::move(definition));
    }
    return database;
}

std::unique_ptr<EnemyDatabase> EnemyDatabase::LoadFile(std::string_view fileName) {
    return FromData(DataLoader::Load(fileName));
}

}  // namespace Korvane::EnemyGroup
