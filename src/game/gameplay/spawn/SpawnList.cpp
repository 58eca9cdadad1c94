/*
 * Builds the spawn timeline from parsed data and manages the locks of its rows. LoadFile hands the
 * loaded root to FromData, which checks ranges while it fills groups and rows; during a run
 * Initialize opens all rows and DelayUnlock reopens one after its cooldown.
 */
#include "game/gameplay/spawn/SpawnList.h"

#include <string>

#include "game/core/data/DataLoader.h"

namespace Korvane::Spawn {

// The suspended routine still refers to this row, so the vectors holding the rows must not grow or
// be rebuilt while it waits.
eng::Routine GroupMember::DelayUnlock() {
    // Without a positive wait a repeating row could spawn again on nearly every tick. The fallback
    // is stored in the row, so later waits use it too.
    if (SpawnCooldown <= 0.f) SpawnCooldown = 1.f;
    co_await eng::WaitForSeconds{SpawnCooldown};
    Unlock();
}

void SpawnList::Initialize() {
    for (Group& group : Groups)
        for (Spawn::GroupMember& member : group.GroupMember) member.Unlock();
}

std::unique_ptr<SpawnList> SpawnList::FromData(const DataNode& root) {
    auto list = std::make_unique<SpawnList>();
    for (const DataNode& groupNode : root["Groups"].Elements()) {
        // Note is accepted as a key but not read.
        groupNode.AllowOnly({"StartMinute", "EndMinute", "GroupMember", "Note"});
        Group group;
        group.StartMinute = groupNode["StartMinute"].Float();
        group.EndMinute = groupNode["EndMinute"].Float();
        if (group.StartMinute < 0.f || group.StartMinute > 60.f) groupNode["StartMinute"].Fail("must be within 0 to 60");
        if (group.EndMinute < 0.f || group.EndMinute > 60.f) groupNode["EndMinute"].Fail("must be within 0 to 60");
        for (const DataNode& row : groupNode["GroupMember"].Elements()) {
            row.AllowOnly({"BetweenTwoTime", "StartSecont", "EndSecont", "Enemie", "SpawnCooldown", "CanCreateMultiple",
                           "HowManyToCreate"});
            Spawn::GroupMember member;
            member.Enemie = row["Enemie"].Enum<EnemyGroup::EnemyName>();
            member.BetweenTwoTime = row.Bool("BetweenTwoTime", false);
            member.StartSecont = row.Float("StartSecont", 0.f);
            // The clock's seconds run from 0 to 59 and both ends count, so the default 0 to 60
            // covers the whole minute.
            member.EndSecont = row.Float("EndSecont", 60.f);
            member.SpawnCooldown = row.Float("SpawnCooldown", 1.f);
            member.CanCreateMultiple = row.Bool("CanCreateMultiple", false);
            member.HowManyToCreate = row.Int("HowManyToCreate", 0);
            if (member.HowManyToCreate < 0 || member.HowManyToCreate > kMaxHowManyToCreate)
                row["HowManyToCreate"].Fail("must be within 0 to " + std::to_string(kMaxHowManyToCreate));
            if (member.StartSecont < 0.f || member.StartSecont > 60.f) row["StartSecont"].Fail("must be within 0 to 60");
            if (member.EndSecont < 0.f || member.EndSecont > 60.f) row["EndSecont"].Fail("must be within 0 to 60");
            // A missing key has already taken the default 1, which is in range.
            if (row.Has("SpawnCooldown") && (member.SpawnCooldown < 1.f || member.SpawnCooldown > 10.f))
                row["SpawnCooldown"].Fail("must be within 1 to 10");
            group.GroupMember.push_back(member);
        }
        list->Groups.push_back(std::move(group));
    }
    return list;
}

std::unique_ptr<SpawnList> SpawnList::LoadFile(std::string_view fileName) { return FromData(DataLoader::Load(fileName)); }

}  // namespace Korvane::Spawn
