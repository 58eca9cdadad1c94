#pragma once
// One row of a leaderboard list: rank, name and score. Names come from the backend and are
// shown as typed, never read as markup.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Label;
}  // namespace eng

namespace Korvane {

struct LeaderboardEntry;

class EmptyLeaderboardBoxController : public eng::Component {
public:
    eng::Label* _textRank = nullptr;
    eng::Label* _textName = nullptr;
    eng::Label* _textScore = nullptr;

    // Fills the row from an entry (rank + 1, the name up to its "#", the whole score) and
    // shows it.
    void SetData(const LeaderboardEntry& entry);
    // "-" in the three labels.
    void SetEmpty();

    // The name up to its first "#", as plain text for a label.
    static std::string ShownName(const std::string& backendName);
    // The score truncated toward zero, held to the 32-bit range (NaN counts as 0).
    static int ShownScore(double score);
};

}  // namespace Korvane
