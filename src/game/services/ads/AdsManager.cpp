/*
 * Holds an interstitial and a rewarded ad in two slots, refills them from a repeating coroutine
 * and shows them when an ad action asks. The Firebase Initialize event starts the service, whose
 * completion is moved to the main thread and begins DelayRequestAndLoadAd. Load results go to
 * InterstitialLoaded or RewardedLoaded, which fill the slot or set its next retry time; the closed
 * and failed notices empty it again. A rewarded show keeps its request in _currentAdAction until
 * DelayReward sends it back as Successful.
 */
#include "game/services/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/ServiceSettings.h"

using Korvane::AdError;
using Korvane::AdRequest;
using Korvane::InterstitialAd;
using Korvane::RewardedAd;

// RetryAt is 0 at the start and after a successful load, so then only the held ad and the running
// load decide.
template <class T>
bool AdsManager::Slot<T>::Due() const {
    return !Ad && !Loading && eng::Time::TimeSinceStart() >= RetryAt;
}

template <class T>
void AdsManager::Slot<T>::Failed() {
    // The count goes up before the wait is worked out: the first failure gives 2.5 * 2 = 5 s, the
    // fourth 40 s, and the fifth 80 s, cut to 60. Capping the exponent at 10 keeps the power small
    // however long the failures go on.
    ++Failures;
    const double wait = std::min<double>(kMaxRetrySeconds, kReloadSeconds * std::pow(2.0, double(std::min(Failures, 10))));
    RetryAt = eng::Time::TimeSinceStart() + wait;
}

void AdsManager::Awake() { ClaimInstance(this); }

void AdsManager::OnDestroy() {
    ReleaseInstance(this);
    // Destroy is called before the pointer is dropped because the service may share the ad, as
    // LocalAds does while showing it; letting go of our reference alone would not end it.
    if (_interstitial.Ad) _interstitial.Ad->Destroy();
    if (_rewarded.Ad) _rewarded.Ad->Destroy();
    _interstitial.Ad.reset();
    _rewarded.Ad.reset();
}

void AdsManager::OnEnable() {
    Korvane::EventManager::OnFirebaseAction.Add(this, &AdsManager::OnFirebaseAction);
    Korvane::EventManager::OnAdAction.Add(this, &AdsManager::OnAdAction);
}

void AdsManager::OnDisable() {
    Korvane::EventManager::OnFirebaseAction.Remove(this, &AdsManager::OnFirebaseAction);
    Korvane::EventManager::OnAdAction.Remove(this, &AdsManager::OnAdAction);
}

void AdsManager::OnFirebaseAction(Korvane::FirebaseStatus status) {
    if (status == Korvane::FirebaseStatus::Initialize) Initialize();
}

void AdsManager::Initialize() {
    Korvane::AdsSdk* sdk = _sdk;
    // _started is still false on this path, so a call made before a service is installed can be
    // repeated later.
    if (!sdk) {
        eng::Log::Info("Ads are not configured");
        return;
    }
    if (_started) return;  // one start per launch: a second loop would load everything twice
    _started = true;
    sdk->SetiOSAppPauseOnBackground(true);
    sdk->SetRequestConfiguration(Korvane::RequestConfiguration{Korvane::TagForChildDirectedTreatment::Unspecified});
    // The completion can arrive after this manager is gone, so it carries a Ref to check instead
    // of a bare `this`.
    eng::Ref<AdsManager> self(this);
    sdk->Initialize([self] {
        if (AdsManager* manager = self.Get()) manager->HandleInitCompleteAction();
    });
}

void AdsManager::HandleInitCompleteAction() {
    Korvane::AdsSdk* sdk = _sdk;
    if (!sdk) return;
    eng::Ref<AdsManager> self(this);
    // The completion may come on another thread, while the coroutine has to start on the main one.
    // The Ref is checked again because the manager can disappear before the action runs.
    sdk->RaiseOnMainThread([self] {
        if (AdsManager* manager = self.Get()) manager->StartCoroutine(manager->DelayRequestAndLoadAd());
    });
}

AdRequest AdsManager::CreateAdRequest() const {
    return AdRequest{{Korvane::ServiceSettings::Current().Ads.Keyword}};
}

// The frame waits put the two requests in different frames, and each slot is checked right before
// its own request.
eng::Routine AdsManager::DelayRequestAndLoadAd() {
    co_await eng::EndOfFrame{};
    if (_rewarded.Due()) RequestAndLoadRewardedAd();
    co_await eng::EndOfFrame{};
    if (_interstitial.Due()) RequestAndLoadInterstitialAd();
    co_await eng::WaitForSeconds{kReloadSeconds};
    // This pass starts its successor and then ends, so the passes do not pile up. Without this
    // line loading would stop after one pass, since _started keeps Initialize from starting
    // another.
    StartCoroutine(DelayRequestAndLoadAd());
}

void AdsManager::RequestAndLoadInterstitialAd() {
    Korvane::AdsSdk* sdk = _sdk;
    if (!sdk) return;
    eng::Log::Info("Requesting Interstitial ad.");
    // Set before the request so that Due stays false until the answer clears it. The service must
    // answer each load, or the slot is not requested by the loop again.
    _interstitial.Loading = true;
    eng::Ref<AdsManager> self(this);
    sdk->LoadInterstitial(Korvane::ServiceSettings::Current().Ads.InterstitialUnitID, CreateAdRequest(),
                          [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                              // With the manager gone nobody can hold the ad, so it is destroyed
                              // on arrival.
                              if (AdsManager* manager = self.Get())
                                  manager->InterstitialLoaded(std::move(ad), std::move(error));
                              else if (ad)
                                  ad->Destroy();
                          });
}

void AdsManager::InterstitialLoaded(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
    // Cleared ahead of the early returns, so a failed load also frees the slot for a later retry.
    _interstitial.Loading = false;
    if (error) {
        eng::Log::Info("Interstitial ad failed to load with error: " + error->Message);
        _interstitial.Failed();
        return;
    }
    if (!ad) {
        eng::Log::Info("Interstitial ad failed to load.");
        _interstitial.Failed();
        return;
    }
    eng::Log::Info("Interstitial ad loaded.");
    // The comparison protects an ad that is delivered twice from being destroyed and then kept.
    if (_interstitial.Ad && _interstitial.Ad != ad) _interstitial.Ad->Destroy();
    _interstitial.Ad = ad;
    // A success resets the backoff, so the next failure waits 5 s again.
    _interstitial.Failures = 0;
    _interstitial.RetryAt = 0.0;

    // The notices forget the slot only while it still holds this very ad.
    eng::Ref<AdsManager> self(this);
    // The callbacks are stored inside the ad itself. A shared pointer captured here would make the
    // ad own itself, and it would never be freed.
    std::weak_ptr<InterstitialAd> weak = ad;
    auto forget = [self, weak] {
        AdsManager* manager = self.Get();
        if (manager && manager->_interstitial.Ad && manager->_interstitial.Ad == weak.lock())
            manager->_interstitial.Ad.reset();
    };
    ad->OnAdFullScreenContentOpened = [] { eng::Log::Info("Interstitial ad opening."); };
    // Emptying the slot makes it due again, so the next pass of the loop requests a replacement.
    ad->OnAdFullScreenContentClosed = [forget] {
        eng::Log::Info("Interstitial ad closed.");
        forget();
    };
    ad->OnAdImpressionRecorded = [] { eng::Log::Info("Interstitial ad recorded an impression."); };
    ad->OnAdClicked = [] { eng::Log::Info("Interstitial ad recorded a click."); };
    ad->OnAdFullScreenContentFailed = [forget](const AdError&) { forget(); };
}

// Due is not checked here; the loop does that before calling, and a direct caller has to do the
// same to avoid a second load.
void AdsManager::RequestAndLoadRewardedAd() {
    Korvane::AdsSdk* sdk = _sdk;
    if (!sdk) return;
    eng::Log::Info("Requesting Rewarded ad.");
    _rewarded.Loading = true;
    eng::Ref<AdsManager> self(this);
    sdk->LoadRewarded(Korvane::ServiceSettings::Current().Ads.RewardedUnitID, CreateAdRequest(),
                      [self](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                          if (AdsManager* manager = self.Get())
                              manager->RewardedLoaded(std::move(ad), std::move(error));
                          else if (ad)
                              ad->Destroy();
                      });
}

// Takes the same steps as InterstitialLoaded, so a change to the slot rules belongs in both.
void AdsManager::RewardedLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    _rewarded.Loading = false;
    if (error) {
        eng::Log::Info("Rewarded ad failed to load with error: " + error->Message);
        _rewarded.Failed();
        return;
    }
    if (!ad) {
        eng::Log::Info("Rewarded ad failed to load.");
        _rewarded.Failed();
        return;
    }
    eng::Log::Info("Rewarded ad loaded.");
    if (_rewarded.Ad && _rewarded.Ad != ad) _rewarded.Ad->Destroy();
    _rewarded.Ad = ad;
    _rewarded.Failures = 0;
    _rewarded.RetryAt = 0.0;

    eng::Ref<AdsManager> self(this);
    std::weak_ptr<RewardedAd> weak = ad;
    auto forget = [self, weak] {
        AdsManager* manager = self.Get();
        if (manager && manager->_rewarded.Ad && manager->_rewarded.Ad == weak.lock()) manager->_rewarded.Ad.reset();
    };
    ad->OnAdFullScreenContentOpened = [] { eng::Log::Info("Rewarded ad opening."); };
    ad->OnAdFullScreenContentClosed = [forget] {
        eng::Log::Info("Rewarded ad closed.");
        forget();
    };
    ad->OnAdFullScreenContentFailed = [forget](const AdError&) { forget(); };
}

void AdsManager::DestroyInterstitialAd() {
    if (_interstitial.Ad) _interstitial.Ad->Destroy();
}

void AdsManager::ShowInterstitialAD() {
    // Holding an ad is not enough: a LocalInterstitial that was shown or destroyed refuses, and
    // CanShowAd tells.
    if (_interstitial.Ad && _interstitial.Ad->CanShowAd()) {
        _interstitial.Ad->Show();
        return;
    }
    eng::Log::Info("Interstitial ad is not ready yet.");
}

void AdsManager::ShowRewardedAD(Korvane::UI::AdAction adAction) {
    // RewardedAd has no CanShowAd, so only an empty slot is caught here. A show that is refused
    // reports through OnAdFullScreenContentFailed instead.
    if (!_rewarded.Ad) {
        eng::Log::Info("Rewarded ad is not ready yet.");
        Korvane::PanelPopUP::Create("Warning", "Ads not ready yet. Try again 2 seconds later", nullptr, nullptr, "Close",
                                    "Ok", false);
        return;
    }
    // Stored before Show because DelayReward reads it from here once the reward has been granted.
    _currentAdAction = std::move(adAction);
    eng::Ref<AdsManager> self(this);
    _rewarded.Ad->Show([self](const Korvane::AdReward& reward) {
        eng::Log::Info("Rewarded ad granted a reward: " + fmt::format("{}", reward.Amount));
        if (AdsManager* manager = self.Get()) manager->StartCoroutine(manager->DelayReward());
    });
}

eng::Routine AdsManager::DelayReward() {
    // The wait moves the answer out of the service's reward callback, so listeners do not run
    // inside it.
    co_await eng::EndOfFrame{};
    if (!_currentAdAction) co_return;
    // Only the action type changes; the other fields return as they were requested, so the
    // requester can recognise its own request.
    _currentAdAction->AdActionType = Korvane::AdActionType::Successful;
    Korvane::UI::AdAction answer = *_currentAdAction;  // listeners may start another show
    Korvane::EventManager::OnAdActionEvent(answer);
}

void AdsManager::OnAdAction(Korvane::UI::AdAction& adAction) {
    // The answer from DelayReward is marked Successful, so it cannot start another show if it
    // comes back through this handler.
    if (adAction.AdActionType != Korvane::AdActionType::RequestAd) return;
    switch (adAction.AdType) {
        case Korvane::AdType::Rewarded: ShowRewardedAD(adAction); break;
        case Korvane::AdType::Interstitial: ShowInterstitialAD(); break;
        case Korvane::AdType::Banner: break;
    }
}
