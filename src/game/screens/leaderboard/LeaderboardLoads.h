#pragma once
// The two loads a leaderboard screen makes when it shows a board: the player's own entry
// (rank, name, score) and the first page of up to 50 entries from the first place on. The
// pearl screen and the dated event's board pane share them, with their own log codes.
//
// A load is not awaited. Its answer is dropped when a newer load of the same kind was
// started after it (the newer one writes) or when the screen is gone. A page answer
// clears the rows of the earlier load before it fills them, and an own-entry answer of no
// place shows "-"; a failure leaves labels and rows as they were and is logged by the
// failure's kind:
//   a leaderboard failure (or an aggregate holding one): the load's first code, then the
//   warning "[Leaderboards] <reason>: <message>" or the failure as an error, by reason;
//   anything else: the load's second code, then the failure as an error.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/async/Task.h"

namespace eng {
class Label;
}  // namespace eng

namespace Korvane {

class EmptyLeaderboardBoxController;

class LeaderboardLoads {
public:
    static constexpr int kPageLimit = 50;
    // Entries below this score are not shown (the placeholder score every player posts).
    static constexpr double kMinShownScore = 2.0;

    struct Codes {
        const char* EntryFirst;
        const char* EntrySecond;
        const char* ListFirst;
        const char* ListSecond;
    };
    struct OwnEntry {
        eng::Label* Rank = nullptr;
        eng::Label* Name = nullptr;
        eng::Label* Score = nullptr;
    };

    LeaderboardLoads(std::string boardId, Codes codes) : _boardId(std::move(boardId)), _codes(codes) {}
    ~LeaderboardLoads() { *_alive = false; }
    LeaderboardLoads(const LeaderboardLoads&) = delete;
    LeaderboardLoads& operator=(const LeaderboardLoads&) = delete;

    // The own entry into the labels; none found (no place on the board) shows "-" in each.
    void LoadOwnEntry(const OwnEntry& labels);
    // The first page into the rows, paired by position.
    void LoadList(const std::vector<EmptyLeaderboardBoxController*>& rows);

    // The triage of a failed load (ownEntry: the own-entry load's rules, else the list's).
    static void LogFailure(std::exception_ptr failure, bool ownEntry, const char* first, const char* second);

private:
    struct Run {
        std::shared_ptr<bool> Alive;
        std::shared_ptr<int> Generation;
        int Mine = 0;
        bool Current() const { return *Alive && *Generation == Mine; }
    };
    static FireAndForget OwnEntryLoad(std::string board, Codes codes, Run run, eng::Ref<eng::Label> rank,
                                      eng::Ref<eng::Label> name, eng::Ref<eng::Label> score);
    static FireAndForget ListLoad(std::string board, Codes codes, Run run,
                                  std::vector<eng::Ref<EmptyLeaderboardBoxController>> rows);

    std::string _boardId;
    Codes _codes;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<int> _entryGeneration = std::make_shared<int>(0);
    std::shared_ptr<int> _listGeneration = std::make_shared<int>(0);
};

}  // namespace Korvane
