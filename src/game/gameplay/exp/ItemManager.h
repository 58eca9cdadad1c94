#pragma once
// Places the pickups that destroyed enemies drop: one pooled pickup per request. When too
// many pickups are out, it collects a magnet on its own so that all of them fly to the ship.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/data/ItemRequestData.h"

namespace Korvane::EXP {

class ItemManager : public eng::Component {
public:
    static constexpr size_t kPoolCapacity = 500;
    static constexpr size_t kPoolMaxWaiting = 1000;
    // The crowd rule: taking a pickup while more than this many are out pulls them all in.
    static constexpr size_t kCrowdLimit = 65;
    // Pickups made ahead when the scene starts: past the crowd limit the ones out are
    // pulled in, so a field rarely holds more than the limit and the one that set it off.
    static constexpr size_t kMadeAhead = kCrowdLimit + 1;

    eng::Template _itemPrefab;

    void ReleasePool(eng::GameObject* item);
    const eng::ObjectPool<eng::Ref<eng::GameObject>>* Pool() const { return _itemPool.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnItemRequested(ItemRequestData& request);
    std::unique_ptr<eng::ObjectPool<eng::Ref<eng::GameObject>>> _itemPool;
};

}  // namespace Korvane::EXP
