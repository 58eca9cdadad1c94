#include "game/services/ads/AdsManager.h"

#include "engine/platform/Log.h"

void AdsManager::Awake() { ClaimInstance(this); }

void AdsManager::OnDestroy() { ReleaseInstance(this); }

void AdsManager::ShowInterstitialAD() { eng::Log::Info("Interstitial ad is not ready yet."); }
