#pragma once
// A player projectile: the component on a projectile template, launched from its ability's
// pool onto a ship mount, flying by its kind's rule, hurting the enemy it touches and
// returning to the pool one second after it leaves play. A projectile listens on the bus
// from its first launch for the rest of its life, also while it waits in its pool.
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "game/core/data/AudioType.h"
#include "game/core/state/GameStateData.h"

namespace eng {
class Camera;
class BoxCollider2D;
}  // namespace eng

namespace Korvane::WeaponSystem {

class AbilitySO;

class Ability : public eng::Component, public eng::IContactListener {
public:
    // Kept inside the projectile (it holds a handle to its ability): a first launch
    // allocates nothing for it.
    using ReleaseAction = eng::InlineFunction<void(eng::GameObject*)>;
    // A projectile leaves play this far (in screen pixels) past the screen's edge...
    static constexpr float kScreenMargin = 50.f;
    // ...and goes back to its pool this long (game time) after it left play.
    static constexpr float kReleaseDelay = 1.f;

    eng::Ref<AbilitySO> AbilityData;
    eng::Transform* BaseTransform = nullptr;          // the root the kinds move (own transform when unset)
    eng::Ref<eng::GameObject> _modelTransform;        // the visible model, hidden on release
    eng::Ref<eng::BoxCollider2D> _boxCollider2D;      // contact with enemies, off on release

    // Launches the projectile for `abilitySO`; `releaseAction` hands it back to the pool.
    // Both are taken at the first launch only: a pooled projectile keeps them.
    void Initialize(AbilitySO* abilitySO, ReleaseAction releaseAction);
    // Room on the events a projectile hears from its first launch on, for that many more
    // (made ahead by their pool, they subscribe later, in the middle of play).
    static void KeepRoomForProjectiles(std::size_t projectiles);
    bool Destroyed() const { return _destroy; }
    void SetDestroyed(bool destroyed) { _destroy = destroyed; }
    // Hides the projectile and returns it to its pool one second of game time later.
    void ReleaseAbility();
    float SfxVolume() const { return _sfx_Volume; }
    bool IsInitialized() const { return _isInitialize; }

protected:
    // The kind's own launch and flight.
    virtual void Initialize() = 0;
    virtual void BaseUpdate() = 0;
    // Called on a hit.
    virtual void BaseDestroy() {}
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    eng::Transform& Base() { return BaseTransform ? *BaseTransform : transform(); }
    void MoveUp();
    eng::Camera* _camera = nullptr;

private:
    void OnGameStateChanged(GameStateData& data);
    void OnAudioVolumeChanged(AudioType audioType);
    void ReadVolume();
    void DelayRelease();
    void Unsubscribe();

    bool _destroy = false;
    float _sfx_Volume = 0.5f;
    ReleaseAction _releaseAction;
    bool _isInitialize = false;
};

}  // namespace Korvane::WeaponSystem
