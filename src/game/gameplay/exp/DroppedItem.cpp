/*
 * Runs a pooled pickup from placing to return. Initialize resets it for a new flight, Update then
 * moves it and measures the distance to the ship, and collecting it or leaving the screen ends in
 * Release, which hands the object back through the stored action. Events reach it only between
 * OnEnable and OnDisable; they can set it flying, refresh its collect range or end its flight.
 */
#include "game/gameplay/exp/DroppedItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/data/ItemData.h"
#include "game/core/data/ItemDatabase.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/player/Player.h"

namespace Korvane::EXP {

void DroppedItem::OnEnable() {
    EventManager::OnGameStateChanged.Add(this, &DroppedItem::OnGameStateChanged);
    EventManager::OnAbilityUpgraded.Add(this, &DroppedItem::OnAbilityUpgraded);
    EventManager::OnItemCollected.Add(this, &DroppedItem::OnItemCollected);
}

void DroppedItem::KeepRoomForPickups(std::size_t pickups) {
    // Counts on top of the present listeners: with 3 of them and 500 pickups, room for 503 is
    // kept.
    EventManager::OnGameStateChanged.KeepRoom(EventManager::OnGameStateChanged.ListenerCount() + pickups);
    EventManager::OnAbilityUpgraded.KeepRoom(EventManager::OnAbilityUpgraded.ListenerCount() + pickups);
    EventManager::OnItemCollected.KeepRoom(EventManager::OnItemCollected.ListenerCount() + pickups);
}

void DroppedItem::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &DroppedItem::OnGameStateChanged);
    EventManager::OnAbilityUpgraded.Remove(this, &DroppedItem::OnAbilityUpgraded);
    EventManager::OnItemCollected.Remove(this, &DroppedItem::OnItemCollected);
}

void DroppedItem::Initialize(const ItemRequestData& itemRequestData, ReleaseAction releaseAction) {
    // A reused object may still carry the flag from its last flight and would home in at once.
    _isTriggered = false;
    _player = Player::Instance();
    _distanceToCollect = _player ? _player->CollectItemRange() : 0.f;
    _itemRequestData = itemRequestData;
    if (_itemImage) {
        // An item without a row in the table shows no picture.
        ItemData* row = _itemDatabase ? _itemDatabase->GetItemData(itemRequestData.ItemName) : nullptr;
        _itemImage->SetSprite(row ? row->ItemSprite : std::string());
        _itemImage->SetVisible(row != nullptr);
    }
    _amount = itemRequestData.Amount;
    transform().SetPosition(itemRequestData.Position);
    _releaseAction = std::move(releaseAction);
    gameObject()->SetActive(true);
    _camera = GameCamera();
}

// Collecting raises an event whose listeners may already release this pickup, so the second call
// must find it inactive and do nothing.
void DroppedItem::Release() {
    // Each appearance ends with one return to the pool.
    if (!gameObject()->ActiveSelf()) return;
    if (_releaseAction) _releaseAction(gameObject());
}

void DroppedItem::Update() {
    Player* player = _player.Get();
    if (!player) return;
    const float dt = eng::Time::DeltaTime();
    eng::Transform& t = transform();
    // The fall goes on during the flight: a 0.02 second frame drops 0.01, then moves up to 0.1
    // towards the ship.
    t.Translate({0.f, -kFallSpeed * dt, 0.f});
    eng::Vec3 ship = player->transform().Position();
    if (_isTriggered) t.SetPosition(eng::Vec3::MoveTowards(t.Position(), ship, kFlySpeed * dt));
    _distance = eng::Vec3::Distance(t.Position(), ship);
    if (_distance <= kCollectDistance) {
        Collect();
        return;
    }
    if (!_isTriggered && _distance <= _distanceToCollect) _isTriggered = true;
    if (!_camera) return;
    eng::Vec3 p = _camera->WorldToScreenPoint(t.Position());
    // On a screen 1080 wide it leaves below x -50 or above 1130; the 2000 beyond the height leaves
    // room for pickups dropped before they are in view.
    if (p.x < -50.f || p.x > _camera->pixelWidth + 50.f || p.y < 30.f || p.y > _camera->pixelHeight + 2000.f) Release();
}

void DroppedItem::Collect() {
    ItemCollectRequest request;
    request.ItemName = _itemRequestData.ItemName;
    request.WorldPosition = transform().Position();
    request.Amount = _amount;
    EventManager::OnItemCollectedEvent(request);
    Release();
}

void DroppedItem::OnGameStateChanged(GameStateData& data) {
    // A run that ends or restarts takes its pickups off the field, uncollected.
    if (data.GameState == GameState::Summary || data.GameState == GameState::StartMessage) Release();
}

// Reads the player's total instead of adding the bonus, so the player's own listener has to run
// first for the new range to be seen.
void DroppedItem::OnAbilityUpgraded(UpgradedAbility& upgraded) {
    if (upgraded.AbilityName == AbilityName::CollectItemRange)
        if (Player* player = _player.Get()) _distanceToCollect = player->CollectItemRange();
}

void DroppedItem::OnItemCollected(ItemCollectRequest& request) {
    if (request.ItemName == ItemName::Magnet) _isTriggered = true;
}

}  // namespace Korvane::EXP
