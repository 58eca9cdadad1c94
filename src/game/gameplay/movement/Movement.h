#pragma once
// Touch steering: during a run the ship's body follows the first finger with an
// exponential catch-up, offset so that the finger does not hide the ship, and the booster
// flame stretches as the ship climbs.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/state/GameStateData.h"

namespace eng {
class Camera;
class Rigidbody2D;
}  // namespace eng

namespace Korvane::MovementSystem {

class Booster;

class Movement : public eng::Component {
public:
    float _moveSpeed = 10.f;
    eng::Vec3 _shipOffset;
    eng::Rigidbody2D* _rigidbody2D = nullptr;

    // Adds to the speed multiplier.
    void SetMovementSpeed(float speed) { _movementSpeedMultiplier += speed; }

    bool IsGameStarted() const { return _isGameStarted; }
    float LastStepFactor() const { return _movementSpeed; }
    float BoostPower() const { return _boostPower; }
    eng::Vec3 Velocity() const { return _velocity; }
    eng::Vec3 WorldPosition() const { return _worldPosition; }
    Booster* GetBooster() const { return _booster; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnGameStateChanged(GameStateData& data);

    Booster* _booster = nullptr;
    eng::Camera* _camera = nullptr;
    float _movementSpeedMultiplier = 1.f;
    float _distanceToCamera = 0.f;
    float _movementSpeed = 0.f;
    float _boostPower = 0.f;
    eng::Vec3 _velocity;
    eng::Vec3 _screenPosition;
    eng::Vec3 _worldPosition;
    bool _isGameStarted = false;
};

}  // namespace Korvane::MovementSystem
