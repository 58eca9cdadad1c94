#pragma once
// The advertising service of this machine. An ad "loads" after a short simulated delay
// (a setting, real time) and shows as a full-screen card above every screen: it says what
// it is, counts down, and then offers a close button; the back key closes it too once the
// countdown is over (before, the card keeps it). A rewarded ad grants its reward when
// the countdown ends. Nothing is fetched from anywhere.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/services/ads/AdsSdk.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace Korvane {

class LocalAds : public eng::Component, public AdsSdk {
public:
    static constexpr const char* kCardName = "AdCard";

    struct Parts {
        eng::GameObject* Root = nullptr;  // hidden until an ad shows
        eng::Label* Title = nullptr;
        eng::Label* Countdown = nullptr;
        eng::Button* Close = nullptr;
    };
    void SetParts(const Parts& parts);
    void Configure(float loadSeconds, int closeAfterSeconds);

    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRequestConfiguration(const RequestConfiguration&) override {}
    void Initialize(std::function<void()> onComplete) override;
    void RaiseOnMainThread(std::function<void()> action) override;
    void LoadInterstitial(const std::string& unitID, const AdRequest& request, InterstitialLoaded onLoaded) override;
    void LoadRewarded(const std::string& unitID, const AdRequest& request, RewardedLoaded onLoaded) override;

    // The card is up.
    bool IsShowing() const { return bool(_showing); }
    // The card's close button (or the back key) is there.
    bool CanClose() const;
    // Closes the card when its countdown is over.
    void CloseCard();

    // Shown by the stand-in's ads.
    bool Show(std::shared_ptr<FullScreenAd> ad, std::function<void()> onCountdownEnd);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine LoadLater(std::function<void()> deliver);
    eng::Routine Countdown();

    Parts _parts;
    eng::Ref<eng::GameObject> _root;
    float _loadSeconds = 1.5f;
    int _closeAfterSeconds = 3;
    std::shared_ptr<FullScreenAd> _showing;
    std::function<void()> _onCountdownEnd;
    bool _countdownOver = false;
};

}  // namespace Korvane
