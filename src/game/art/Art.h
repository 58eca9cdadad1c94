#pragma once
// The game's sprite catalogue: every picture the game draws, painted procedurally at
// start in one style (dark space, bright ships, glowing shots, translucent panels).
//
// Conventions
// - Every ship, shot and flame points up its own up axis (nose to the top of the image):
//   the game turns enemies (180 degrees to fly down the screen) and aims their shots by
//   rotation. Flames hang down from the nozzle at the top of their image.
// - Sprites named *_glow, shots, flames, sparks and explosions are made to be drawn with
//   additive blending (DrawBlend::Additive) but also look right with plain alpha.
// - UI sprites that end in _white, and ui_circle, ui_ring, ui_glow, ui_white, ui_bar_fill,
//   ui_icon_frame, fx_puff, fx_spark and fx_ring, are white or grey so a tint colours them.
// - Panels, buttons, frames and bars are drawn nine-sliced: DrawCmd::slice = the
//   k*Slice constant below keeps their corners round at any size.
// - Native sizes (pixels) are in the table in Art.cpp and can be asked of the library.
#include <array>
#include <string_view>

#include "engine/render/SpriteLibrary.h"

namespace Korvane::Art {

// Ships (player 192, booster flame 64 x 128 hanging down from the nozzles).
inline constexpr const char* PlayerShip = "ship_player";
inline constexpr const char* PlayerFlame = "ship_player_flame";
// Enemies, each with its own silhouette and colour.
inline constexpr const char* Asteroid = "enemy_asteroid";          // 160, brown rock
inline constexpr const char* Bomber = "enemy_bomber";              // 192, orange flying wing
inline constexpr const char* HeavyFighter = "enemy_heavy_fighter"; // 192, magenta armoured twin hull
inline constexpr const char* Fighter = "enemy_fighter";            // 128, red dart
inline constexpr const char* Cruiser = "enemy_cruiser";            // 256, long amber-lit capital ship
inline constexpr const char* Boss = "enemy_boss";                  // 256, crimson with a glowing core
inline constexpr const char* EnemyFlame = "enemy_flame";           // 48 x 96, orange exhaust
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
// Pickups and currency icons (64).
inline constexpr const char* ItemExperience = "item_exp";       // green gem
inline constexpr const char* ItemGold = "item_gold";            // coin
inline constexpr const char* ItemHealth = "item_health";        // red cross
inline constexpr const char* ItemMagnet = "item_magnet";
inline constexpr const char* ItemEnergy = "item_energy";        // lightning bolt
inline constexpr const char* ItemMysteryEgg = "item_mystery_egg";
inline constexpr const char* ItemPearl = "item_pearl";
// Background layers: an opaque base (stretch to the screen), tileable star fields
// (512, transparent; scroll at two speeds), a nebula cloud and a planet for scenery.
inline constexpr const char* BackgroundSpace = "bg_space";  // 180 x 320 (9:16), stretch to the screen
inline constexpr const char* StarsFar = "bg_stars_far";
inline constexpr const char* StarsNear = "bg_stars_near";
inline constexpr const char* Nebula = "bg_nebula";          // 256, soft: draw it large
inline constexpr const char* Planet = "bg_planet";          // 256
// Interface.
inline constexpr const char* Panel = "ui_panel";                    // 128, translucent navy, cyan edge
inline constexpr const char* Button = "ui_button";                  // 192 x 96, blue
inline constexpr const char* ButtonPressed = "ui_button_pressed";
inline constexpr const char* ButtonGreen = "ui_button_green";
inline constexpr const char* ButtonRed = "ui_button_red";
inline constexpr const char* ButtonGold = "ui_button_gold";
inline constexpr const char* ButtonWhite = "ui_button_white";       // for tinting
inline constexpr const char* Circle = "ui_circle";                  // 128
inline constexpr const char* Ring = "ui_ring";                      // 128
inline constexpr const char* Glow = "ui_glow";                      // 128
inline constexpr const char* IconFrame = "ui_icon_frame";           // 128, tint by quality
inline constexpr const char* BarBack = "ui_bar_back";               // 256 x 32
inline constexpr const char* BarFill = "ui_bar_fill";               // 256 x 32, tint per bar
inline constexpr const char* WhitePixel = "ui_white";               // 4, plain white

// Ability icons (128, round badges): weapons on a cyan ring, ship upgrades on a gold one.
inline constexpr const char* IconPlasma = "icon_plasma";
inline constexpr const char* IconMultiPlasma = "icon_multi_plasma";
inline constexpr const char* IconRocket = "icon_rocket";
inline constexpr const char* IconAstroMissile = "icon_astro_missile";
inline constexpr const char* IconBlackHole = "icon_black_hole";
inline constexpr const char* IconLaser = "icon_laser";
inline constexpr const char* IconHealth = "icon_health";                   // heart
inline constexpr const char* IconHealthRecharge = "icon_health_recharge";  // heart with a plus
inline constexpr const char* IconShield = "icon_shield";
inline constexpr const char* IconShieldRecharge = "icon_shield_recharge";  // shield in a turning arrow
inline constexpr const char* IconCollectRange = "icon_collect_range";      // magnet
inline constexpr const char* IconSpeed = "icon_speed";                     // chevrons (movement and move speed)
inline constexpr const char* IconExperience = "icon_experience";           // gem
inline constexpr const char* IconDamage = "icon_damage";                   // burst
inline constexpr const char* IconCriticalDamage = "icon_critical_damage";  // red burst with "!"
inline constexpr const char* IconCriticalChance = "icon_critical_chance";  // target
inline constexpr const char* IconDropChance = "icon_drop_chance";          // clover

// Nine-slice corner sizes (texture pixels) for DrawCmd::slice.
inline constexpr float kPanelSlice = 44.f;
inline constexpr float kButtonSlice = 40.f;
inline constexpr float kIconFrameSlice = 36.f;
inline constexpr float kBarSlice = 16.f;

// Adds every sprite above to the library (sizes at once, pixels when it generates).
void RegisterGameArt(eng::SpriteLibrary& library);

}  // namespace Korvane::Art
