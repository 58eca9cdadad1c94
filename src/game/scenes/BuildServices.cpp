#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "game/scenes/GamePlayScene.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ads/AdCard.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/analytics/LocalAnalytics.h"
#include "game/services/online/OnlineManager.h"
#include "game/services/review/InAppReviewManager.h"
#include "game/services/review/ReviewCard.h"
#include "game/services/review/ReviewManager.h"
#include "game/services/store/LocalStore.h"
#include "game/services/store/StoreManager.h"

namespace Korvane {
namespace {

// A file of the data folder; none when the session has no data folder.
std::filesystem::path InDataFolder(const std::string& name) {
    const std::filesystem::path folder = eng::DataFolder::Current();
    return folder.empty() ? std::filesystem::path() : folder / name;
}

}  // namespace

// The wrappers of the outside services, and the local stand-ins that serve them unless a
// service was installed before the scene came alive (tests install scripted fakes). The
// settings come from data/services.json; a broken file fails the scene load.
void BuildServices(GamePlaySceneBuild& build) {
    ServiceSettings settings = ServiceSettings::Load();
    ServiceSettings::SetCurrent(settings);

    build.Services = eng::GameObject::Create("Services");
    eng::GameObject::Create("OnlineManager", build.Services)->AddComponent<OnlineManager>();
    eng::GameObject::Create("FirebaseManager", build.Services)->AddComponent<FirebaseManager>();
    eng::GameObject::Create("AdsManager", build.Services)->AddComponent<AdsManager>();
    eng::GameObject::Create("StoreManager", build.Services)->AddComponent<StoreManager>();
    eng::GameObject* review = eng::GameObject::Create("ReviewManager", build.Services);
    review->AddComponent<InAppReviewManager>();
    review->AddComponent<Review::ReviewManager>();

    eng::GameObject* local = eng::GameObject::Create("LocalServices", build.Services);
    eng::GameObject::Create("LocalAnalytics", local)
        ->AddComponent<LocalAnalytics>()
        ->Configure(settings.Analytics.Available, InDataFolder(settings.Analytics.FileName));
    eng::GameObject::Create("LocalStore", local)
        ->AddComponent<LocalStore>()
        ->Configure(settings.Store.Products, InDataFolder(settings.Store.LedgerFileName));
    BuildAdCard(local)->Configure(settings.Ads.LoadSeconds, settings.Ads.CloseAfterSeconds);
    BuildReviewCard(local)->Configure(settings.Review.PeriodDays);
}

}  // namespace Korvane
