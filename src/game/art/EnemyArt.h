#pragma once
// The enemies' sprites (see Art.h for the catalogue's conventions).

namespace Korvane::Art {

// Enemies, each with its own silhouette and colour.
inline constexpr const char* Asteroid = "enemy_asteroid";          // 160, brown rock
inline constexpr const char* Bomber = "enemy_bomber";              // 192, orange flying wing
inline constexpr const char* HeavyFighter = "enemy_heavy_fighter"; // 192, magenta armoured twin hull
inline constexpr const char* Fighter = "enemy_fighter";            // 128, red dart
inline constexpr const char* Cruiser = "enemy_cruiser";            // 256, long amber-lit capital ship
inline constexpr const char* Boss = "enemy_boss";                  // 256, crimson with a glowing core
inline constexpr const char* EnemyFlame = "enemy_flame";           // 48 x 96, orange exhaust

}  // namespace Korvane::Art
