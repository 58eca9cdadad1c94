#pragma once
// One pickup: shows its item's picture, drifts down, flies to the ship once the ship is
// within its collect range (or a magnet was collected), and is collected on reaching it.
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/ItemRequestData.h"
#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"

namespace eng {
class Camera;
class SpriteRenderer;
}  // namespace eng

namespace Korvane {
class ItemDatabase;
class Player;
}  // namespace Korvane

namespace Korvane::EXP {

class DroppedItem : public eng::Component {
public:
    // Handed over with every drop: kept inline, so that placing a pickup allocates nothing.
    using ReleaseAction = eng::InlineFunction<void(eng::GameObject*)>;
    static constexpr float kFallSpeed = 0.5f;
    static constexpr float kFlySpeed = 5.f;
    static constexpr float kCollectDistance = 0.5f;

    eng::SpriteRenderer* _itemImage = nullptr;  // shows the item's picture
    ItemDatabase* _itemDatabase = nullptr;      // the item table, for the picture

    void Initialize(const ItemRequestData& itemRequestData, ReleaseAction releaseAction);

    // Room on the events a pickup hears for this many more pickups than listen now, so that
    // pickups coming out of their pool subscribe without allocating.
    static void KeepRoomForPickups(std::size_t pickups);

    bool IsTriggered() const { return _isTriggered; }
    float Distance() const { return _distance; }
    float DistanceToCollect() const { return _distanceToCollect; }
    float Amount() const { return _amount; }
    const ItemRequestData& Request() const { return _itemRequestData; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGameStateChanged(GameStateData& data);
    void OnAbilityUpgraded(UpgradedAbility& upgraded);
    void OnItemCollected(ItemCollectRequest& request);
    void Collect();
    void Release();

    ItemRequestData _itemRequestData;
    ReleaseAction _releaseAction;
    eng::Ref<Player> _player;
    float _amount = 1.f;
    bool _isTriggered = false;
    float _distance = 0.f;
    float _distanceToCollect = 1.f;
    eng::Camera* _camera = nullptr;
};

}  // namespace Korvane::EXP
