/*
 * Plays autopilot runs and prints what happened; there are no expectations, so the printed text is
 * the result. One test steps a single game itself and reports every hit on the ship with what was
 * near it, then the abilities and the log. The other plays ten seeds through PlayAutopilotRun and
 * prints a line for each and the number of wins. The hit listener is a free function, so it
 * reaches the pilot through a static pointer that must be set before the listener is added.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "support/AutopilotRun.h"
#include "support/GameHarness.h"
#include "app/Autopilot.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/core/state/GameManager.h"
#include "game/core/events/EventManager.h"
#include "engine/input/Input.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
namespace Korvane::Testing {
static App::Autopilot* gp;
// Listens to OnPlayerTakeHit and prints the ship's place beside the pilot's goal, which shows
// whether the ship was hit on its way or where it meant to be. Enemies are listed within 2 units
// of the ship and plasma within 1.5, while missiles are listed at any distance, by the point they
// aim at.
static void Hit() {
    auto* p = Player::Instance();
    auto s = p->transform().Position();
    std::printf("[%lld] HIT ship (%.2f,%.2f) goal (%.2f,%.2f) hp %.0f sh %.0f t=%.1f\n", (long long)eng::Time::FrameCount(), s.x, s.y, gp->Goal().x, gp->Goal().y,
        p->DefenseSystem->CurrentHealth(), p->DefenseSystem->CurrentShield(), GameManager::Instance()->CurrentTime());
    for (auto* e : EnemyGroup::Enemy::Active()) { auto q = e->transform().Position(); if (eng::Vec3::Distance(q, s) < 2.f) std::printf("   enemy %s (%.2f,%.2f) d=%d\n", std::string(ToString(e->EnemyName())).c_str(), q.x, q.y, e->IsDestroyed); }
    for (auto* e : EnemyPlasma::Live()) { auto q = e->transform().Position(); if (eng::Vec3::Distance(q, s) < 1.5f) std::printf("   plasma (%.2f,%.2f)\n", q.x, q.y); }
    for (auto* e : EnemyMissile::Live()) { auto q = e->Target(); std::printf("   missile target (%.2f,%.2f)\n", q.x, q.y); }
}
TEST(Diag, Run) {
    // DIAG_SEED picks the seed without a rebuild. Unset means 7, and text that is not a number
    // becomes 0 through atoi.
    const char* sd = std::getenv("DIAG_SEED");
    std::unique_ptr<eng::Platform> headless = eng::CreateHeadlessPlatform();
    App::Autopilot pilot; gp = &pilot;
    // The wrapper holds on to both the headless platform and the pilot. All three are declared
    // before the harness, so they outlive the game that uses them.
    App::AutopilotPlatform piloted(*headless, pilot);
    GameHarnessOptions options; options.seed = sd ? std::atoi(sd) : 7; options.platform = &piloted;
    GameHarness game(options);
    EventManager::OnPlayerTakeHit.Add(nullptr, &Hit);
    // Stops at the end of the run or after 45,000 frames, which is 12.5 minutes at 60 frames a
    // second.
    for (int64_t f = 0; f < 45000 && !pilot.RunEnded(); ++f) {
        game.Step();
        if (false) { auto q = Player::Instance()->transform().Position(); std::printf("  f%lld ship (%.2f,%.2f) goal (%.2f,%.2f) touches %d\n", (long long)f, q.x, q.y, pilot.Goal().x, pilot.Goal().y, eng::Input::TouchCount()); }
        // A sign of life every 1,800 frames, or 30 seconds of play.
        if (f % 1800 == 0 && GameManager::Instance()) std::printf("[%lld] t=%.1f enemies %zu\n", (long long)f, GameManager::Instance()->CurrentTime(), EnemyGroup::Enemy::Active().size());
    }
    // The listener is removed with the same owner and function it was added with, so later games
    // in this process do not call it.
    EventManager::OnPlayerTakeHit.Remove(nullptr, &Hit);
    if (auto* am = WeaponSystem::AbilityManager::Instance()) for (auto& a : am->AbilitySODatabase->AbilitiesSO) if (a->AbilityLevel > 0) std::printf("ability %s L%d\n", std::string(ToString(a->AbilityName)).c_str(), a->AbilityLevel);
    for (auto& l : game.Log().Messages(eng::LogLevel::Info)) if (l.find("System") == std::string::npos) std::printf("%s\n", l.c_str());
}
}
namespace Korvane::Testing {
TEST(Diag, Many) {
    int wins = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        auto r = PlayAutopilotRun(seed, 45000);
        bool cruiser = false, boss = false;
        // The log lines are compared whole, and the flags stay set once a line has matched.
        for (auto& l : r.Log) { cruiser |= l == "ShipCruiser02 destroyed"; boss |= l == "ShipBoss appeared"; }
        wins += r.Outcome == SummaryType::Win;
        std::printf("seed %d outcome %d frame %lld cruiserKilled %d boss %d taken %llu refused %llu out %llu peakE %zu\n", seed, int(r.Outcome), (long long)r.EndFrame, cruiser, boss,
          (unsigned long long)r.Taken,(unsigned long long)r.RefusedReturns,(unsigned long long)r.StillOut, r.PeakEnemies);
    }
    std::printf("wins %d\n", wins);
}
}
