/*
 * Steers the ship's body towards the first finger while a run is on. OnGameStateChanged opens and
 * closes the gate that Update checks, and Start finds the camera and the optional booster. Each
 * steering frame turns the touch into a world target, moves the body part of the way, derives a
 * velocity and passes its upward part to the flame.
 */
#include "game/gameplay/movement/Movement.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/movement/Booster.h"
#include "game/gameplay/player/ShipParts.h"

namespace Korvane::MovementSystem {

void Movement::Awake() {
    if (!_rigidbody2D) _rigidbody2D = GetComponent<eng::Rigidbody2D>();
    _isGameStarted = false;
}

void Movement::OnEnable() { EventManager::OnGameStateChanged.Add(this, &Movement::OnGameStateChanged); }

void Movement::OnDisable() { EventManager::OnGameStateChanged.Remove(this, &Movement::OnGameStateChanged); }

void Movement::Start() {
    if (ShipParts* parts = ShipParts::Instance())
        if (eng::Transform* mount = parts->GetPart(RequirePart::Booster)) _booster = mount->gameObject()->GetComponent<Booster>();
    _camera = GameCamera();
    // Depth handed to ScreenToWorldPoint: a camera at z -10 gives 10, its distance to the plane z
    // 0.
    _distanceToCamera = _camera ? std::fabs(_camera->transform().Position().z) : 0.f;
}

void Movement::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::Start) {
        _isGameStarted = true;
        return;
    }
    // Any state but Start ends steering and stops the body, so it does not drift on.
    _isGameStarted = false;
    if (_rigidbody2D) {
        _rigidbody2D->linearVelocity = {};
        _rigidbody2D->angularVelocity = 0.f;
    }
}

void Movement::Update() {
    if (!_isGameStarted || !_rigidbody2D || !_camera) return;
    if (eng::Input::TouchCount() == 0) return;
    const eng::Touch& touch = eng::Input::GetTouch(0);
    if (eng::Input::IsPointerOverUI(touch.fingerId)) return;
    switch (touch.phase) {
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary: {
            const float dt = eng::Time::DeltaTime();
            _screenPosition = {touch.position.x, touch.position.y, _distanceToCamera};
            _worldPosition = _camera->ScreenToWorldPoint(_screenPosition) + _shipOffset;
            _movementSpeed = dt * _moveSpeed * _movementSpeedMultiplier;
            // A 0.02 second frame at speed 10 covers 0.2 of the gap; the cap at 1 keeps a long
            // frame from overshooting the target.
            float t = std::clamp(_movementSpeed, 0.f, 1.f);
            eng::Vec2 p = _rigidbody2D->Position();
            eng::Vec2 target = _worldPosition.xy();
            _rigidbody2D->MovePosition(p + (target - p) * t);
            // A zero frame time would divide by zero; the last velocity is kept then.
            if (dt > 0.f) {
                eng::Vec2 v = (_rigidbody2D->Position() - transform().Position().xy()) / dt;
                _velocity = {v.x, v.y, 0.f};
            }
            if (_booster) {
                if (_velocity.y > 0.f) {
                    // Climbing at 5 gives 0.45; ControlBooster holds the result to its limits, so
                    // from about 7.8 the flame grows no longer.
                    _boostPower = _velocity.y * 0.09f;
                    _booster->ControlBooster(_boostPower);
                } else {
                    _booster->ControlBooster(0.15f);
                }
            }
            break;
        }
        case eng::TouchPhase::Ended: _rigidbody2D->linearVelocity = {}; break;
        default: break;
    }
}

}  // namespace Korvane::MovementSystem
