#pragma once
// The game scene's central manager: asks for 60 frames per second, runs the start-up
// sequence (SystemReset, SystemLoad, SystemReady and MainMenu at the ends of four
// consecutive frames, then the daily-reward panel and the online services), and keeps
// the run clock.
//
// The run clock counts game seconds from Start to Summary, clamped to 0..600, and stands
// still while the cruiser or the boss is on the field. Every write of CurrentTime raises
// OnCurrentTimeChanged, which happens twice in every running frame (the advanced value,
// then the clamped one) and once with 0 at Start.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/routines/Routine.h"
#include "game/core/async/Task.h"
#include "game/core/data/SpecialEnemyAction.h"
#include "game/core/events/Event.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class PlayerData;
class ProductDatabase;
class GameEventDatabase;

class GameManager : public eng::Component, public eng::Singleton<GameManager> {
public:
    static constexpr float kMaxRunTime = 600.f;
    static constexpr int kTargetFrameRate = 60;

    // Listeners get the clock's new value each time it is written.
    static inline constinit Event<float> OnCurrentTimeChanged;

    float CurrentTime() const { return currentTime; }
    // Stores the value, then raises OnCurrentTimeChanged with it.
    void SetCurrentTime(float value);

    // A run is under way (from Start until Summary).
    bool IsGameStarted() const { return _isGameStarted; }
    // The clock is held while the cruiser or the boss is on the field.
    bool IsTimerStop() const { return _isTimerStop; }

    // The shared designer assets, set by the scene.
    Korvane::PlayerData* PlayerData = nullptr;
    Korvane::ProductDatabase* ProductDatabase = nullptr;
    Korvane::GameEventDatabase* GameEventDatabase = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine InitializedGameState();
    FireAndForget StartSystem();
    void OnGameStateChanged(GameStateData& gameStateData);
    void OnSpecialEnemyActionRecorded(SpecialEnemyAction action);
    void StartState();
    void EndState();

    bool _isGameStarted = false;
    float currentTime = 0.f;
    bool _isTimerStop = false;
};

}  // namespace Korvane
