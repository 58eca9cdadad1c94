#pragma once
// The game's wrapper around the analytics service. It starts the service once per launch
// and records named events; until the service is ready every event is dropped with the
// warning "Firebase is not initialized." (nothing is queued). It records the start and
// the outcome of every run itself: game_start at Start, game_win or game_lose at the
// Summary of a won or lost run (a run given up records nothing).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/core/async/Task.h"
#include "game/core/data/FirebaseEvent.h"

namespace Korvane {

class AnalyticsSdk;
struct GameStateData;

class FirebaseManager : public eng::Component, public eng::Singleton<FirebaseManager> {
public:
    // True once analytics is ready. Without a configured service the start completes
    // with false in the next main-thread phase.
    Task<bool> InitializeFirebaseSystem();

    static void LogEvent(FirebaseEvent firebaseEvent);
    static void LogEvent(FirebaseEvent firebaseEvent, std::string_view parameterName, std::string_view parameterValue);

    // The analytics service of this process (none by default); not owned.
    static void SetSdk(AnalyticsSdk* sdk) { _sdk = sdk; }
    static AnalyticsSdk* Sdk() { return _sdk; }
    static bool IsInitialized() { return FirebaseInitialized; }
    // Back to "not ready", for a fresh game session in the same process (tests).
    static void ResetSession() { FirebaseInitialized = false; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task<bool> InitializeFirebase();
    void OnGameStateChanged(GameStateData& data);

    static inline bool FirebaseInitialized = false;
    static inline AnalyticsSdk* _sdk = nullptr;
};

}  // namespace Korvane
