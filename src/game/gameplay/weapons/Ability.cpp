/*
 * Carries a projectile through a cycle of launch, flight and return that repeats as its pool
 * reuses it. The public Initialize prepares and activates it, then calls the kind's own
 * Initialize; Update runs BaseUpdate and checks the screen edges. Hits, edges and run changes all
 * lead to ReleaseAbility, where _destroy marks the projectile as spent until DelayRelease has
 * handed it back.
 */
#include "game/gameplay/weapons/Ability.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/weapons/AbilitySO.h"

namespace Korvane::WeaponSystem {

void Ability::Awake() {
    if (!_boxCollider2D) _boxCollider2D = GetComponent<eng::BoxCollider2D>();
}

void Ability::ReadVolume() { _sfx_Volume = eng::Prefs::GetFloat("SFX_Volume", 0.5f); }

void Ability::Initialize(AbilitySO* abilitySO, ReleaseAction releaseAction) {
    ReadVolume();
    if (auto* model = _modelTransform.Get()) model->SetActive(true);
    if (auto* box = _boxCollider2D.Get()) box->SetEnabled(true);
    // Guards the subscriptions, so a reused projectile does not add its listeners again.
    if (!_isInitialize) {
        AbilityData = abilitySO;
        if (!_camera) _camera = GameCamera();
        EventManager::OnGameStateChanged.Add(this, &Ability::OnGameStateChanged);
        EventManager::OnAudioVolumeChanged.Add(this, &Ability::OnAudioVolumeChanged);
        ReadVolume();
        _releaseAction = std::move(releaseAction);
        _isInitialize = true;
    }
    // Activation comes before the kind's launch, because a kind may call ReleaseAbility there and
    // that call is ignored on an inactive object.
    gameObject()->SetActive(true);
    Initialize();
}

void Ability::KeepRoomForProjectiles(std::size_t projectiles) {
    EventManager::OnGameStateChanged.KeepRoom(EventManager::OnGameStateChanged.ListenerCount() + projectiles);
    EventManager::OnAudioVolumeChanged.KeepRoom(EventManager::OnAudioVolumeChanged.ListenerCount() + projectiles);
}

void Ability::Unsubscribe() {
    if (!_isInitialize) return;
    EventManager::OnGameStateChanged.Remove(this, &Ability::OnGameStateChanged);
    EventManager::OnAudioVolumeChanged.Remove(this, &Ability::OnAudioVolumeChanged);
}

void Ability::OnDestroy() { Unsubscribe(); }

void Ability::Update() {
    if (_destroy) return;
    BaseUpdate();
    // BaseUpdate may itself have released the projectile.
    if (_destroy) return;
    if (!AbilityData) ReleaseAbility();
    if (!_camera) return;
    // On a view 1080 pixels wide the projectile stays in play from x = -50 to x = 1130.
    eng::Vec3 p = _camera->WorldToScreenPoint(Base().Position());
    if (p.x < -kScreenMargin || p.x > _camera->pixelWidth + kScreenMargin)
        ReleaseAbility();
    else if (p.y < -kScreenMargin || p.y > _camera->pixelHeight + kScreenMargin)
        ReleaseAbility();
}

void Ability::MoveUp() {
    AbilitySO* data = AbilityData.Get();
    float speed = data ? data->MoveSpeed() : 0.f;
    eng::Transform& t = Base();
    t.Translate(t.Up() * (speed * eng::Time::DeltaTime()));
}

void Ability::OnTriggerEnter2D(eng::Collider2D* other) {
    // The flag limits a shot to one enemy: contacts after the first hit are dropped.
    if (_destroy || !other) return;
    auto* enemy = other->gameObject()->GetComponent<EnemyGroup::Enemy>();
    if (!enemy) return;
    enemy->TakeDamage(AbilityData.Get());
    // The kind's hook runs while the model is still visible and Destroyed() is still false.
    BaseDestroy();
    ReleaseAbility();
}

void Ability::ReleaseAbility() {
    // Already released, or waiting in the pool: a projectile returns to its pool once.
    if (_destroy || !gameObject()->ActiveInHierarchy()) return;
    _destroy = true;
    if (auto* model = _modelTransform.Get()) model->SetActive(false);
    if (auto* box = _boxCollider2D.Get()) box->SetEnabled(false);
    Invoke("DelayRelease", kReleaseDelay, [this] { DelayRelease(); });
}

void Ability::DelayRelease() {
    // The flag falls after the handover, so a ReleaseAbility call made during it has no effect.
    if (_releaseAction) _releaseAction(gameObject());
    _destroy = false;
}

// Pooled projectiles hear this too; the inactive check in ReleaseAbility turns them away.
void Ability::OnGameStateChanged(GameStateData& data) {
    // A run that ends or restarts takes its shots off the field.
    if (data.GameState == GameState::Summary || data.GameState == GameState::StartMessage) ReleaseAbility();
}

void Ability::OnAudioVolumeChanged(AudioType audioType) {
    if (audioType == AudioType::SFX) ReadVolume();
}

}  // namespace Korvane::WeaponSystem
