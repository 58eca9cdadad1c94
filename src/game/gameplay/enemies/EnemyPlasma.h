#pragma once
// An enemy plasma shot: flies straight along its own up axis, hurts the ship on a trigger
// contact and is destroyed then, or once it has left the screen bounds. Shots are made
// for one flight, not pooled, and ignore game states.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace eng {
class Camera;
}

namespace Korvane {

class EnemyPlasma : public eng::Component, public eng::IContactListener {
public:
    float _speed = 10.f;
    float _damage = 10.f;

    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // The shots on active objects now (for tools and checks).
    static const std::vector<EnemyPlasma*>& Live();
    // Destroys every shot in flight (a restarted run starts with a clear field).
    static void ClearAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;
    void Update() override;

private:
    size_t _liveSlot = size_t(-1);
    eng::Camera* _camera = nullptr;
};

}  // namespace Korvane
