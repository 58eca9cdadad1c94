#pragma once
// A scripted online backend for tests. Every request stays pending until the test answers
// it (oldest first, or by its place among the pending ones); the answer reaches the game in
// the next main-thread phase, as the real backend's would. Each request is recorded with
// what was sent, so order and overlap can be checked, and every failure kind can be
// handed back.
//
//   Testing::FakeOnlineBackend backend;
//   backend.Install();
//   online->InitializeOnlineServices();
//   backend.Initialize.Complete();                  // the services have started
//   game.Step();
//   backend.CompleteSignIn("player-1", "Ace#1234");  // signed-in notice, then the answer
//   backend.AddScore.Fail(std::make_exception_ptr(LeaderboardException(LeaderboardExceptionReason::NotFound, "gone")));
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/MainThread.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "game/core/async/Task.h"
#include "game/services/online/OnlineBackend.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane::Testing {

// What a request carried.
struct BackendRequest {
    std::string LeaderboardId;
    double Score = 0.0;
    std::string Name;
    std::string VersionId;
    int Offset = 0;
    int Limit = 0;
    int64_t Frame = 0;
};

// The requests of one operation, in the order they came, and their pending answers.
template <class T>
class PendingRequests {
public:
    Task<T> Add(BackendRequest request) {
        request.Frame = eng::Time::FrameCount();
        _requests.push_back(request);
        _pending.emplace_back();
        return _pending.back().GetTask();
    }
    // Every request made so far (answered or not).
    const std::vector<BackendRequest>& Requests() const { return _requests; }
    int Count() const { return int(_requests.size()); }
    int PendingCount() const {
        int n = 0;
        for (const auto& p : _pending) n += p.IsSettled() ? 0 : 1;
        return n;
    }
    // Answer the pending request at that place (0: the oldest still pending); false
    // when there is none.
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool Complete(U value, int index = 0) {
        auto* source = Nth(index);
        return source && source->SetResult(std::move(value));
    }
    bool Complete(int index = 0)
        requires std::is_void_v<T>
    {
        auto* source = Nth(index);
        return source && source->SetResult();
    }
    bool Fail(std::exception_ptr error, int index = 0) {
        auto* source = Nth(index);
        return source && source->SetException(std::move(error));
    }

private:
    TaskCompletionSource<T>* Nth(int index) {
        for (auto& p : _pending)
            if (!p.IsSettled() && index-- == 0) return &p;
        return nullptr;
    }
    std::vector<BackendRequest> _requests;
    std::deque<TaskCompletionSource<T>> _pending;
};

class FakeOnlineBackend : public OnlineBackend {
public:
    ~FakeOnlineBackend() override {
        if (OnlineManager::Backend() == this) OnlineManager::SetBackend(nullptr);
    }
    void Install() { OnlineManager::SetBackend(this); }

    // ---- services
    // Answers the pending start: the services count as started from the same main-thread
    // phase in which the answer arrives.
    bool CompleteInitialize() {
        if (Initialize.PendingCount() == 0) return false;
        eng::MainThread::Post([this] { _state = ServicesInitializationState::Initialized; });
        return Initialize.Complete();
    }
    bool FailInitialize(std::exception_ptr error) {
        if (Initialize.PendingCount() == 0) return false;
        eng::MainThread::Post([this] { _state = ServicesInitializationState::Uninitialized; });
        return Initialize.Fail(std::move(error));
    }
    int InitializeCalls() const { return Initialize.Count(); }
    // Services started without a request (a test that begins signed in, say).
    void SetState(ServicesInitializationState state) { _state = state; }

    Task<> InitializeAsync() override {
        InitializeFrame = eng::Time::FrameCount();
        InitializePhase = eng::Engine::Current().CurrentPhase();
        if (_state == ServicesInitializationState::Uninitialized) _state = ServicesInitializationState::Initializing;
        return Initialize.Add({});
    }
    ServicesInitializationState State() const override { return _state; }

    // ---- authentication
    // Signs the player in at once (no notice): a cached sign-in that the services restored.
    void SetSignedIn(std::string playerId, std::string name) {
        _signedIn = true;
        _playerId = std::move(playerId);
        _playerName = std::move(name);
    }
    // Answers the pending sign-in: signed in, the signed-in notice, then the answer; all
    // in the next main-thread phase.
    bool CompleteSignIn(std::string playerId = "player-1", std::string name = "Player#1234") {
        if (SignIn.PendingCount() == 0) return false;
        eng::MainThread::Post([this, playerId, name] {
            SetSignedIn(playerId, name);
            SignedIn.Raise();
        });
        return SignIn.Complete();
    }
    // Fails the pending sign-in; a request failure is also announced as a failed sign-in.
    bool FailSignIn(std::exception_ptr error) {
        if (SignIn.PendingCount() == 0) return false;
        eng::MainThread::Post([this, error] {
            try {
                std::rethrow_exception(error);
            } catch (const RequestFailedException& e) {
                SignInFailed.Raise(e);
            } catch (...) {
            }
        });
        return SignIn.Fail(error);
    }
    // Raises a notice now (the test decides when the backend speaks).
    void RaiseSignedIn() { SignedIn.Raise(); }
    void RaiseSignedOut() {
        _signedIn = false;
        SignedOut.Raise();
    }
    void RaiseExpired() {
        _signedIn = false;
        Expired.Raise();
    }

    bool IsSignedIn() const override { return _signedIn; }
    std::string PlayerId() const override { return _signedIn ? _playerId : ""; }
    std::string PlayerName() const override { return _signedIn ? _playerName : ""; }
    Task<> SignInAnonymouslyAsync() override { return SignIn.Add({}); }
    Task<std::string> UpdatePlayerNameAsync(std::string name) override { return UpdateName.Add({.Name = name}); }
    Task<> DeleteAccountAsync() override { return Delete.Add({}); }
    void ClearSessionToken() override { ++SessionTokenClears; }
    void SignOut(bool clearCredentials) override {
        ++SignOuts;
        if (clearCredentials) ++SessionTokenClears;
        if (_signedIn) RaiseSignedOut();
    }

    // ---- leaderboards
    Task<LeaderboardEntry> AddPlayerScoreAsync(std::string leaderboardId, double score) override {
        return AddScore.Add({.LeaderboardId = leaderboardId, .Score = score});
    }
    Task<std::optional<LeaderboardEntry>> GetPlayerScoreAsync(std::string leaderboardId) override {
        return PlayerScore.Add({.LeaderboardId = leaderboardId});
    }
    Task<LeaderboardScoresPage> GetScoresAsync(std::string leaderboardId, int offset, int limit) override {
        return Scores.Add({.LeaderboardId = leaderboardId, .Offset = offset, .Limit = limit});
    }
    Task<LeaderboardVersions> GetVersionsAsync(std::string leaderboardId) override {
        return Versions.Add({.LeaderboardId = leaderboardId});
    }
    Task<LeaderboardScoresPage> GetVersionScoresAsync(std::string leaderboardId, std::string versionId) override {
        return VersionScores.Add({.LeaderboardId = leaderboardId, .VersionId = versionId});
    }

    // ---- remote configuration
    void FetchConfigs() override { ++FetchRequests; }
    // Announces a completed fetch in the next main-thread phase.
    void CompleteFetch(RemoteConfigResponse response) {
        eng::MainThread::Post([this, response] { ConfigFetchCompleted.Raise(response); });
    }

    PendingRequests<void> Initialize;
    PendingRequests<void> SignIn;
    PendingRequests<std::string> UpdateName;
    PendingRequests<void> Delete;
    PendingRequests<LeaderboardEntry> AddScore;
    PendingRequests<std::optional<LeaderboardEntry>> PlayerScore;
    PendingRequests<LeaderboardScoresPage> Scores;
    PendingRequests<LeaderboardVersions> Versions;
    PendingRequests<LeaderboardScoresPage> VersionScores;
    int FetchRequests = 0;
    int SessionTokenClears = 0;
    int SignOuts = 0;

    // When the last start was asked for.
    int64_t InitializeFrame = 0;
    eng::FramePhase InitializePhase = eng::FramePhase::FrameEnd;

private:
    ServicesInitializationState _state = ServicesInitializationState::Uninitialized;
    bool _signedIn = false;
    std::string _playerId, _playerName;
};

}  // namespace Korvane::Testing
