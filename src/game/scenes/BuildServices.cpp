#include "engine/core/GameObject.h"
#include "game/scenes/GamePlayScene.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane {

void BuildServices(GamePlaySceneBuild& build) {
    build.Services = eng::GameObject::Create("Services");
    eng::GameObject::Create("OnlineManager", build.Services)->AddComponent<OnlineManager>();
    eng::GameObject::Create("FirebaseManager", build.Services)->AddComponent<FirebaseManager>();
    eng::GameObject::Create("AdsManager", build.Services)->AddComponent<AdsManager>();
}

}  // namespace Korvane
