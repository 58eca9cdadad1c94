/*
 * Builds the "Gameplay" object tree of a run and stores it, with the shared enemy list, in the
 * build struct. Data comes before its users: the enemy list exists before the ability table is
 * loaded against it, and both weapon components then receive raw pointers to that table.
 * GameplayAssets holds the list and the table, so it must live as long as anything that uses those
 * pointers.
 */
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/ShipArt.h"
#include "game/core/data/GameData.h"
#include "game/gameplay/exp/DroppedItem.h"
#include "game/gameplay/exp/ItemManager.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilityTableLoader.h"
#include "game/gameplay/weapons/WeaponSystem.h"
#include "game/scenes/BuildGameplayShip.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GameplayAssets.h"

namespace Korvane {

void BuildGameplay(GamePlaySceneBuild& build) {
    build.Gameplay = eng::GameObject::Create("Gameplay");

    // The run's designer assets: the enemy registry and the ability table (a broken
    // abilities.json fails the scene load with its one-line message).
    RegisterProjectileTemplates();
    auto* assets = build.Gameplay->AddComponent<GameplayAssets>();
    assets->EnemyList = std::make_unique<EnemyGroup::EnemyList>();
    // The loader takes the raw enemy list, so the list has to be created before this call.
    assets->Abilities = WeaponSystem::AbilityTableLoader::LoadFile("abilities.json", assets->EnemyList.get());
    build.EnemyList = assets->EnemyList.get();  // the enemies register in the same list
    assets->Load();

    BuildShip(ShipLayout::Default(), build.Gameplay);

    eng::GameObject* weapons = eng::GameObject::Create("Weapons", build.Gameplay);
    auto* abilityManager = weapons->AddComponent<WeaponSystem::AbilityManager>();
    abilityManager->AbilitySODatabase = assets->Abilities.get();
    auto* weaponSystem = weapons->AddComponent<WeaponSystem::WeaponSystem>();
    weaponSystem->_abilitySODatabase = assets->Abilities.get();
    weaponSystem->_startAbility = AbilityName::Plasma;

    eng::GameObject* items = eng::GameObject::Create("Items", build.Gameplay);
    auto* itemManager = items->AddComponent<EXP::ItemManager>();
    GameData* data = GameData::Current();
    // Without a current GameData this is null, and the pickups made below carry that null.
    ItemDatabase* itemTable = data ? data->ItemDatabase.get() : nullptr;
    // The table pointer is captured by value when the scene is built, so replacing GameData's
    // table later does not reach pickups made from this template.
    itemManager->_itemPrefab = {"Pickup", [itemTable](eng::GameObject* parent) {
                                    eng::GameObject* pickup = eng::GameObject::Create("Pickup", parent);
                                    auto* picture = pickup->AddComponent<eng::SpriteRenderer>();
                                    picture->SetSize({0.38f, 0.38f});
                                    picture->SetSortingLayer(RunLayer::Pickups);
                                    auto* item = pickup->AddComponent<EXP::DroppedItem>();
                                    item->_itemImage = picture;
                                    item->_itemDatabase = itemTable;
                                    return pickup;
                                }};
}

}  // namespace Korvane
