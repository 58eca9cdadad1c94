#pragma once
// The game's wrapper around the advertising service. It starts the service once
// analytics is ready, then keeps one interstitial and one rewarded ad loaded through an
// endless reload loop (two end-of-frame waits and 2.5 s of game time a pass, standing
// still while the game is paused), and shows them on request. Every step is logged.
//
// Unlike a plain reload loop, a slot whose load is still under way is not requested
// again, an ad that replaces a held one destroys it, and a slot whose load failed waits
// longer after each failure (5 s, 10 s, ... up to a minute of game time) before the next
// request. The rewarded show keeps its own copy of the request it answers.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/routines/Routine.h"
#include "game/core/data/AdAction.h"
#include "game/core/data/FirebaseStatus.h"
#include "game/services/ads/AdsSdk.h"

class AdsManager : public eng::Component, public eng::Singleton<AdsManager> {
public:
    static constexpr float kReloadSeconds = 2.5f;
    static constexpr float kMaxRetrySeconds = 60.f;

    // Shows the held interstitial when one can be shown; otherwise logs
    // "Interstitial ad is not ready yet." and does nothing else.
    void ShowInterstitialAD();
    // Shows the held rewarded ad for this request, or says that none is ready.
    void ShowRewardedAD(Korvane::UI::AdAction adAction);
    // Sets up and starts the advertising service.
    void Initialize();
    void RequestAndLoadRewardedAd();
    // Destroys the held interstitial, if any; the slot is left as it is.
    void DestroyInterstitialAd();

    // The advertising service of this process (the local one unless a test installs its
    // own); not owned.
    static void SetSdk(Korvane::AdsSdk* sdk) { _sdk = sdk; }
    static Korvane::AdsSdk* Sdk() { return _sdk; }

    // What the slots hold now.
    Korvane::InterstitialAd* HeldInterstitial() const { return _interstitial.Ad.get(); }
    Korvane::RewardedAd* HeldRewarded() const { return _rewarded.Ad.get(); }
    bool IsLoadingInterstitial() const { return _interstitial.Loading; }
    bool IsLoadingRewarded() const { return _rewarded.Loading; }
    const std::optional<Korvane::UI::AdAction>& CurrentAdAction() const { return _currentAdAction; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class T>
    struct Slot {
        std::shared_ptr<T> Ad;
        bool Loading = false;
        int Failures = 0;
        double RetryAt = 0.0;  // game time before which a failed slot is not requested
        bool Due() const;
        void Failed();
    };

    void RequestAndLoadInterstitialAd();
    void HandleInitCompleteAction();
    Korvane::AdRequest CreateAdRequest() const;
    eng::Routine DelayRequestAndLoadAd();
    eng::Routine DelayReward();
    void OnFirebaseAction(Korvane::FirebaseStatus status);
    void OnAdAction(Korvane::UI::AdAction& adAction);
    void InterstitialLoaded(std::shared_ptr<Korvane::InterstitialAd> ad, std::optional<Korvane::AdError> error);
    void RewardedLoaded(std::shared_ptr<Korvane::RewardedAd> ad, std::optional<Korvane::AdError> error);

    Slot<Korvane::InterstitialAd> _interstitial;
    Slot<Korvane::RewardedAd> _rewarded;
    std::optional<Korvane::UI::AdAction> _currentAdAction;
    bool _started = false;

    static inline Korvane::AdsSdk* _sdk = nullptr;
};
