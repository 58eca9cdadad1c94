#pragma once
// The leaderboard rows both board screens lay out: rank, name and score on a row.
#include <string>
#include <vector>

#include "game/art/Art.h"
#include "game/core/ui/UiKit.h"

namespace Korvane {
class EmptyLeaderboardBoxController;
}  // namespace Korvane

namespace Korvane::Screens {

struct LeaderboardRowLabels {
    eng::GameObject* Object = nullptr;
    eng::Label* Rank = nullptr;
    eng::Label* Name = nullptr;
    eng::Label* Score = nullptr;
};
LeaderboardRowLabels LeaderboardRow(eng::GameObject* parent, std::string name, eng::Vec2 size, eng::Color back,
                                    eng::Color text);
// `count` list rows under a scroll list's content, hidden until an entry fills them.
std::vector<EmptyLeaderboardBoxController*> LeaderboardRows(eng::GameObject* content, int count);

}  // namespace Korvane::Screens
