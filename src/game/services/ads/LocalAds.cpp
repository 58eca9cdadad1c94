/*
 * Acts as an ad service inside the game: a load succeeds after a timed wait, and a show raises a
 * card with a countdown. The loads deliver a LocalAd that refers back to this component, and its
 * Show leads to LocalAds::Show, which takes the card, sends the opening notices and starts
 * Countdown. The end of the countdown runs the reward action and permits closing; CloseCard then
 * frees the card and sends the closed notice. _showing marks the card as taken, so one ad is up at
 * a time.
 */
#include "game/services/ads/LocalAds.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/MainThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/ui/BackKeyTakers.h"
#include "game/services/ads/AdsManager.h"

namespace Korvane {
namespace {

// An ad of the stand-in: shown once, by its card.
template <class Base>
class LocalAd : public Base, public std::enable_shared_from_this<LocalAd<Base>> {
public:
    explicit LocalAd(eng::Ref<LocalAds> owner) : _owner(owner) {}
    void Destroy() override { _destroyed = true; }
    bool IsDestroyed() const override { return _destroyed; }

protected:
    // False means that nothing was shown: the ad is destroyed or used up, its service is gone, or
    // the card is taken.
    bool ShowCard(std::function<void()> onCountdownEnd) {
        LocalAds* owner = _owner.Get();
        if (_destroyed || _shown || !owner) return false;
        // shared_from_this needs an ad already owned by a shared_ptr, which make_shared in the
        // load methods provides. _shown is set only after the card accepts, so a refusal does not
        // use the ad up.
        if (!owner->Show(this->shared_from_this(), std::move(onCountdownEnd))) return false;
        _shown = true;
        return true;
    }
    bool _destroyed = false;
    bool _shown = false;

private:
    eng::Ref<LocalAds> _owner;
};

class LocalInterstitial final : public LocalAd<InterstitialAd> {
public:
    using LocalAd::LocalAd;
    bool CanShowAd() const override { return !_destroyed && !_shown; }
    void Show() override {
        if (!ShowCard(nullptr) && OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{"the ad cannot be shown"});
    }
};

class LocalRewarded final : public LocalAd<RewardedAd> {
public:
    using LocalAd::LocalAd;
    void Show(std::function<void(const AdReward&)> onReward) override {
        // The reward is handed over as the countdown's end action, so it is granted when the
        // countdown runs out and not when the card is closed.
        auto reward = [onReward = std::move(onReward)] {
            if (onReward) onReward(AdReward{"Reward", 1.0});
        };
        if (!ShowCard(reward) && OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{"the ad cannot be shown"});
    }
};

}  // namespace

// Meant to be called once, since each call adds another click listener to the close button.
void LocalAds::SetParts(const Parts& parts) {
    _parts = parts;
    _root = parts.Root;
    if (parts.Close) parts.Close->OnClick().AddListener([this] { CloseCard(); });
    if (parts.Root) parts.Root->SetActive(false);
}

void LocalAds::Configure(float loadSeconds, int closeAfterSeconds) {
    _loadSeconds = loadSeconds;
    _closeAfterSeconds = closeAfterSeconds;
}

void LocalAds::Awake() {
    // A service installed earlier keeps its place. OnDestroy likewise clears the pointer only
    // while it still names this object.
    if (!AdsManager::Sdk()) AdsManager::SetSdk(this);
}

void LocalAds::OnDestroy() {
    if (AdsManager::Sdk() == this) AdsManager::SetSdk(nullptr);
    UI::BackKeyTakers::Remove(this);
}

void LocalAds::Initialize(std::function<void()> onComplete) {
    // Posting keeps the completion from running inside Initialize, and the Ref drops it if this
    // component is gone by then.
    eng::MainThread::Post([self = eng::Ref<LocalAds>(this), onComplete = std::move(onComplete)] {
        if (self && onComplete) onComplete();
    });
}

void LocalAds::RaiseOnMainThread(std::function<void()> action) { eng::MainThread::Post(std::move(action)); }

// `deliver` is taken by value so that the coroutine keeps its own copy across the wait.
eng::Routine LocalAds::LoadLater(std::function<void()> deliver) {
    co_await eng::WaitForSecondsRealtime{_loadSeconds};
    deliver();
}

void LocalAds::LoadInterstitial(const std::string&, const AdRequest&, InterstitialLoaded onLoaded) {
    eng::Ref<LocalAds> self(this);
    StartCoroutine(LoadLater([self, onLoaded = std::move(onLoaded)] {
        onLoaded(std::make_shared<LocalInterstitial>(self), std::nullopt);
    }));
}

void LocalAds::LoadRewarded(const std::string&, const AdRequest&, RewardedLoaded onLoaded) {
    eng::Ref<LocalAds> self(this);
    StartCoroutine(LoadLater([self, onLoaded = std::move(onLoaded)] {
        onLoaded(std::make_shared<LocalRewarded>(self), std::nullopt);
    }));
}

bool LocalAds::Show(std::shared_ptr<FullScreenAd> ad, std::function<void()> onCountdownEnd) {
    eng::GameObject* root = _root.Get();
    if (_showing || !root || !ad) return false;
    _showing = std::move(ad);
    _onCountdownEnd = std::move(onCountdownEnd);
    _countdownOver = false;
    // An earlier countdown may have left the button active, so it is hidden again for this one.
    if (_parts.Close) _parts.Close->gameObject()->SetActive(false);
    root->SetActive(true);
    // The handler is in place during the countdown too, when a press does nothing. It captures
    // `this`, so both CloseCard and OnDestroy remove it.
    UI::BackKeyTakers::Push(this, [this] {
        if (CanClose()) CloseCard();
    });
    if (_showing->OnAdFullScreenContentOpened) _showing->OnAdFullScreenContentOpened();
    // Only InterstitialAd has the impression notice, so the cast skips rewarded ads.
    if (auto* interstitial = dynamic_cast<InterstitialAd*>(_showing.get()); interstitial && interstitial->OnAdImpressionRecorded)
        interstitial->OnAdImpressionRecorded();
    StartCoroutine(Countdown());
    return true;
}

eng::Routine LocalAds::Countdown() {
    // With 3 the label reads 3, 2 and 1 for one real second each, and then the button appears.
    // With 0 the loop is skipped and the card can be closed without a wait.
    for (int left = _closeAfterSeconds; left > 0; --left) {
        if (_parts.Countdown) _parts.Countdown->SetText("Close in " + std::to_string(left));
        co_await eng::WaitForSecondsRealtime{1.f};
    }
    _countdownOver = true;
    if (_parts.Countdown) _parts.Countdown->SetText("");
    if (_parts.Close) _parts.Close->gameObject()->SetActive(true);
    // The member is emptied before the call, so the action runs at most once for a show.
    if (auto end = std::exchange(_onCountdownEnd, nullptr)) end();
}

// _countdownOver stays true after a card closes, until the next Show resets it, so _showing has to
// be tested as well.
bool LocalAds::CanClose() const { return _showing && _countdownOver; }

void LocalAds::CloseCard() {
    if (!CanClose()) return;
    // The local pointer keeps the ad alive while its own callback runs, because that callback can
    // drop the manager's reference.
    std::shared_ptr<FullScreenAd> ad = std::exchange(_showing, nullptr);
    UI::BackKeyTakers::Remove(this);
    if (eng::GameObject* root = _root.Get()) root->SetActive(false);
    // Sent last, when the card is hidden and _showing is empty, so a handler can already show
    // another ad. A destroyed ad gets no notice.
    if (!ad->IsDestroyed() && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
}

}  // namespace Korvane
