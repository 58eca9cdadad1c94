#pragma once
// Something that takes fixed damage: enemy bodies and enemy shots hit the ship through it.
namespace Korvane {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(float damage) = 0;
};

}  // namespace Korvane
