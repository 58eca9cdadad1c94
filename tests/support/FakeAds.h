#pragma once
// A scripted advertising service: the start and every load stay pending until the test
// answers them; answers and notices reach the game in the next main-thread phase, as the
// real service's callbacks do. Install() makes it the service; it takes itself out when
// it goes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/MainThread.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/AdsSdk.h"

namespace Korvane::Testing {

class FakeInterstitial : public InterstitialAd {
public:
    bool CanShowAd() const override { return Showable && !Destroyed; }
    void Show() override { ++Shows; }
    void Destroy() override { Destroyed = true; }
    bool IsDestroyed() const override { return Destroyed; }
    // The notices, as the service gives them.
    void Open() { if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened(); }
    void Close() { if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed(); }
    void FailToShow() { if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{"failed to show"}); }
    bool Showable = true;
    bool Destroyed = false;
    int Shows = 0;
};

class FakeRewarded : public RewardedAd {
public:
    void Show(std::function<void(const AdReward&)> onReward) override {
        ++Shows;
        _onReward = std::move(onReward);
    }
    void Destroy() override { Destroyed = true; }
    bool IsDestroyed() const override { return Destroyed; }
    // The player earned the reward of the ad being shown.
    void Reward(double amount) {
        if (_onReward) _onReward(AdReward{"coins", amount});
    }
    void Close() { if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed(); }
    bool Destroyed = false;
    int Shows = 0;

private:
    std::function<void(const AdReward&)> _onReward;
};

class FakeAdsSdk : public AdsSdk {
public:
    struct Load {
        std::string UnitID;
        AdRequest Request;
        InterstitialLoaded Interstitial;
        RewardedLoaded Rewarded;
    };

    ~FakeAdsSdk() override {
        if (AdsManager::Sdk() == this) AdsManager::SetSdk(nullptr);
    }
    void Install() { AdsManager::SetSdk(this); }

    void SetiOSAppPauseOnBackground(bool pause) override { PauseOnBackground = pause; }
    void SetRequestConfiguration(const RequestConfiguration& configuration) override { Configuration = configuration; }
    void Initialize(std::function<void()> onComplete) override {
        ++Starts;
        _onStarted = std::move(onComplete);
    }
    void RaiseOnMainThread(std::function<void()> action) override { eng::MainThread::Post(std::move(action)); }
    void LoadInterstitial(const std::string& unitID, const AdRequest& request, InterstitialLoaded onLoaded) override {
        InterstitialLoads.push_back({unitID, request, std::move(onLoaded), {}});
    }
    void LoadRewarded(const std::string& unitID, const AdRequest& request, RewardedLoaded onLoaded) override {
        RewardedLoads.push_back({unitID, request, {}, std::move(onLoaded)});
    }

    // The service's start completes (the completion comes off the main thread's order).
    void CompleteStart() {
        if (_onStarted) std::exchange(_onStarted, nullptr)();
    }
    // Answers the load with this index (a load may be answered more than once, as a
    // misbehaving service might).
    std::shared_ptr<FakeInterstitial> DeliverInterstitial(size_t index) {
        auto ad = std::make_shared<FakeInterstitial>();
        Answer(InterstitialLoads.at(index).Interstitial, ad, std::nullopt);
        return ad;
    }
    void FailInterstitial(size_t index, std::string message) {
        Answer(InterstitialLoads.at(index).Interstitial, std::shared_ptr<InterstitialAd>(), AdError{std::move(message)});
    }
    void DeliverNoInterstitial(size_t index) {
        Answer(InterstitialLoads.at(index).Interstitial, std::shared_ptr<InterstitialAd>(), std::nullopt);
    }
    std::shared_ptr<FakeRewarded> DeliverRewarded(size_t index) {
        auto ad = std::make_shared<FakeRewarded>();
        Answer(RewardedLoads.at(index).Rewarded, ad, std::nullopt);
        return ad;
    }
    void FailRewarded(size_t index, std::string message) {
        Answer(RewardedLoads.at(index).Rewarded, std::shared_ptr<RewardedAd>(), AdError{std::move(message)});
    }

    bool PauseOnBackground = false;
    std::optional<RequestConfiguration> Configuration;
    int Starts = 0;
    std::vector<Load> InterstitialLoads;
    std::vector<Load> RewardedLoads;

private:
    template <class Callback, class Ad>
    static void Answer(const Callback& callback, std::shared_ptr<Ad> ad, std::optional<AdError> error) {
        eng::MainThread::Post([callback, ad, error] { callback(ad, error); });
    }
    std::function<void()> _onStarted;
};

}  // namespace Korvane::Testing
