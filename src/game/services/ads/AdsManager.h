#pragma once
// The game's wrapper around the advertising service. For now no advertisement is ever
// loaded, so every show request meets the not-ready path: it is logged and the player
// simply goes on.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class AdsManager : public eng::Component, public eng::Singleton<AdsManager> {
public:
    // Shows the held interstitial when one can be shown; otherwise logs
    // "Interstitial ad is not ready yet." and does nothing else.
    void ShowInterstitialAD();

protected:
    void Awake() override;
    void OnDestroy() override;
};
