#include "game/core/ui/PanelPopUP.h"

#include "engine/platform/Log.h"

namespace Korvane {

PanelPopUP* PanelPopUP::Create(std::string_view title, std::string_view message, Action redButton, Action greenButton,
                               std::optional<std::string> textButtonRed, std::optional<std::string> textButtonGreen,
                               bool animation) {
    Request request;
    request.Title = title;
    request.Message = message;
    request.RedButton = std::move(redButton);
    request.GreenButton = std::move(greenButton);
    request.TextButtonRed = std::move(textButtonRed);
    request.TextButtonGreen = std::move(textButtonGreen);
    request.Animation = animation;
    _requests.push_back(std::move(request));
    eng::Log::Info("Pop-up: " + std::string(title) + ": " + std::string(message));
    return nullptr;
}

PanelPopUP* PanelPopUP::Create(std::string_view title, std::span<const ItemWithAmount> itemWithAmount) {
    Request request;
    request.Title = title;
    request.RewardList = true;
    request.Items.assign(itemWithAmount.begin(), itemWithAmount.end());
    _requests.push_back(std::move(request));
    eng::Log::Info("Pop-up: " + std::string(title));
    return nullptr;
}

}  // namespace Korvane
