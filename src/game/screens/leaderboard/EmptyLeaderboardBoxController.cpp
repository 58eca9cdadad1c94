/*
 * Turns a leaderboard entry into the texts of one row; the name and score rules are static so that
 * other labels can share them.
 */
#include "game/screens/leaderboard/EmptyLeaderboardBoxController.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "game/services/online/OnlineBackend.h"

namespace Korvane {

std::string EmptyLeaderboardBoxController::ShownName(const std::string& backendName) {
    // With no "#", find gives npos and substr keeps the whole name; "Ann#12" becomes "Ann".
    return eng::RichText::Escape(backendName.substr(0, backendName.find('#')));
}

int EmptyLeaderboardBoxController::ShownScore(double score) {
    // NaN fails both range tests below and would reach the int cast, which is undefined for it.
    if (std::isnan(score)) return 0;
    constexpr double lo = double(std::numeric_limits<int32_t>::min());
    constexpr double hi = double(std::numeric_limits<int32_t>::max());
    if (score <= lo) return std::numeric_limits<int32_t>::min();
    if (score >= hi) return std::numeric_limits<int32_t>::max();
    return int(std::trunc(score));
}

void EmptyLeaderboardBoxController::SetData(const LeaderboardEntry& entry) {
    // Ranks count from 0. Widening before the addition keeps the largest rank from overflowing.
    if (_textRank) _textRank->SetText(std::to_string(int64_t(entry.Rank) + 1));
    if (_textName) _textName->SetText(ShownName(entry.PlayerName));
    if (_textScore) _textScore->SetText(std::to_string(ShownScore(entry.Score)));
    gameObject()->SetActive(true);
}

void EmptyLeaderboardBoxController::SetEmpty() {
    for (eng::Label* label : {_textRank, _textName, _textScore})
        if (label) label->SetText("-");
}

}  // namespace Korvane
