#include "game/gameplay/exp/ItemManager.h"

#include "engine/core/GameObject.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/exp/DroppedItem.h"

namespace Korvane::EXP {

namespace {
// A new pickup waits switched off at the origin until it is placed.
eng::Ref<eng::GameObject> Parked(eng::GameObject* obj) {
    if (obj) {
        obj->SetActive(false);
        obj->transform().SetPosition({0, 0, 0});
        obj->transform().SetRotation(0.f);
    }
    return eng::Ref<eng::GameObject>(obj);
}
}  // namespace

void ItemManager::Awake() {
    _itemPool = std::make_unique<eng::ObjectPool<eng::Ref<eng::GameObject>>>(
        [this] { return Parked(eng::Instantiate(_itemPrefab)); },
        [this](eng::Ref<eng::GameObject> ref) {
            if (_itemPool->CountActive() > kCrowdLimit) {
                ItemCollectRequest magnet;
                magnet.ItemName = ItemName::Magnet;
                magnet.WorldPosition = {0, 0, 0};
                magnet.Amount = 0.f;
                EventManager::OnItemCollectedEvent(magnet);
            }
            if (eng::GameObject* obj = ref.Get()) obj->SetActive(true);
        },
        [](eng::Ref<eng::GameObject> ref) {
            if (eng::GameObject* obj = ref.Get()) obj->SetActive(false);
        },
        [](eng::Ref<eng::GameObject> ref) {
            if (eng::GameObject* obj = ref.Get()) eng::Destroy(obj);
        },
        kPoolCapacity, kPoolMaxWaiting);
    // Pickups made ahead wake, the first time one is taken, as a new one would be made
    // then: built (woken), then parked.
    _itemPool->SetMakeAhead([this] { return eng::Ref<eng::GameObject>(eng::InstantiateDormant(_itemPrefab)); },
                            [](eng::Ref<eng::GameObject>& ref) {
                                eng::GameObject* obj = ref.Get();
                                if (!obj) return false;
                                obj->SetActive(true);
                                Parked(obj);
                                return true;
                            });
    // The events the pickups hear keep room for a full pool of them (a run has far fewer
    // out at once), so that a kill places its pickups without those lists growing.
    DroppedItem::KeepRoomForPickups(kPoolCapacity);
}

void ItemManager::Start() {
    if (_itemPool) _itemPool->MakeAhead(kMadeAhead);
}

void ItemManager::OnEnable() { EventManager::OnItemRequested.Add(this, &ItemManager::OnItemRequested); }

void ItemManager::OnDisable() { EventManager::OnItemRequested.Remove(this, &ItemManager::OnItemRequested); }

void ItemManager::OnItemRequested(ItemRequestData& request) {
    if (!_itemPool) return;
    eng::GameObject* obj = _itemPool->Get().Get();
    if (!obj) return;
    auto* item = obj->GetComponent<DroppedItem>();
    if (!item) return;
    eng::Ref<ItemManager> self(this);
    item->Initialize(request, [self](eng::GameObject* o) {
        if (self) self->ReleasePool(o);
    });
}

void ItemManager::ReleasePool(eng::GameObject* item) {
    if (_itemPool && item) _itemPool->Release(eng::Ref<eng::GameObject>(item));
}

}  // namespace Korvane::EXP
