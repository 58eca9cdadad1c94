/*
 * Drives the in-run overlay from game events: the clock, the three pickup counters, the hit flash
 * and the critical-hit markers. A run start clears the counters and makes icons ahead; a pickup
 * starts CollectItems, which sends off one unit at a time and has CollectAnimation fly an icon for
 * it. The number of units still to set off is shared with FinishCollecting, which adds them at
 * once when a new pickup or the end of the run cuts the routine short. Landed icons go to an idle
 * list per currency for reuse, while critical-hit markers come from a pool built in Start.
 */
#include "game/screens/inrun/PanelGamePlay.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/UiTweens.h"
#include "game/gameplay/defense/CriticalHitController.h"

namespace Korvane::UI {

namespace {

// A whole float with at least two digits, minus sign in front: 9 -> "09", -1 -> "-01".
std::string TwoDigits(float value) {
    const long n = std::lround(value);
    std::string digits = std::to_string(std::labs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

// At 125.5 seconds 474.5 remain, which gives 7 whole minutes and 54 whole seconds, so "07:54"; a
// clock at 0 reads "10:00". Both parts are floored before TwoDigits, so its rounding cannot turn
// 59.9 seconds into 60.
std::string PanelGamePlay::TimerText(float time) {
    const float remaining = kRunSeconds - time;
    const float minutes = std::floor(remaining / 60.f);
    const float seconds = std::floor(std::fmod(remaining, 60.f));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void PanelGamePlay::OnEnable() {
    Panel::OnEnable();
    EventManager::OnGameStateChanged.Add(this, &PanelGamePlay::OnGameStateChanged);
    EventManager::OnItemCollected.Add(this, &PanelGamePlay::OnItemCollected);
    GameManager::OnCurrentTimeChanged.Add(this, &PanelGamePlay::UpdateTimer);
    EventManager::OnPlayerTakeHit.Add(this, &PanelGamePlay::OnPlayerTakeHit);
    EventManager::OnCriticalHit.Add(this, &PanelGamePlay::OnCriticalHit);
}

// Mirrors OnEnable: a handler added there needs its removal here, or the event would keep calling
// a disabled screen.
void PanelGamePlay::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &PanelGamePlay::OnGameStateChanged);
    EventManager::OnItemCollected.Remove(this, &PanelGamePlay::OnItemCollected);
    GameManager::OnCurrentTimeChanged.Remove(this, &PanelGamePlay::UpdateTimer);
    EventManager::OnPlayerTakeHit.Remove(this, &PanelGamePlay::OnPlayerTakeHit);
    EventManager::OnCriticalHit.Remove(this, &PanelGamePlay::OnCriticalHit);
    Panel::OnDisable();
}

void PanelGamePlay::Start() {
    Panel::Start();
    LoadPool();
}

void PanelGamePlay::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::Start:
            // Icons still to come from a run restarted in the pause menu count for no one.
            StopCollecting();
            _tempGoldAmount = 0;
            _tempMysteryEggAmount = 0;
            _tempPearlAmount = 0;
            UpdateUI();
            EnableEventItemUI();
            MakeIconsAhead();
            Open();
            break;
        default:
            // The run's counters stand at its whole takings when it ends.
            FinishCollecting();
            Close();
            break;
    }
}

void PanelGamePlay::UpdateUI() {
    if (_textGold) _textGold->SetText(std::to_string(_tempGoldAmount));
    if (_textMysteryEgg) _textMysteryEgg->SetText(std::to_string(_tempMysteryEggAmount));
    if (_textPearl) _textPearl->SetText(std::to_string(_tempPearlAmount));
}

// The egg counter stays hidden unless the manager, its event table and the EnergyParadise row are
// all present and the event is active.
void PanelGamePlay::EnableEventItemUI() {
    if (!_rectTargetMystery) return;
    bool active = false;
    if (GameManager* manager = GameManager::Instance(); manager && manager->GameEventDatabase)
        if (GameEventData* event = manager->GameEventDatabase->GetGameEventData(GameEventName::EnergyParadise))
            active = event->IsEventActive();
    _rectTargetMystery->gameObject()->SetActive(active);
}

void PanelGamePlay::UpdateTimer(float time) {
    if (_textTimer) _textTimer->SetText(TimerText(time));
}

void PanelGamePlay::OnItemCollected(ItemCollectRequest& itemRequest) {
    // A new pickup cuts the icons of the previous one short; its units still count.
    FinishCollecting();
    // FinishCollecting has to run before this, since it reads _collectingItem to credit the old
    // pickup's leftover units.
    _collectingItem = itemRequest.ItemName;
    _collectUnitsLeft = 0;
    // Counts with the same loop condition as CollectItems, so both agree on fractions: an amount
    // of 2.5 gives three units, and zero or less gives none.
    for (int i = 0; float(i) < itemRequest.Amount; ++i) ++_collectUnitsLeft;
    _collectCoroutine = StartCoroutine(CollectItems(itemRequest));
}

// Drops the units still to set off without crediting them; FinishCollecting is the variant that
// credits them. Icons already flying are not touched.
void PanelGamePlay::StopCollecting() {
    if (_collectCoroutine) StopCoroutine(_collectCoroutine);
    _collectCoroutine = {};
    _collectUnitsLeft = 0;
}

void PanelGamePlay::FinishCollecting() {
    // Copied first because StopCollecting zeroes the count. If a pickup of five gold is cut after
    // two units have set off, three are left and are added here in one step.
    const int left = _collectUnitsLeft;
    const ItemName item = _collectingItem;
    StopCollecting();
    if (left <= 0) return;
    switch (item) {
        case ItemName::Gold: _tempGoldAmount += left; break;
        case ItemName::MysteryEgg: _tempMysteryEggAmount += left; break;
        case ItemName::Pearl: _tempPearlAmount += left; break;
        default: return;
    }
    // These units get no icon whose landing would refresh the label, so it is written now.
    UpdateUI();
}

// Takes the request by value because the coroutine goes on across waits, when the caller's
// reference may be gone.
eng::Routine PanelGamePlay::CollectItems(ItemCollectRequest itemRequest) {
    for (int i = 0; float(i) < itemRequest.Amount; ++i) {
        // The unit leaves the outstanding count and enters its counter with no wait between, so a
        // routine stopped at the wait below has neither lost a unit nor left one for
        // FinishCollecting to count twice.
        --_collectUnitsLeft;
        switch (itemRequest.ItemName) {
            case ItemName::Gold:
                ++_tempGoldAmount;
                CollectAnimation(_goldPrefab, _targetGoldImage, itemRequest.ScreenPosition());
                break;
            case ItemName::MysteryEgg:
                ++_tempMysteryEggAmount;
                CollectAnimation(_mysteryPrefab, _targetMysteryImage, itemRequest.ScreenPosition());
                break;
            case ItemName::Pearl:
                ++_tempPearlAmount;
                CollectAnimation(_pearlPrefab, _targetPearlImage, itemRequest.ScreenPosition());
                break;
            default:
                break;
        }
        co_await eng::WaitForSeconds{kUnitInterval};
    }
    // Clears the finished routine's handle so that StopCollecting does not try to stop it later.
    _collectCoroutine = {};
    _collectUnitsLeft = 0;
}

void PanelGamePlay::CollectAnimation(const eng::Template& prefab, eng::RectTransform* target, eng::Vec3 screenPosition) {
    if (!prefab || !target) {
        eng::Log::Error("Prefab or Target RectTransform is null");
        return;
    }
    IconKind& kind = KindOf(prefab);
    eng::GameObject* icon = nullptr;
    // Takes the most recently landed icon first and discards references whose object is gone.
    while (!icon && !kind.idle.empty()) {
        icon = kind.idle.back().Get();
        kind.idle.pop_back();
    }
    // None landed: one made ahead sets off as a landed one does, and wakes as it goes.
    while (!icon && kind.aheadTaken < kind.ahead.size()) icon = kind.ahead[kind.aheadTaken++].Get();
    if (icon) {
        // A landed icon sets off again: last under its counter, as a new one would be, and
        // placed as a new one is before it moves to the pickup.
        icon->SetParent(target->gameObject(), false);
        icon->SetActive(true);
        if (auto* rect = icon->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.f, 0.f});
    } else {
        icon = eng::Instantiate(prefab, target->gameObject());
        if (!icon) return;
        // Room for every icon made so far to wait for its next flight, taken now.
        kind.idle.reserve(++kind.made);
        ReserveIconRoom();
    }
    // Must follow the parenting and the anchored reset above, which would otherwise move the icon
    // off the pickup's position.
    icon->transform().SetPosition({screenPosition.x, screenPosition.y, 0.f});
    eng::RectTransform* iconRect = icon->GetComponent<eng::RectTransform>();
    if (!iconRect) return;
    eng::Ref<eng::GameObject> iconRef(icon);
    const size_t kindIndex = size_t(&kind - _iconKinds);
    MoveAnchored(iconRect, target->AnchoredPosition(), kFlightSeconds)->OnComplete([this, iconRef, kindIndex] {
        // The counter is the icon's parent, alive while the icon is.
        eng::GameObject* done = iconRef.Get();
        if (!done) return;
        if (eng::GameObject* counter = done->Parent())
            if (auto* t = counter->GetComponent<eng::RectTransform>()) {
                eng::Ref<eng::RectTransform> targetRef(t);
                // Both pulse tweens aim at fixed scales, 1.5 and then 1, so overlapping pulses do
                // not multiply. One pulse takes 0.4 seconds in all.
                eng::Tweens::Scale(t->transform(), {kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds)
                    ->OnComplete([targetRef] {
                        if (eng::RectTransform* again = targetRef.Get())
                            eng::Tweens::Scale(again->transform(), {1.f, 1.f, 1.f}, kPulseSeconds);
                    });
            }
        // Kept for the next unit of its kind, out of sight and off the counter.
        done->SetActive(false);
        done->SetParent(gameObject(), false);
        _iconKinds[kindIndex].idle.push_back(iconRef);
        // The totals rose when the units set off, so the label can run ahead of the icons: with a
        // unit every 0.1 seconds and a flight of 1 second, the first landing of a ten-unit pickup
        // can already show all ten.
        UpdateUI();
    });
}

void PanelGamePlay::ReserveIconRoom() {
    size_t made = 0, waiting = 0;
    for (const IconKind& each : _iconKinds)
        made += each.made, waiting += each.idle.size() + each.ahead.size() - each.aheadTaken;
    // Sized for the moment when all icons made are back under the holder. With 40 children, 30 of
    // them waiting icons, and 33 icons made, it reserves 40 - 30 + 33 = 43.
    gameObject()->ReserveChildren(gameObject()->Children().size() - waiting + made);
}

void PanelGamePlay::MakeIconsAhead() {
    // Same order as _iconKinds and KindOf: gold, mystery egg, pearl.
    const eng::Template* prefabs[] = {&_goldPrefab, &_mysteryPrefab, &_pearlPrefab};
    eng::RectTransform* targets[] = {_targetGoldImage, _targetMysteryImage, _targetPearlImage};
    for (size_t k = 0; k < 3; ++k) {
        const eng::Template& prefab = *prefabs[k];
        IconKind& kind = KindOf(prefab);
        // kIconsAhead works out to 11: ten units set off during a one-second flight, plus one. The
        // made count is not reset between runs, so a kind that has reached 11 is skipped at later
        // starts.
        if (!prefab || !targets[k] || kind.made >= kIconsAhead) continue;
        // Removes the entries already sent off, so that aheadTaken can restart at 0 and still
        // point at the first waiting icon.
        kind.ahead.erase(kind.ahead.begin(), kind.ahead.begin() + std::ptrdiff_t(kind.aheadTaken));
        kind.aheadTaken = 0;
        kind.ahead.reserve(kIconsAhead);
        while (kind.made < kIconsAhead) {
            eng::GameObject* icon = eng::InstantiateDormant(prefab, gameObject());
            // Stops at a failed creation instead of looping on it. The made count stays below
            // kIconsAhead, so the next run start tries again.
            if (!icon) break;
            kind.ahead.emplace_back(icon);
            ++kind.made;
        }
        kind.idle.reserve(kind.made);
        // Their counter holds them all while they fly.
        eng::GameObject* counter = targets[k]->gameObject();
        counter->ReserveChildren(counter->Children().size() + kind.made);
    }
    ReserveIconRoom();
}

// Compares addresses, not contents, so callers must pass the member templates themselves; a copy
// would be taken for gold.
PanelGamePlay::IconKind& PanelGamePlay::KindOf(const eng::Template& prefab) {
    if (&prefab == &_mysteryPrefab) return _iconKinds[1];
    if (&prefab == &_pearlPrefab) return _iconKinds[2];
    return _iconKinds[0];
}

void PanelGamePlay::OnPlayerTakeHit() {
    eng::CanvasGroup* flash = _cgPlayerTakeHit;
    if (!flash) return;
    eng::Ref<eng::CanvasGroup> flashRef(flash);
    // Rises to half alpha and falls back to 0, a quarter of a second each way. The Ref covers a
    // flash group destroyed before the rise completes.
    FadeGroup(flash, kHitFlashAlpha, kHitFlashSeconds)->OnComplete([flashRef] {
        if (eng::CanvasGroup* group = flashRef.Get()) FadeGroup(group, 0.f, kHitFlashSeconds);
    });
}

// The callbacks passed below create a marker, hand it out and take it back, in that order. A
// second call keeps the existing pool, since markers in use still release into it.
void PanelGamePlay::LoadPool() {
    if (_criticalHitPool) return;
    using Marker = eng::Ref<eng::GameObject>;
    _criticalHitPool = std::make_unique<eng::ObjectPool<Marker>>(
        [this]() -> Marker {
            eng::GameObject* marker = eng::Instantiate(_criticalHitPrefab, nullptr);
            if (marker) {
                marker->transform().SetPosition({0.f, 0.f, 0.f});
                marker->transform().SetRotation(0.f);
            }
            return Marker(marker);
        },
        [this](Marker marker) {
            eng::GameObject* object = marker.Get();
            if (!object) return;
            if (auto* controller = object->GetComponent<Defense::CriticalHitController>())
                controller->Initialize([this](eng::GameObject* released) {
                    if (_criticalHitPool) _criticalHitPool->Release(Marker(released));
                });
            // Activated after Initialize, so the controller already holds its release callback
            // when the marker wakes.
            object->SetActive(true);
        },
        [](Marker marker) {
            if (eng::GameObject* object = marker.Get()) object->SetActive(false);
        },
        nullptr, kMarkerPoolCapacity, kMarkerPoolMax);
}

void PanelGamePlay::OnCriticalHit(eng::Vec3 position) {
    if (!_criticalHitPool) return;
    // The hand-out callback has already activated the marker; this replaces the position left from
    // its previous use. An empty reference shows nothing.
    if (eng::GameObject* marker = _criticalHitPool->Get().Get()) marker->transform().SetPosition(position);
}

}  // namespace Korvane::UI
