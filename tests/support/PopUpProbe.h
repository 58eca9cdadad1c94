#pragma once
// What the game's pop-up boxes show during a test: their titles, messages, button
// captions, reward lists, and a way to press their buttons as a tap would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/data/ItemWithAmount.h"

namespace Korvane::Testing {

struct ShownPopUp {
    std::string Title;
    std::string Message;
    std::optional<std::string> RedText;  // none: the button is hidden
    std::optional<std::string> GreenText;
    bool RewardList = false;
    std::vector<ItemWithAmount> Items;
};

class PopUpProbe {
public:
    // The boxes made since the last Clear that are still up, oldest first.
    std::vector<ShownPopUp> Shown() const;
    void Clear();
    // Taps the green button of the index-th of those boxes.
    void PressGreen(std::size_t index);
    void PressRed(std::size_t index);

private:
    uint64_t _madeBefore = 0;
};

}  // namespace Korvane::Testing
