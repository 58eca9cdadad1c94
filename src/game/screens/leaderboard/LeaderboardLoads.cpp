/*
 * Runs the two leaderboard requests as coroutines that nobody awaits. Each start takes a new
 * generation number, and the answer is written only if that number is still the latest and the
 * owner is alive. Failures are caught inside the coroutine and sorted by LogFailure, so none
 * reaches the caller.
 */
#include "game/screens/leaderboard/LeaderboardLoads.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Label.h"
#include "game/screens/leaderboard/EmptyLeaderboardBoxController.h"
#include "game/services/online/BackendFailures.h"
#include "game/services/online/OnlineBackend.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane {

namespace {

// Throwing lets a missing backend take the same path as a failed request; it is not a board
// failure, so it is logged under the load's second code.
OnlineBackend& RequireBackend() {
    OnlineBackend* backend = OnlineManager::Backend();
    if (!backend) throw std::runtime_error("online services are not configured");
    return *backend;
}

// An exception_ptr shows its type only when rethrown. Any aggregate counts here, and LogFailure
// then checks whether it holds a leaderboard failure.
bool IsBoardFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const LeaderboardException&) {
        return true;
    } catch (const AggregateException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void LeaderboardLoads::LogFailure(std::exception_ptr failure, bool ownEntry, const char* first, const char* second) {
    if (!IsBoardFailure(failure)) {
        eng::Log::Info(second);
        eng::Log::Error(DescribeFailure(failure));
        return;
    }
    eng::Log::Info(first);
    const LeaderboardException* board = FindLeaderboardFailure(failure);
    if (!board) {
        eng::Log::Error("No leaderboard failure was found in " + DescribeFailure(failure));
        return;
    }
    const int32_t reason = board->RawReason();
    const std::string warning = fmt::format("[Leaderboards] {0}: {1}", board->ReasonName(), board->what());
    // Known reasons run from 0 to 18. Outside them the list adds its second code and an error,
    // while the own entry stops after its first code.
    if (reason < 0 || reason > 18) {
        if (!ownEntry) {
            eng::Log::Info(second);
            eng::Log::Error(fmt::format("The leaderboard failure reason {} is out of range", reason));
        }
        return;
    }
    // Reason 12 is a warning for both loads; reason 5 is a warning for the own entry but an error
    // for the list.
    const bool warn = ownEntry ? reason <= 16 : (reason >= 10 && reason <= 15);
    if (warn)
        eng::Log::Warning(warning);
    else
        eng::Log::Error(DescribeFailure(failure));
}

void LeaderboardLoads::LoadOwnEntry(const OwnEntry& labels) {
    // Raising the counter outdates any own-entry load still waiting. The list has its own counter,
    // so the two kinds don't cancel each other.
    OwnEntryLoad(_boardId, _codes, Run{_alive, _entryGeneration, ++*_entryGeneration}, labels.Rank, labels.Name,
                 labels.Score);
}

void LeaderboardLoads::LoadList(const std::vector<EmptyLeaderboardBoxController*>& rows) {
    // Rows may be destroyed while the request is under way, so they are held as Refs and checked
    // again before use.
    std::vector<eng::Ref<EmptyLeaderboardBoxController>> refs(rows.begin(), rows.end());
    ListLoad(_boardId, _codes, Run{_alive, _listGeneration, ++*_listGeneration}, std::move(refs));
}

// Static, with every argument taken by value: the coroutine can outlive the object and its caller,
// so it must own all it touches after the await.
FireAndForget LeaderboardLoads::OwnEntryLoad(std::string board, Codes codes, Run run, eng::Ref<eng::Label> rank,
                                             eng::Ref<eng::Label> name, eng::Ref<eng::Label> score) {
    std::exception_ptr failure;
    try {
        std::optional<LeaderboardEntry> entry = co_await RequireBackend().GetPlayerScoreAsync(board);
        if (!run.Current()) co_return;
        // Not on the board (a new period has begun): the row of an earlier load does not
        // stay as if it were the player's place now.
        const std::string rankText = entry ? std::to_string(int64_t(entry->Rank) + 1) : "-";
        const std::string nameText = entry ? EmptyLeaderboardBoxController::ShownName(entry->PlayerName) : "-";
        const std::string scoreText = entry ? std::to_string(EmptyLeaderboardBoxController::ShownScore(entry->Score)) : "-";
        if (eng::Label* l = rank.Get()) l->SetText(rankText);
        if (eng::Label* l = name.Get()) l->SetText(nameText);
        if (eng::Label* l = score.Get()) l->SetText(scoreText);
    } catch (...) {
        failure = std::current_exception();
    }
    // Tests only Alive, not Current: an outdated load still logs its failure, but nothing is
    // logged once the owner is gone.
    if (failure && *run.Alive) LogFailure(failure, true, codes.EntryFirst, codes.EntrySecond);
}

FireAndForget LeaderboardLoads::ListLoad(std::string board, Codes codes, Run run,
                                         std::vector<eng::Ref<EmptyLeaderboardBoxController>> rows) {
    std::exception_ptr failure;
    try {
        LeaderboardScoresPage page = co_await RequireBackend().GetScoresAsync(board, 0, kPageLimit);
        if (!run.Current()) co_return;
        // What an earlier load showed does not stay under this one's entries.
        for (const auto& ref : rows)
            if (EmptyLeaderboardBoxController* row = ref.Get()) {
                row->SetEmpty();
                row->gameObject()->SetActive(false);
            }
        // Entry i goes to row i, up to the shorter of the two lists. An entry below the limit
        // leaves its row hidden and the others don't move up: scores 9, 5 and 1 fill rows 0 and 1
        // only.
        for (size_t i = 0; i < page.Results.size() && i < rows.size(); ++i) {
            if (page.Results[i].Score < kMinShownScore) continue;
            if (EmptyLeaderboardBoxController* row = rows[i].Get()) row->SetData(page.Results[i]);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && *run.Alive) LogFailure(failure, false, codes.ListFirst, codes.ListSecond);
}

}  // namespace Korvane
