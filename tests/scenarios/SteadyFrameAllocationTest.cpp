// A battle frame makes no heap allocation once the run is under way. A whole run is played
// by the autopilot (seeded); every battle frame (the run started, the game not paused) is
// counted on this thread, and frames in which one of these happened are set aside:
//   - an enemy came out of its pool, or an enemy fired (spawns and shots may grow a pool);
//   - an enemy was destroyed or a pickup collected (drops, explosions, the flying icon);
//   - the player's weapons took a projectile from a pool, or an object was made or freed.
// Still allocating in the frames left, to be taken out next (and the bound below with
// them): a weapon's use of its ability, tweens started by delayed calls, a collider's
// contact list built on its first contact, and a new particle system's first emission.
// Until then no more than one frame in ten may allocate: anything that allocates every
// frame (the frame's input, the canvas list, hook calls, the main-thread queue, the
// listener lists of pooled objects) fails it at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Autopilot.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/scenes/BuildEnemies.h"
#include "support/AllocCounter.h"
#include "support/GameHarness.h"

namespace Korvane::Testing {
namespace {

uint64_t EnemiesTaken(GameHarness& game) {
    uint64_t taken = 0;
    if (auto* assets = game.Find<EnemyAssets>(true))
        for (const auto& definition : assets->Database->Enemies) taken += definition->Counts().Taken;
    return taken;
}

uint64_t ProjectilesOut() {
    uint64_t out = 0;
    if (auto* abilities = WeaponSystem::AbilityManager::Instance())
        if (abilities->AbilitySODatabase)
            for (WeaponSystem::AbilitySO* ability : abilities->AbilitySODatabase->AbilitiesSO)
                if (ability && ability->Pool()) out += ability->Pool()->CountActive();
    return out;
}

size_t ShotsLive() { return EnemyPlasma::Live().size() + EnemyMissile::Live().size(); }

int g_kills = 0, g_collects = 0;
void CountKill(EnemyGroup::EnemyName, eng::Vec3) { ++g_kills; }
void CountCollect(ItemCollectRequest&) { ++g_collects; }

TEST(SteadyFrame, BattleFramesWithoutSpawnsShotsOrKillsAllocateNothing) {
    std::unique_ptr<eng::Platform> headless = eng::CreateHeadlessPlatform();
    App::Autopilot pilot;
    App::AutopilotPlatform piloted(*headless, pilot);
    GameHarnessOptions options;
    options.seed = 2;
    options.platform = &piloted;
    GameHarness game(options);
    EventManager::OnEnemyDestroyed.Add(&g_kills, &CountKill);
    EventManager::OnItemCollected.Add(&g_collects, &CountCollect);

    int64_t battleFrames = 0, allocatingFrames = 0;
    uint64_t allocations = 0;
    for (int64_t frame = 0; frame < 52000 && !pilot.RunEnded(); ++frame) {
        const bool battle = pilot.RunStarted() && eng::Time::TimeScale() > 0.f;
        const uint64_t takenBefore = battle ? EnemiesTaken(game) : 0;
        const size_t shotsBefore = ShotsLive();
        const uint64_t projectilesBefore = ProjectilesOut();
        const size_t objectsBefore = game.Engine().ObjectCount();
        const int killsBefore = g_kills, collectsBefore = g_collects;
        const Korvane::Test::AllocationScope scope;
        game.Step();
        const uint64_t count = scope.Count();
        if (!battle || pilot.RunEnded() || eng::Time::TimeScale() <= 0.f) continue;
        if (EnemiesTaken(game) != takenBefore || ShotsLive() > shotsBefore) continue;
        if (g_kills != killsBefore || g_collects != collectsBefore) continue;
        if (ProjectilesOut() > projectilesBefore || game.Engine().ObjectCount() != objectsBefore) continue;
        ++battleFrames;
        allocations += count;
        if (count > 0) ++allocatingFrames;
    }
    EventManager::OnEnemyDestroyed.Remove(&g_kills, &CountKill);
    EventManager::OnItemCollected.Remove(&g_collects, &CountCollect);

    ASSERT_TRUE(pilot.RunEnded());
    ASSERT_GT(battleFrames, 10000);
    EXPECT_LE(allocatingFrames * 10, battleFrames)
        << allocatingFrames << " of " << battleFrames << " battle frames allocated (" << allocations << " allocations)";
}

}  // namespace
}  // namespace Korvane::Testing
