#pragma once
// The game's wrapper around the online game backend. It starts the backend once per
// launch, signs the player in anonymously, announces the sign-in on the event bus
// (OnAuthenticationAction: Initialized, then Authenticated at the end of the frame of each
// signed-in notice), posts leaderboard scores, sets the player's name at the backend and
// deletes the account on request. It also gives every day comparison its date text.
//
// Every operation is fire-and-forget: it starts on the main thread, resumes there when
// the backend answers, and reports only through the bus, message boxes and the log (codes
// "1000" to "1006", each an information entry followed by the failure).
#include <array>
#include <functional>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/routines/Routine.h"
#include "game/core/async/Task.h"
#include "game/core/data/LeaderboardID.h"

namespace Korvane {

class OnlineBackend;
struct LeaderboardVersions;
struct ItemWithAmount;

// Declared for the leaderboards' name and flag actions; nothing makes or reads them yet.
enum class LeaderboardActions : int32_t { NameChanged = 0, FlagChanged = 1 };
struct LeaderboardActionData {
    Korvane::LeaderboardActions LeaderboardActions = Korvane::LeaderboardActions::NameChanged;
    std::string Value;
};

class OnlineManager : public eng::Component, public eng::Singleton<OnlineManager> {
public:
    // Starts the backend services and the sign-in; not awaited. A failed start logs
    // "1003" and stays failed for the launch. Without a configured backend it logs so.
    FireAndForget InitializeOnlineServices();

    // Posts a score to a board. Warns and posts nothing before the services have started
    // or while the player is signed out.
    FireAndForget AddNewScore(LeaderboardID leaderboardID, double score);

    // Sets the player's name at the backend and reports in a "Success" or "Error" box.
    FireAndForget UpdatePlayerCloudName(std::string name);

    // Pays the player once for each archived period of a board: when the newest version
    // the backend lists has not been handled on this device ("LastWeeklyID" + the board's
    // name), it announces the board's reset, finds the player's rank in that version and
    // grants the reward band of the board's dated event row, with a reward-list box.
    // `action` (may be empty) gets the versions answer first. The version is recorded in
    // the same frame as the reset and the grant, or when it is settled that nothing is
    // due, so a failed request or a kill in between leaves it to the next check; two
    // overlapping checks of one board pay once.
    FireAndForget SentLastMonthLeaderboardReward(LeaderboardID leaderboardID,
                                                 std::function<void(const LeaderboardVersions&)> action = {});

    // Deletes the account at the backend; once the backend has confirmed it, empties the
    // preference store and quits. A failure of any kind leaves the store and the game as
    // they were and logs "1006" with the error.
    FireAndForget DeleteAccount();

    // Signs out at the backend, keeping the cached sign-in.
    void SignOut();
    // Sign-in with a platform account: not offered by this game.
    void SignInWithPlayGames() {}
    void SignInWithAppleSignIn() {}

    // Today on the local clock as "yyyy-MM-dd".
    static std::string GetDateTimeNowOnlyDate();
    // The earliest date there is: "0001-01-01".
    static std::string GetDateTimeMinOnlyDate();

    // The backend of this process (none by default); not owned, and it must outlive the
    // game scene's manager.
    static void SetBackend(OnlineBackend* backend) { _backend = backend; }
    static OnlineBackend* Backend() { return _backend; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    FireAndForget SignInCachedUser();
    eng::Routine DelayEvent();
    void SubscribeNotices(OnlineBackend& backend);
    void UnsubscribeNotices();
    // Warns (and is false) unless the services have started and the player is signed in.
    static bool CanPost();
    // The rewards of the first band of the board's event row that holds the 1-based rank.
    static std::span<const ItemWithAmount> GetRewardForRank(LeaderboardID leaderboardID, int rank);

    // A reward check of the board is between its versions request and its settling.
    static inline std::array<bool, 2> _rewardCheckInFlight{};

    OnlineBackend* _subscribedTo = nullptr;
    int _signedInToken = 0, _signInFailedToken = 0, _signedOutToken = 0, _expiredToken = 0;

    static inline OnlineBackend* _backend = nullptr;
};

}  // namespace Korvane
