#pragma once
// How the ship, its shots and the pickups look: sprites of the art catalogue, flames and
// trails. Sorting layers of the run, back to front.
namespace eng {
class GameObject;
}

namespace Korvane {

namespace Art {
// Ships (player 192, booster flame 64 x 128 hanging down from the nozzles).
inline constexpr const char* PlayerShip = "ship_player";
inline constexpr const char* PlayerFlame = "ship_player_flame";
}  // namespace Art

namespace RunLayer {
inline constexpr int Pickups = 12;
inline constexpr int Shots = 15;
inline constexpr int ShipFlame = 19;
inline constexpr int Ship = 20;
}  // namespace RunLayer

// The ship's hull on its model object.
void DressShipModel(eng::GameObject* model);
// The thruster flame under `flame` (stretched by the booster) and its exhaust on `mount`.
void DressBooster(eng::GameObject* mount, eng::GameObject* flame);

}  // namespace Korvane
