/*
 * Reads and presses pop-up boxes through the game's own list of them, leaving out those numbered
 * at or below a mark. Clear only moves the mark and closes nothing.
 */
#include "support/PopUpProbe.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/ui/PanelPopUP.h"

namespace Korvane::Testing {
namespace {

// Keeps two cases apart: no value means the button is missing or inactive, an empty string means
// it is there without a label.
std::optional<std::string> Caption(eng::Button* button, eng::Label* label) {
    if (!button || !button->gameObject()->ActiveSelf()) return std::nullopt;
    return label ? label->Text() : std::string();
}

std::vector<PanelPopUP*> Since(uint64_t madeBefore) {
    std::vector<PanelPopUP*> boxes;
    // With a mark of 3, box 3 is left out and box 4 is kept.
    for (PanelPopUP* box : PanelPopUP::All())
        if (box->Number() > madeBefore) boxes.push_back(box);
    return boxes;
}

}  // namespace

std::vector<ShownPopUp> PopUpProbe::Shown() const {
    std::vector<ShownPopUp> shown;
    for (PanelPopUP* box : Since(_madeBefore)) {
        ShownPopUp s;
        s.Title = box->TitleLabel() ? box->TitleLabel()->Text() : "";
        s.Message = box->MessageLabel() && !box->IsRewardList() ? box->MessageLabel()->Text() : "";
        s.RedText = Caption(box->RedButton(), box->RedCaption());
        s.GreenText = Caption(box->GreenButton(), box->GreenCaption());
        s.RewardList = box->IsRewardList();
        s.Items = box->Items();
        shown.push_back(std::move(s));
    }
    return shown;
}

void PopUpProbe::Clear() { _madeBefore = PanelPopUP::MadeCount(); }

void PopUpProbe::PressGreen(std::size_t index) {
    // The list is built anew for each press, so an index counts the boxes up at that moment; one
    // out of range does nothing.
    auto boxes = Since(_madeBefore);
    if (index < boxes.size() && boxes[index]->GreenButton()) boxes[index]->GreenButton()->Click();
}

void PopUpProbe::PressRed(std::size_t index) {
    auto boxes = Since(_madeBefore);
    if (index < boxes.size() && boxes[index]->RedButton()) boxes[index]->RedButton()->Click();
}

}  // namespace Korvane::Testing
