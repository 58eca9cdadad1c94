// A battle frame makes no heap allocation once the run is under way. A whole run is played
// by the autopilot (seeded, headless, frames stepped one by one); every battle frame (from
// the end of the start message to the summary, the game not paused) is counted on this
// thread. The exceptions, frames set aside whole, are these and no others:
//   - spawns: an enemy came out of its pool (a pool may grow, the enemy's routines and
//     delayed calls start);
//   - enemy shots: an enemy fired, or one of its shots ended (shots are made for each
//     firing and destroyed, not pooled), also when one fired as another ended.
// No other battle frame may make an object either: the pools make what a run needs ahead
// (the player's projectiles when an ability is picked or gains a level, the pickups, their
// flying icons and the sound sources when the run or the scene starts), and a pool that
// outgrows that (pickups that cut each other short can have more icons in flight than one
// pickup's stream) fails the test.
// Everything else must allocate nothing: the player's weapons firing from their pools (a
// projectile made ahead waking for its first launch and joining the bus), the projectiles'
// flight, contacts and hits, enemies destroyed (their explosion, the drop roll and its
// pickups placed from their pool, the mission counts saved), pickups collected
// (their sound, their takings, their icons flying to the counters and landing), enemies
// and shots in flight, the routines, delayed calls and tweens of the screens, the in-run
// display, the frame's input and the store. The autopilot's own steering is not the game
// (it stands for the player's finger): its allocations are counted apart and left out, and
// so is the log capture of the test harness (the game keeps no lines without a log file).
//
// Run with KORVANE_ALLOC_TRACE=1 to print a backtrace of each allocation counted against
// the game (addr2line -C -f -e korvane_tests turns the addresses into callers).
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/Autopilot.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameState.h"
#include "game/core/state/GameStateData.h"
#include "game/gameplay/enemies/EnemyDatabase.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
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

// The enemy shots in flight, in address order (a frame in which one fired as another ended
// keeps their number, not their set).
void ShotsLive(std::vector<const void*>& out) {
    out.clear();
    out.insert(out.end(), EnemyPlasma::Live().begin(), EnemyPlasma::Live().end());
    out.insert(out.end(), EnemyMissile::Live().begin(), EnemyMissile::Live().end());
    std::sort(out.begin(), out.end());
}

GameState g_state = GameState::SystemReset;
void FollowState(GameStateData& data) { g_state = data.GameState; }
bool InBattle() { return g_state == GameState::Start && eng::Time::TimeScale() > 0.f; }

// The piloted platform, with the autopilot's allocations counted apart.
class PilotApart final : public eng::ForwardingPlatform {
public:
    explicit PilotApart(eng::Platform& inner) : ForwardingPlatform(inner) {}
    uint64_t PilotAllocations() const { return _pilot; }

    void PollInput(eng::RawInput& out) override {
        const Korvane::Test::AllocationHook hook = Korvane::Test::SetAllocationHook(nullptr);
        const Korvane::Test::AllocationScope scope;
        _inner.PollInput(out);
        _pilot += scope.Count();
        Korvane::Test::SetAllocationHook(hook);
    }

private:
    uint64_t _pilot = 0;
};

// The backtraces of one frame's allocations (the first few), printed once the frame
// turns out to be steady.
struct Backtraces {
    static constexpr int kKept = 16;
    struct Trace {
        void* frames[32];
        int depth;
        std::size_t size;
    } traces[kKept];
    int count = 0;

    void Print() const {
        for (int i = 0; i < count && i < kKept; ++i) {
            std::fprintf(stderr, "allocation of %zu bytes in a steady battle frame:\n", traces[i].size);
            backtrace_symbols_fd(traces[i].frames, traces[i].depth, STDERR_FILENO);
        }
    }
} g_backtraces;

void TakeBacktrace(std::size_t size) {
    if (g_backtraces.count < Backtraces::kKept) {
        Backtraces::Trace& trace = g_backtraces.traces[g_backtraces.count];
        trace.depth = backtrace(trace.frames, 32);
        trace.size = size;
    }
    ++g_backtraces.count;
}

TEST(SteadyFrame, BattleFramesAllocateNothingButForSpawnsAndShots) {
    std::unique_ptr<eng::Platform> headless = eng::CreateHeadlessPlatform();
    App::Autopilot pilot;
    App::AutopilotPlatform piloted(*headless, pilot);
    PilotApart platform(piloted);
    GameHarnessOptions options;
    options.seed = 2;
    options.platform = &platform;
    options.captureLog = false;
    GameHarness game(options);
    EventManager::OnGameStateChanged.Add(&g_state, &FollowState);
    const bool trace = std::getenv("KORVANE_ALLOC_TRACE") != nullptr;

    struct Tally {
        int64_t frames = 0;
        uint64_t allocations = 0;
        void Add(uint64_t count) {
            ++frames;
            allocations += count;
        }
    } steady, spawns, shots;
    int64_t allocatingFrames = 0, firstAllocatingFrame = -1, makingFrames = 0, firstMakingFrame = -1;
    std::vector<const void*> shotsBefore, shotsAfter;
    shotsBefore.reserve(1024);
    shotsAfter.reserve(1024);
    for (int64_t frame = 0; frame < 52000 && !pilot.RunEnded(); ++frame) {
        const bool battle = InBattle();
        const uint64_t takenBefore = battle ? EnemiesTaken(game) : 0;
        ShotsLive(shotsBefore);
        const uint64_t madeBefore = game.Engine().ObjectsMade();
        const uint64_t pilotBefore = platform.PilotAllocations();
        g_backtraces.count = 0;
        if (battle && trace) Korvane::Test::SetAllocationHook(&TakeBacktrace);
        const Korvane::Test::AllocationScope scope;
        game.Step();
        const uint64_t count = scope.Count() - (platform.PilotAllocations() - pilotBefore);
        Korvane::Test::SetAllocationHook(nullptr);
        if (!battle || !InBattle()) continue;
        const uint64_t made = game.Engine().ObjectsMade() - madeBefore;
        ShotsLive(shotsAfter);
        if (EnemiesTaken(game) != takenBefore) {
            spawns.Add(count);
        } else if (shotsAfter != shotsBefore) {
            shots.Add(count);
        } else {
            if (made > 0 && makingFrames++ == 0) firstMakingFrame = frame;
            steady.Add(count);
            if (count > 0 && allocatingFrames++ == 0) firstAllocatingFrame = frame;
            if (count > 0 && trace) g_backtraces.Print();
        }
    }
    EventManager::OnGameStateChanged.Remove(&g_state, &FollowState);

    ASSERT_TRUE(pilot.RunEnded());
    ASSERT_GT(steady.frames, 10000);
    EXPECT_EQ(steady.allocations, 0u) << allocatingFrames << " of " << steady.frames
                                      << " steady battle frames allocated, the first at frame " << firstAllocatingFrame
                                      << " (run with KORVANE_ALLOC_TRACE=1 to see the callers)";
    EXPECT_EQ(makingFrames, 0) << makingFrames << " battle frames made an object that no spawn or shot made, the first"
                               << " at frame " << firstMakingFrame << ": a pool grew past what it made ahead";
    // Set aside, for the record: frames and allocations of each exception.
    for (auto [name, tally] : {std::pair{"spawns", spawns}, {"shots", shots}})
        std::printf("%-8s %6lld frames %7llu allocations\n", name, static_cast<long long>(tally.frames),
                    static_cast<unsigned long long>(tally.allocations));
}

}  // namespace
}  // namespace Korvane::Testing
