#pragma once
// The pickups' and currency icons' sprites (see Art.h for the catalogue's conventions).
#include <string_view>

#include "game/core/data/ItemName.h"

namespace Korvane::Art {

// Pickups and currency icons (64).
inline constexpr const char* ItemExperience = "item_exp";       // green gem
inline constexpr const char* ItemGold = "item_gold";            // coin
inline constexpr const char* ItemHealth = "item_health";        // red cross
inline constexpr const char* ItemMagnet = "item_magnet";
inline constexpr const char* ItemEnergy = "item_energy";        // lightning bolt
inline constexpr const char* ItemMysteryEgg = "item_mystery_egg";
inline constexpr const char* ItemPearl = "item_pearl";

// The sprites of an item, for rows of the item table that name none.
std::string_view ItemSprite(ItemName itemName);
std::string_view ItemBorder(ItemName itemName);

}  // namespace Korvane::Art
