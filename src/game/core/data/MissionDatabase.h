#pragma once
// The mission table (data/missions.json): the daily missions in the order the missions
// screen lists them.
#include <memory>
#include <vector>

#include "game/core/data/MissionData.h"

namespace Korvane {

class DataNode;

class MissionDatabase {
public:
    static constexpr const char* kFileName = "missions.json";

    // Reads the whole table; a malformed file throws a DataError.
    static std::unique_ptr<MissionDatabase> Read(const DataNode& root);

    std::vector<std::unique_ptr<MissionData>> Missions;

    // The first row with that id, or none.
    MissionData* GetMission(Korvane::MissionID missionID) const;

    void Enable();
    void Disable();
};

}  // namespace Korvane
