/*
 * Connects the game to the online backend: starts the services, signs the player in, posts scores
 * and names, deletes the account and pays leaderboard rewards. Start-up subscribes to the
 * backend's notices before signing in, and a sign-in reaches the rest of the game as an
 * authentication event at the end of a frame. Requests are coroutines that wait for the backend's
 * answer on the main thread, then raise events, show boxes or log the failure. Rewards are paid
 * once per archived period, guarded by a version id in the preferences and an in-flight mark per
 * board.
 */
#include "game/services/online/OnlineManager.h"

#include <exception>

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/data/GameEventData.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/online/DateText.h"
#include "game/services/online/OnlineBackend.h"

namespace Korvane {

namespace {

constexpr const char* kNotInitializedWarning = "Online services are not initialized!";

// Rethrows the stored failure to get at its text, since an exception_ptr can't be inspected
// directly. The pointer must not be null.
std::string MessageOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

void ShowNameBox(const char* title, const char* message) {
    PanelPopUP::Create(title, message, nullptr, nullptr, "Close", "Ok", false);
}

}  // namespace

void OnlineManager::Awake() {
    ClaimInstance(this);
    // A check left unanswered by an earlier game scene must not hold its board's mark.
    _rewardCheckInFlight = {};
}

void OnlineManager::OnDestroy() {
    UnsubscribeNotices();
    ReleaseInstance(this);
}

std::string OnlineManager::GetDateTimeNowOnlyDate() { return DateText::NowOnlyDate(); }

std::string OnlineManager::GetDateTimeMinOnlyDate() { return DateText::MinOnlyDate(); }

FireAndForget OnlineManager::InitializeOnlineServices() {
    OnlineBackend* backend = _backend;
    if (!backend) {
        eng::Log::Info("Online services are not configured");
        co_return;
    }
    // The scene, and this manager with it, can go during the wait below, so the coroutine looks
    // itself up again through this reference before touching members.
    eng::Ref<OnlineManager> self(this);
    std::exception_ptr failure;
    try {
        co_await backend->InitializeAsync();
        eng::Log::Info(backend->StateName());
        // Raised before the manager is looked up, so listeners hear that the services started even
        // if this scene has gone.
        EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Initialized);
        OnlineManager* manager = self.Get();
        if (!manager) co_return;  // the scene went while the services started
        // Once per launch, however often the start is asked for.
        manager->SubscribeNotices(*backend);
        // Notices are subscribed by now, so a sign-in started here is announced by the SignedIn
        // handler; the other branch has no notice to wait for and starts the same routine itself.
        if (!backend->IsSignedIn()) {
            manager->SignInCachedUser();
        } else {
            // Signed in already (the cached sign-in of the last launch was restored while
            // the services started, before anyone listened): announce it all the same.
            eng::Log::Info("Signed in with the cached sign-in");
            manager->StartCoroutine(manager->DelayEvent());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        eng::Log::Info("1003");
        eng::Log::Error("Online services failed to initialize: " + MessageOf(failure));
    }
}

void OnlineManager::SubscribeNotices(OnlineBackend& backend) {
    // Without this test a second start would add every handler again and each sign-in would be
    // announced twice.
    if (_subscribedTo == &backend) return;
    UnsubscribeNotices();
    _subscribedTo = &backend;
    eng::Ref<OnlineManager> self(this);
    _signedInToken = backend.SignedIn.Add([self] {
        if (OnlineManager* m = self.Get()) m->StartCoroutine(m->DelayEvent());
    });
    _signInFailedToken = backend.SignInFailed.Add([](const RequestFailedException& e) {
        eng::Log::Error(fmt::format("Sign in failed with error code: {}", e.ErrorCode()));
    });
    _signedOutToken = backend.SignedOut.Add([] { eng::Log::Info("Player signed out!"); });
    _expiredToken = backend.Expired.Add([] { eng::Log::Info("Player session expired!"); });
}

void OnlineManager::UnsubscribeNotices() {
    // The backend outlives the manager (SetBackend's rule), unless it was taken away.
    if (!_subscribedTo || _subscribedTo != _backend) {
        // Here the remembered backend may no longer exist, so the pointer is dropped without being
        // followed and the tokens are left alone.
        _subscribedTo = nullptr;
        return;
    }
    _subscribedTo->SignedIn.Remove(_signedInToken);
    _subscribedTo->SignInFailed.Remove(_signInFailedToken);
    _subscribedTo->SignedOut.Remove(_signedOutToken);
    _subscribedTo->Expired.Remove(_expiredToken);
    _subscribedTo = nullptr;
}

// Both ways of being signed in end here, so Authenticated is raised at the end of the frame and
// not from inside the backend's notice.
eng::Routine OnlineManager::DelayEvent() {
    co_await eng::EndOfFrame{};
    EventManager::OnAuthenticationActionEvent(AuthenticationStatus::Authenticated);
}

// Success is only logged here; the Authenticated event comes from the SignedIn notice. The two
// handlers differ in the number they log.
FireAndForget OnlineManager::SignInCachedUser() {
    OnlineBackend* backend = _backend;
    if (!backend) co_return;
    try {
        co_await backend->SignInAnonymouslyAsync();
        eng::Log::Info("Sign in anonymously succeeded!");
    } catch (const AuthenticationException&) {
        eng::Log::Info("1004");
        eng::Log::Error(DescribeFailure(std::current_exception()));
    } catch (const RequestFailedException&) {
        eng::Log::Info("1005");
        eng::Log::Error(DescribeFailure(std::current_exception()));
    }
}

// Gate for posting a score or a name: the services must be fully started (still initializing is
// refused too) and a player signed in. It is checked once, before the request, and a refusal only
// logs a warning.
bool OnlineManager::CanPost() {
    if (!_backend || _backend->State() != ServicesInitializationState::Initialized) {
        eng::Log::Warning(kNotInitializedWarning);
        return false;
    }
    if (!_backend->IsSignedIn()) {
        eng::Log::Warning("You are not signed in!");
        return false;
    }
    return true;
}

FireAndForget OnlineManager::AddNewScore(LeaderboardID leaderboardID, double score) {
    if (!CanPost()) co_return;
    OnlineBackend* backend = _backend;
    std::exception_ptr failure;
    try {
        co_await backend->AddPlayerScoreAsync(std::string(ToString(leaderboardID)), score);
        EventManager::OnAuthenticationActionEvent(AuthenticationStatus::LeaderboardValueChanged);
        // A score of 1.0 or less is posted and announced like any other but not logged; the reward
        // check likewise gives such an entry no rank.
        if (score > 1.0) eng::Log::Info(fmt::format("New leaderboard score added: {}", score));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;

    // Sorts the failure. A leaderboard failure with a defined reason logs 1000 only, as a warning
    // for NotFound and an error otherwise. One without a defined reason, or an aggregate holding
    // no leaderboard failure, logs 1000 and then 1001. Everything else logs 1001 alone.
    bool other = true;  // ends in "1001"
    bool isAggregate = false;
    try {
        std::rethrow_exception(failure);
    } catch (const AggregateException&) {
        isAggregate = true;
    } catch (...) {
    }
    const LeaderboardException* board = FindLeaderboardFailure(failure);
    if (board || isAggregate) {
        eng::Log::Info("1000");
        other = false;
        if (!board) {
            eng::Log::Error(DescribeFailure(
                std::make_exception_ptr(std::runtime_error("the aggregate failure holds no leaderboard failure"))));
            other = true;
        } else if (!board->HasDefinedReason()) {
            other = true;
        } else if (board->Reason() == LeaderboardExceptionReason::NotFound) {
            eng::Log::Warning(fmt::format("[Leaderboards] {}: {}", board->ReasonName(), board->what()));
        } else {
            eng::Log::Error(DescribeFailure(failure));
        }
    }
    if (other) {
        eng::Log::Info("1001");
        eng::Log::Error(DescribeFailure(failure));
    }
}

FireAndForget OnlineManager::UpdatePlayerCloudName(std::string name) {
    if (!CanPost()) co_return;
    OnlineBackend* backend = _backend;
    bool ok = false;
    try {
        co_await backend->UpdatePlayerNameAsync(name);
        // The same event as for a new score, so whatever reacts to a changed board also reacts to
        // a rename.
        EventManager::OnAuthenticationActionEvent(AuthenticationStatus::LeaderboardValueChanged);
        ShowNameBox("Success", "Player name updated successfully");
        ok = true;
    } catch (...) {
        eng::Log::Warning("Player name update failed: " + DescribeFailure(std::current_exception()));
    }
    if (!ok) ShowNameBox("Error", "Player name update failed");
}

FireAndForget OnlineManager::DeleteAccount() {
    OnlineBackend* backend = _backend;
    if (!backend) {
        eng::Log::Info("1006");
        eng::Log::Error("Account deletion failed: online services are not configured");
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await backend->DeleteAccountAsync();
        // SignOut(false) keeps the cached sign-in, so the token has to be cleared separately;
        // otherwise the next launch would try to reuse the deleted account.
        backend->ClearSessionToken();
        backend->SignOut(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Whatever went wrong, nothing local is touched: the account may still exist.
        eng::Log::Info("1006");
        // Stays "none" when the failure is not a request failure and so carries no code.
        std::string code = "none";
        try {
            std::rethrow_exception(failure);
        } catch (const RequestFailedException& e) {
            code = std::to_string(e.ErrorCode());
        } catch (...) {
        }
        eng::Log::Error(fmt::format("Account deletion failed with error code {}: {}", code, MessageOf(failure)));
        co_return;
    }
    // Reached only after the backend confirmed the deletion. This also removes the reward check's
    // version ids, so the next account starts with none recorded.
    eng::Prefs::DeleteAll();
    eng::Prefs::Commit();  // written before the game goes
    eng::Application::Quit();
}

// Takes a rank counted from 1 and returns the rewards of the first band that contains it, or an
// empty span when none does. The span views the event table's own data, so copy it if it must be
// kept. Throws when the table or the board's row is missing.
std::span<const ItemWithAmount> OnlineManager::GetRewardForRank(LeaderboardID leaderboardID, int rank) {
    GameManager* game = GameManager::Instance();
    GameEventDatabase* events = game ? game->GameEventDatabase : nullptr;
    if (!events) throw std::runtime_error("the dated event table is not loaded");
    // Every board other than Leaderboard_Pearl reads the EnergyParadise row.
    const GameEventName name =
        leaderboardID == LeaderboardID::Leaderboard_Pearl ? GameEventName::Pearl : GameEventName::EnergyParadise;
    GameEventData* row = events->GetGameEventData(name);
    if (!row) throw std::runtime_error(fmt::format("no dated event row for {}", ToString(leaderboardID)));
    for (const LeaderboardRewards& band : row->LeaderboardRewards)
        if (band.Contains(rank)) return band.Rewards;
    return {};
}

// Pays the player's reward for the board's newest archived period, at most once per version. Older
// versions are not looked at, even if several periods ended since the last check. A failure before
// the version is recorded leaves it open, so a later call tries again.
FireAndForget OnlineManager::SentLastMonthLeaderboardReward(LeaderboardID leaderboardID,
                                                            std::function<void(const LeaderboardVersions&)> action) {
    const std::string boardId(ToString(leaderboardID));
    // One key per board, for example "LastWeeklyIDLeaderboard_Pearl".
    const std::string key = "LastWeeklyID" + boardId;
    bool& inFlight = _rewardCheckInFlight.at(static_cast<size_t>(leaderboardID));
    std::exception_ptr failure;
    bool holdsMark = false;
    try {
        OnlineBackend* backend = _backend;
        if (!backend) throw std::runtime_error("online services are not configured");
        LeaderboardVersions versions = co_await backend->GetVersionsAsync(boardId);
        if (versions.Results.empty()) {
            eng::Log::Info("Liderlik tablosu sürümleri bulunamadı.");
            co_return;
        }
        // Called before the handled test, so the caller gets the versions and the next reset even
        // when the reward was already paid, though not when the board has no archived period.
        if (action) action(versions);
        const std::string versionId = versions.Results.front().Id;
        // The fallback "0" can't match a real version, as the backend never uses it as an id.
        // Nothing waits between this test and setting the mark, so of two overlapping checks only
        // the first goes on.
        if (eng::Prefs::GetString(key, "0") == versionId || inFlight) {
            // Handled already, or being handled by a check that got here first.
            eng::Log::Info("Bu hafta zaten ödül gönderildi.");
            co_return;
        }
        inFlight = holdsMark = true;

        // This is only the backend's default first page. With a limit of 100, a player in 101st
        // place is not in it and is settled below as not found.
        LeaderboardScoresPage page = co_await backend->GetVersionScoresAsync(boardId, versionId);
        // From here on nothing waits: the version is recorded in the frame that settles it,
        // together with the board's reset and the grant.
        const auto settle = [&] {
            eng::Prefs::SetString(key, versionId);
            inFlight = holdsMark = false;
            EventManager::OnLeaderboardResetActionEvent(leaderboardID);
        };
        if (page.Results.empty()) {
            settle();
            eng::Log::Info("Liderlik bilgisi bulunamadı.");
            co_return;
        }
        const std::string playerId = backend->PlayerId();
        // -1 means no rewardable place. Entry ranks count from 0 and reward bands from 1: rank 0
        // with a score of 250 gives 1, while rank 0 with a score of 1.0 stays -1.
        int rank = -1;
        for (const LeaderboardEntry& entry : page.Results) {
            if (entry.PlayerId != playerId) continue;
            rank = -1;
            if (entry.Score > 1.0) rank = entry.Rank + 1;
        }
        if (rank == -1) {
            settle();
            eng::Log::Info("Mevcut oyuncu liderlik tablosunda bulunamadı.");
            co_return;
        }
        // Copied out of the table's span, so the list no longer depends on the table while the
        // events below run.
        const std::vector<ItemWithAmount> rewards = [&] {
            const auto found = GetRewardForRank(leaderboardID, rank);
            return std::vector<ItemWithAmount>(found.begin(), found.end());
        }();
        if (rewards.empty()) {
            settle();
            eng::Log::Info("Ödül kazanamadınız");
            co_return;
        }
        GameManager* game = GameManager::Instance();
        PlayerData* profile = game ? game->PlayerData : nullptr;
        // Checked before settling, so a missing profile leaves the version unrecorded and the
        // reward still due.
        if (!profile) throw std::runtime_error("the player profile is not loaded");
        settle();
        eng::Log::Info(fmt::format("Ödül gönderilen oyuncu ({0}): {1}", rank, playerId));
        profile->GetItems(rewards);
        PanelPopUP::Create(fmt::format("Leaderboard Reward - <color=#FF7979>Rank {0}</color>", rank), rewards);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached with the mark held only after a failure, since the early exits that hold it settle
    // first. A check that never took the mark must not release another's.
    if (holdsMark) inFlight = false;
    if (failure) {
        eng::Log::Info("1002");
        eng::Log::Info("Hata: " + MessageOf(failure));
    }
}

void OnlineManager::SignOut() {
    // Keeps the cached sign-in, so the next anonymous sign-in returns to the same account.
    if (_backend) _backend->SignOut(false);
}

}  // namespace Korvane
