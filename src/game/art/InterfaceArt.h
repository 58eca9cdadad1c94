#pragma once
// The interface's sprites: panels, buttons, frames, bars and the abilities' icons (see
// Art.h for the catalogue's conventions; the level-up cards are in ScreenArt.h).

namespace Korvane::Art {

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

}  // namespace Korvane::Art
