#pragma once
// A kinematic 2D body. It moves its object in the physics phase of the frame: to the
// position of a move request when one was made since the last step, else by its velocity.
// It is never pushed by contacts; kinematic bodies report contacts with each other.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    Vec2 linearVelocity;          // world units per second
    float angularVelocity = 0.f;  // degrees per second

    // Asks the body to be at `position` after the next physics step (velocity is not
    // applied in that step).
    void MovePosition(Vec2 position) { _moveRequest = position; }
    // Where the body stands for this frame's physics: the pending move request if there is
    // one, else its object's world position.
    Vec2 Position() const;

    // Applies the move request or the velocity for a step of `dt` seconds.
    void StepBody(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Vec2> _moveRequest;
};

}  // namespace eng
