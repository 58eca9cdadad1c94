#pragma once
// The ship of the GamePlay scene: its layout (mount points, menu and play positions,
// steering) and its object tree, and the templates of the player's projectiles.
#include <vector>

#include "engine/core/Math.h"
#include "game/gameplay/player/RequirePart.h"

namespace eng {
class GameObject;
}

namespace Korvane {

class Player;

struct ShipMount {
    RequirePart Part;
    eng::Vec2 LocalPosition;
    float LocalRotation = 0.f;  // degrees; 0 fires straight up
};

struct ShipLayout {
    eng::Vec3 MainMenuPosition{0.f, -1.5f, 0.f};
    eng::Vec3 PlayPosition{0.f, -3.2f, 0.f};
    float MoveSpeed = 12.f;               // catch-up rate per second
    eng::Vec3 FingerOffset{0.f, 1.1f, 0.f};  // the ship flies this far above the finger
    eng::Vec2 ColliderSize{0.7f, 0.8f};
    std::vector<ShipMount> Mounts;

    static ShipLayout Default();
};

// Builds the ship (Player, DefenseSystem, EXPSystem, Movement, body, collider, ShipParts,
// mounts and the booster flame) under `parent`.
Player* BuildShip(const ShipLayout& layout, eng::GameObject* parent = nullptr);

// Registers the projectile templates by name ("Projectile_Plasma", ...); idempotent.
void RegisterProjectileTemplates();

}  // namespace Korvane
