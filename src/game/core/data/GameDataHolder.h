#pragma once
// Keeps the designer tables of the game scene: the scene object "GameData" owns them, so
// they stay loaded, and subscribed, exactly as long as the scene holds the object. The
// tables come subscribed; the upgrades subscribe when the holder starts, which is after
// every component of the scene has been enabled and before the start-up broadcasts.
#include <memory>

#include "engine/core/Component.h"
#include "game/core/data/GameData.h"

namespace Korvane {

class GameDataHolder : public eng::Component {
public:
    ~GameDataHolder() override;

    // Takes the tables and makes them the current ones.
    void Hold(std::unique_ptr<GameData> data);
    GameData* Data() const { return _data.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<GameData> _data;
};

}  // namespace Korvane
