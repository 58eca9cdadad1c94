#pragma once
// The scenery's sprites (see Art.h for the catalogue's conventions).

namespace Korvane::Art {

// Background layers: an opaque base (stretch to the screen), tileable star fields
// (512, transparent; scroll at two speeds), a nebula cloud and a planet for scenery.
inline constexpr const char* BackgroundSpace = "bg_space";  // 180 x 320 (9:16), stretch to the screen
inline constexpr const char* StarsFar = "bg_stars_far";
inline constexpr const char* StarsNear = "bg_stars_near";
inline constexpr const char* Nebula = "bg_nebula";          // 256, soft: draw it large
inline constexpr const char* Planet = "bg_planet";          // 256

}  // namespace Korvane::Art
