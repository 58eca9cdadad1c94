#pragma once
// What the game needs of an advertising service: a start with a completion, an executor
// that runs an action on the main thread in the next frame, and interstitial and
// rewarded ads loaded by unit identifier. A load answers through its callback with the
// ad or an error; a held ad reports its notices through the callbacks the game attaches.
// Every callback comes on the main thread, never inside the call that caused it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

struct AdRequest {
    std::vector<std::string> Keywords;
};

struct AdError {
    std::string Message;
};

struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    TagForChildDirectedTreatment ChildDirected = TagForChildDirectedTreatment::Unspecified;
};

// The notices every full-screen ad gives.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    // Frees the ad; a destroyed ad shows nothing and reports nothing more.
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
};

class RewardedAd : public FullScreenAd {
public:
    // The reward callback comes once the player has earned the reward.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // Starts the service; the completion may come on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Runs the action on the main thread during the next frame.
    virtual void RaiseOnMainThread(std::function<void()> action) = 0;
    virtual void LoadInterstitial(const std::string& unitID, const AdRequest& request, InterstitialLoaded onLoaded) = 0;
    virtual void LoadRewarded(const std::string& unitID, const AdRequest& request, RewardedLoaded onLoaded) = 0;
};

}  // namespace Korvane
