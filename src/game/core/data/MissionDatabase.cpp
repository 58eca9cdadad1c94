/*
 * Builds the mission table from its data node, refusing a second row with the same id, and then
 * serves lookups and switches the bus subscriptions of its rows. Rows are held by pointer, so
 * their addresses stay put when the list grows, which matters because each row registers its own
 * address with the bus.
 */
#include "game/core/data/MissionDatabase.h"

#include <string>

#include "game/core/data/DataLoader.h"

namespace Korvane {

std::unique_ptr<MissionDatabase> MissionDatabase::Read(const DataNode& root) {
    root.AllowOnly({"Missions"});
    auto table = std::make_unique<MissionDatabase>();
    const auto rows = root["Missions"].Elements();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto mission = std::make_unique<MissionData>();
        MissionData::Read(rows[i], *mission);
        // Rows keep their progress under keys named after their id, so two rows with one
        // id would overwrite each other.
        for (std::size_t j = 0; j < i; ++j)
            if (table->Missions[j]->MissionID == mission->MissionID)
                rows[i]["MissionID"].Fail(std::string(ToString(mission->MissionID)) + " is already used by " +
                                          rows[j].Path());
        // Added only after the id check, and at the same index as its data row, so the error can
        // give the path of the row that used the id first.
        table->Missions.push_back(std::move(mission));
    }
    return table;
}

MissionData* MissionDatabase::GetMission(Korvane::MissionID missionID) const {
    for (const auto& row : Missions)
        if (row->MissionID == missionID) return row.get();
    return nullptr;
}

void MissionDatabase::Enable() {
    for (auto& row : Missions) row->Enable();
}

void MissionDatabase::Disable() {
    for (auto& row : Missions) row->Disable();
}

}  // namespace Korvane
