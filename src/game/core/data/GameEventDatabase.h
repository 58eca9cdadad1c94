#pragma once
// The event table (data/events.json): the dated events, and the reset that runs at every
// MainMenu once the mystery-egg event is over: its levels' claims go back to unclaimed and
// the profile's mystery eggs to 0, and OnEventReset is raised. The reset repeats at every
// MainMenu for as long as the event's end date lies in the past.
#include <memory>
#include <vector>

#include "game/core/data/GameEventData.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class DataNode;

class GameEventDatabase {
public:
    static constexpr const char* kFileName = "events.json";

    GameEventDatabase() = default;
    GameEventDatabase(const GameEventDatabase&) = delete;
    GameEventDatabase& operator=(const GameEventDatabase&) = delete;
    ~GameEventDatabase() { Disable(); }

    // Reads the whole table; a malformed file throws a DataError.
    static std::unique_ptr<GameEventDatabase> Read(const DataNode& root);

    std::vector<std::unique_ptr<GameEventData>> GameEventDatas;

    // The first row with that name, or none.
    GameEventData* GetGameEventData(GameEventName name) const;

    // The end-of-event reset (see above); failures log "1009" and end the walk.
    void ControlGameEvent();

    // Bus handler: ControlGameEvent at MainMenu.
    void OnGameStateChanged(GameStateData& gameStateData);

    // The rows subscribe in table order, then the table.
    void Enable();
    void Disable();

private:
    bool _enabled = false;
};

}  // namespace Korvane
