#pragma once
// Starts the store purchase service once the profile has been loaded: at the first
// MainMenu of the launch, so that a purchase left pending by an earlier launch is granted
// onto the loaded profile (never onto the empty one of the first frames).
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace Korvane {

struct GameStateData;

class StoreManager : public eng::Component, public eng::Singleton<StoreManager> {
protected:
    void Awake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameStateData& data);
};

}  // namespace Korvane
