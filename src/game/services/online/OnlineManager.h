#pragma once
// The game's wrapper around the online game backend: starts its services once per launch
// (sign-in, scores and names follow them), and gives every day comparison of the game its
// date text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/core/async/Task.h"
#include "game/core/data/LeaderboardID.h"

namespace Korvane {

class OnlineBackend;

class OnlineManager : public eng::Component, public eng::Singleton<OnlineManager> {
public:
    // Starts the backend; asynchronous, not awaited. Without a configured backend it
    // logs so and does nothing more.
    FireAndForget InitializeOnlineServices();

    // Posts a score to a leaderboard. Until the backend's services have started it warns
    // and posts nothing; then it needs a signed-in player.
    void AddNewScore(LeaderboardID leaderboardID, double score);

    // Today on the local clock as "yyyy-MM-dd".
    static std::string GetDateTimeNowOnlyDate();
    // The earliest date there is: "0001-01-01".
    static std::string GetDateTimeMinOnlyDate();

    // The backend of this process (none by default); not owned.
    static void SetBackend(OnlineBackend* backend) { _backend = backend; }
    static OnlineBackend* Backend() { return _backend; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline OnlineBackend* _backend = nullptr;
};

}  // namespace Korvane
