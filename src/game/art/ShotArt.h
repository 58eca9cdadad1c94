#pragma once
// The shots' and effects' sprites (see Art.h for the catalogue's conventions).
#include <array>

namespace Korvane::Art {

// Player shots.
inline constexpr const char* ShotPlasma = "shot_plasma";                // 32 x 64, cyan bolt
inline constexpr const char* ShotMultiPlasma = "shot_multi_plasma";     // 32 x 48, lime bolt
inline constexpr const char* ShotRocket = "shot_rocket";                // 48 x 96
inline constexpr const char* ShotAstroMissile = "shot_astro_missile";   // 48 x 96, homing, violet
inline constexpr const char* ShotBlackHole = "shot_black_hole";         // 192, swirl (spin it)
inline constexpr const char* ShotLaser = "shot_laser";                  // 64 x 256, beam; stretch along y
inline constexpr const char* ShotLaserFlare = "shot_laser_flare";       // 128, where the beam starts
// Enemy shots and the missile's warning sign.
inline constexpr const char* EnemyPlasma = "shot_enemy_plasma";    // 48, red-orange orb
inline constexpr const char* EnemyMissile = "shot_enemy_missile";  // 40 x 96
inline constexpr const char* MissileMarker = "fx_missile_marker";  // 128, red target with "!"
// Effects.
inline constexpr int kExplosionFrames = 8;
inline constexpr std::array<const char*, kExplosionFrames> ExplosionFrames = {
    "fx_explosion_0", "fx_explosion_1", "fx_explosion_2", "fx_explosion_3",
    "fx_explosion_4", "fx_explosion_5", "fx_explosion_6", "fx_explosion_7"};  // 128 each
inline constexpr const char* Puff = "fx_puff";     // 64, soft round particle (white)
inline constexpr const char* Spark = "fx_spark";   // 32, four-point flare (white)
inline constexpr const char* Shockwave = "fx_ring"; // 128, thin ring (white)

}  // namespace Korvane::Art
