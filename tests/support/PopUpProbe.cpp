#include "support/PopUpProbe.h"

#include "game/core/ui/PanelPopUP.h"

namespace Korvane::Testing {

std::vector<ShownPopUp> PopUpProbe::Shown() const {
    std::vector<ShownPopUp> shown;
    for (const auto& request : PanelPopUP::Requests())
        shown.push_back({request.Title, request.Message, request.TextButtonRed, request.TextButtonGreen,
                         request.RewardList, request.Items});
    return shown;
}

void PopUpProbe::Clear() { PanelPopUP::ClearRequests(); }

void PopUpProbe::PressGreen(std::size_t index) {
    const auto& requests = PanelPopUP::Requests();
    if (index >= requests.size() || !requests[index].GreenButton) return;
    const auto action = requests[index].GreenButton;  // an action may make another pop-up
    action();
}

}  // namespace Korvane::Testing
