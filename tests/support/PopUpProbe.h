#pragma once
// What the game's pop-up boxes showed during a test: their titles, messages, button
// captions, reward lists, and a way to press their buttons.
#include <optional>
#include <string>
#include <vector>

#include "game/core/data/ItemWithAmount.h"

namespace Korvane::Testing {

struct ShownPopUp {
    std::string Title;
    std::string Message;
    std::optional<std::string> RedText;
    std::optional<std::string> GreenText;
    bool RewardList = false;
    std::vector<ItemWithAmount> Items;
};

class PopUpProbe {
public:
    // The pop-ups made since the last Clear, in order.
    std::vector<ShownPopUp> Shown() const;
    void Clear();
    // Presses the green button of the index-th pop-up.
    void PressGreen(std::size_t index);
};

}  // namespace Korvane::Testing
