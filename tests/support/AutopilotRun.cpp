/*
 * Plays one run with the autopilot wrapped around a headless platform, stepping the game until the
 * pilot reports the end or the frame budget is spent. The outcome is noted at once, then the game
 * runs on for a while so that the pools can settle before their counts are summed. The log is read
 * last, so it also covers that extra time. Everything is gathered while the game is still alive,
 * as it goes when the function returns.
 */
#include "support/AutopilotRun.h"

#include <algorithm>
#include <memory>

#include "app/Autopilot.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/gameplay/exp/ItemManager.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/scenes/BuildEnemies.h"
#include "support/GameHarness.h"

namespace Korvane::Testing {

AutopilotRunResult PlayAutopilotRun(uint64_t seed, int64_t maxFrames, bool steer) {
    AutopilotRunResult result;
    std::unique_ptr<eng::Platform> headless = eng::CreateHeadlessPlatform();
    App::Autopilot pilot;
    pilot.Steers = steer;
    // The game is handed a pointer to this local, so it is declared after it and destroyed before
    // it.
    App::AutopilotPlatform piloted(*headless, pilot);
    GameHarnessOptions options;
    options.seed = seed;
    options.platform = &piloted;
    GameHarness game(options);

    for (int64_t frame = 0; frame < maxFrames && !pilot.RunEnded(); ++frame) {
        game.Step();
        result.PeakEnemies = std::max(result.PeakEnemies, EnemyGroup::Enemy::Active().size());
        // The peak of the sum within one frame, not the sum of two peaks: 3 plasma and 2 missiles,
        // then 1 and 4, give 5, not 7.
        result.PeakShots = std::max(result.PeakShots, EnemyPlasma::Live().size() + EnemyMissile::Live().size());
    }
    result.Ended = pilot.RunEnded();
    result.Outcome = pilot.Outcome();
    // Taken before the settling time below, which therefore does not count towards the run's
    // length.
    result.EndFrame = game.Frame();
    // Destroyed enemies return 2 s after their end, formations 5 s after they came.
    game.StepSeconds(6.0);

    // Without the assets the four totals stay at 0.
    if (auto* assets = game.Find<EnemyAssets>(true)) {
        for (const auto& definition : assets->Database->Enemies) {
            const auto& counts = definition->Counts();
            result.Taken += counts.Taken;
            result.Returned += counts.Returned;
            result.RefusedReturns += counts.RefusedReturns;
            result.StillOut += definition->CountOut();
        }
    }
    if (auto* items = game.Find<EXP::ItemManager>(true))
        if (items->Pool()) result.PickupsOut = items->Pool()->CountActive();
    if (auto* abilities = WeaponSystem::AbilityManager::Instance())
        if (abilities->AbilitySODatabase)
            for (WeaponSystem::AbilitySO* ability : abilities->AbilitySODatabase->AbilitiesSO)
                if (ability && ability->Pool()) result.ProjectilesOut += ability->Pool()->CountActive();
    result.Log = game.Log().Messages(eng::LogLevel::Info);
    for (const std::string& line : result.Log) {
        // The whole line must match, so a message that merely contains this text is not counted.
        if (line == "ShipCruiser02 appeared") ++result.CruiserAppearances;
        if (line == "ShipBoss appeared") ++result.BossAppearances;
    }
    return result;
}

}  // namespace Korvane::Testing
