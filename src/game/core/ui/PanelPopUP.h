#pragma once
// The game's message box: a title, a message and up to two buttons, red and green, each
// with an optional action (a caption left out hides its button); or a title with a
// reward list and a single "Claim" button. The box only shows: callers grant, charge and
// save themselves.
//
//   PanelPopUP::Create("Insufficient Gold", "...", nullptr, openShop, "Close", "Buy Gold", false);
//   PanelPopUP::Create("You have successfully purchased", pack.Products);
//
// Until the box itself is on screen, a request is kept (in order, for whoever checks
// what the player was told) and logged, and Create returns none, as it does when the
// box's template cannot be copied.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/ItemWithAmount.h"

namespace Korvane {

class PanelPopUP {
public:
    using Action = std::function<void()>;

    // Makes and opens a message box.
    static PanelPopUP* Create(std::string_view title, std::string_view message, Action redButton, Action greenButton,
                              std::optional<std::string> textButtonRed, std::optional<std::string> textButtonGreen,
                              bool animation);
    // Makes and opens a reward list.
    static PanelPopUP* Create(std::string_view title, std::span<const ItemWithAmount> itemWithAmount);

    struct Request {
        std::string Title;
        std::string Message;
        Action RedButton;
        Action GreenButton;
        std::optional<std::string> TextButtonRed;
        std::optional<std::string> TextButtonGreen;
        bool Animation = false;
        bool RewardList = false;
        std::vector<ItemWithAmount> Items;
    };
    static const std::vector<Request>& Requests() { return _requests; }
    static void ClearRequests() { _requests.clear(); }

private:
    static inline std::vector<Request> _requests;
};

}  // namespace Korvane
