/*
 * Turns the JSON ability table into a database of abilities, checking it strictly on the way. Text
 * and file input both go through FromData, which builds one ability per entry and hands it to the
 * database once its fields are read. A failed check ends the load with an error, so the caller
 * gets a whole table or none.
 */
#include "game/gameplay/weapons/AbilityTableLoader.h"

#include <fmt/format.h>

#include "engine/core/Printable.h"
#include "engine/core/Template.h"
#include "game/core/data/DataLoader.h"

namespace Korvane::WeaponSystem {

namespace {

float Ranged(const DataNode& row, std::string_view key, float lo, float hi) {
    DataNode node = row[key];
    float v = node.Float();
    // The failure is raised on the value's own node, so that the message points at it. Both bounds
    // are allowed: a FireRate of 0 or 10 passes, 10.5 does not.
    if (v < lo || v > hi) node.Fail(fmt::format("{} is outside {} to {}", v, lo, hi));
    return v;
}

}  // namespace

std::unique_ptr<AbilitySODatabase> AbilityTableLoader::FromJson(std::string_view text, std::string fileName,
                                                               EnemyGroup::EnemyList* enemyList) {
    return FromData(DataLoader::Parse(text, std::move(fileName)), enemyList);
}

std::unique_ptr<AbilitySODatabase> AbilityTableLoader::FromData(const DataNode& root, EnemyGroup::EnemyList* enemyList) {
    auto db = std::make_unique<AbilitySODatabase>();
    root.AllowOnly({"Abilities"});
    for (const DataNode& entry : root["Abilities"].Elements()) {
        entry.AllowOnly({"AbilityName", "VisibleName", "VisibleBonusName", "AbilityStat", "RequirePart",
                         "UseRequirePartSameTime", "AbilityPrefab", "AbilityIcon"});
        auto a = std::make_unique<AbilitySO>();
        a->AbilityName = entry["AbilityName"].Enum<Korvane::AbilityName>();
        // The new entry is not in the database yet, so a hit can only be an earlier one.
        if (db->GetAbility(a->AbilityName)) entry["AbilityName"].Fail("a second ability of this name");
        a->VisibleName = entry["VisibleName"].String();
        a->VisibleBonusName = entry.String("VisibleBonusName", "");
        int expectedLevel = 1;
        for (const DataNode& row : entry["AbilityStat"].Elements()) {
            row.AllowOnly({"Level", "Damage", "FireRate", "MoveSpeed", "Stat"});
            AbilityStat stat;
            DataNode level = row["Level"];
            stat.Level = level.Int();
            // AbilitySO reads rows at index level minus one, so levels have to run 1, 2, 3 without
            // a gap: rows 1 and 3 fail at the second with "expected level 2".
            if (stat.Level != expectedLevel) level.Fail(fmt::format("expected level {}", expectedLevel));
            ++expectedLevel;
            stat.Damage = Ranged(row, "Damage", 0.f, 500.f);
            stat.FireRate = Ranged(row, "FireRate", 0.f, 10.f);
            stat.MoveSpeed = Ranged(row, "MoveSpeed", 0.f, 50.f);
            stat.Stat = Ranged(row, "Stat", 0.f, 240.f);
            a->AbilityStat.push_back(stat);
        }
        if (a->AbilityStat.size() > size_t(AbilitySO::kMaxLevel))
            entry["AbilityStat"].Fail(fmt::format("more than {} levels", AbilitySO::kMaxLevel));
        if (auto parts = entry.Find("RequirePart"))
            for (const DataNode& p : parts->Elements()) a->RequirePart.push_back(p.Enum<Korvane::RequirePart>());
        a->UseRequirePartSameTime = entry.Bool("UseRequirePartSameTime", false);
        std::string prefab = entry.String("AbilityPrefab", "");
        if (!prefab.empty()) {
            const eng::Template* t = eng::Templates::Find(prefab);
            // Templates have to be registered before the table is read, or a named prefab fails
            // here; an entry that names none stays passive.
            if (!t) entry["AbilityPrefab"].Fail(fmt::format("no projectile template named '{}'", eng::Printable(prefab)));
            a->AbilityPrefab = *t;
        }
        a->AbilityIcon = entry.String("AbilityIcon", "");
        a->EnemyList = enemyList;
        db->Add(std::move(a));
    }
    return db;
}

std::unique_ptr<AbilitySODatabase> AbilityTableLoader::LoadFile(std::string_view fileName, EnemyGroup::EnemyList* enemyList) {
    return FromData(DataLoader::Load(fileName), enemyList);
}

}  // namespace Korvane::WeaponSystem
