#pragma once
// The in-run display: the remaining time, the gold, mystery eggs and pearls picked up in
// this run, a flash when the ship is hit, and a marker at every critical hit. Picked-up
// currencies fly as small icons, one per unit, from the pickup to their counter, and the
// counter's icon pulses as each one lands. A pickup that comes while the icons of the
// previous one are still setting off cuts those icons short; their units count at once.
//
// The screen stays enabled while its root is hidden, so the timer and the counters follow
// their events whether or not the overlay shows. Its counters are for display only: the
// profile and the summary count the same pickups on their own. Nothing here takes a touch
// but the pause button, so the overlay never swallows steering.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routines/Routine.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/state/GameStateData.h"
#include "game/core/ui/Panel.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Label;
class RectTransform;
}  // namespace eng

namespace Korvane::UI {

class PanelGamePlay : public Panel {
public:
    static constexpr float kRunSeconds = 600.f;
    static constexpr float kUnitInterval = 0.1f;   // between two flying icons of one pickup
    static constexpr float kFlightSeconds = 1.f;
    // The icons of one kind in flight at once while one pickup's units set off: what each
    // kind has made when a run starts. Pickups that cut each other short can have more
    // in flight; those are made when they set off.
    static constexpr size_t kIconsAhead = size_t(kFlightSeconds / kUnitInterval + 0.5f) + 1;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr float kHitFlashAlpha = 0.5f;
    static constexpr float kHitFlashSeconds = 0.25f;
    static constexpr size_t kMarkerPoolCapacity = 100;
    static constexpr size_t kMarkerPoolMax = 200;

    // Scene data.
    eng::Template _goldPrefab, _mysteryPrefab, _pearlPrefab;  // one flying unit each
    eng::Template _criticalHitPrefab;                          // carries a CriticalHitController
    eng::RectTransform* _targetGoldImage = nullptr;
    eng::RectTransform* _targetPearlImage = nullptr;
    eng::RectTransform* _targetMysteryImage = nullptr;
    eng::RectTransform* _rectTargetMystery = nullptr;  // the whole egg counter
    eng::Label* _textGold = nullptr;
    eng::Label* _textMysteryEgg = nullptr;
    eng::Label* _textPearl = nullptr;
    eng::Label* _textTimer = nullptr;
    eng::CanvasGroup* _cgPlayerTakeHit = nullptr;  // may be absent

    // Start: counters to 0 and open; any other state: close.
    void OnGameStateChanged(GameStateData& gameStateData);
    // Restarts the collect routine for this request.
    void OnItemCollected(ItemCollectRequest& itemRequest);
    // The remaining time of a run clock reading `time`.
    void UpdateTimer(float time);
    void OnPlayerTakeHit();
    void OnCriticalHit(eng::Vec3 position);
    void UpdateUI();
    void EnableEventItemUI();
    eng::Routine CollectItems(ItemCollectRequest itemRequest);
    void CollectAnimation(const eng::Template& prefab, eng::RectTransform* target, eng::Vec3 screenPosition);
    void LoadPool();

    // "mm:ss" left of the run's ten minutes at a clock reading of `time` seconds.
    static std::string TimerText(float time);

    int TempGoldAmount() const { return _tempGoldAmount; }
    int TempMysteryEggAmount() const { return _tempMysteryEggAmount; }
    int TempPearlAmount() const { return _tempPearlAmount; }
    const eng::ObjectPool<eng::Ref<eng::GameObject>>* CriticalHitPool() const { return _criticalHitPool.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int _tempGoldAmount = 0;
    int _tempMysteryEggAmount = 0;
    int _tempPearlAmount = 0;
    eng::RoutineHandle _collectCoroutine;
    // The units of the running collect routine that have not set off yet.
    ItemName _collectingItem = ItemName::Gold;
    int _collectUnitsLeft = 0;
    void StopCollecting();
    void FinishCollecting();
    std::unique_ptr<eng::ObjectPool<eng::Ref<eng::GameObject>>> _criticalHitPool;
    // The flying icons of each kind (gold, mystery egg, pearl): how many were made, and the
    // landed ones, inactive under the screen's holder until a unit of their kind sets off.
    // Icons made ahead wait dormant there too, in the order they were made, until they
    // first set off.
    struct IconKind {
        size_t made = 0;
        std::vector<eng::Ref<eng::GameObject>> idle;
        std::vector<eng::Ref<eng::GameObject>> ahead;
        size_t aheadTaken = 0;
    };
    IconKind _iconKinds[3];
    IconKind& KindOf(const eng::Template& prefab);
    // Makes each kind's icons up to kIconsAhead, dormant (at the start of a run).
    void MakeIconsAhead();
    // Room under the holder for every icon made to wait there.
    void ReserveIconRoom();
};

}  // namespace Korvane::UI
