/*
 * Fills one cell's labels and images from an item's data and a count. SetParts has to run before
 * Setup, which passes over parts that are unset or already destroyed.
 */
#include "game/core/ui/ItemFrameController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/art/PickupArt.h"
#include "game/core/data/ItemData.h"
#include "game/core/ui/NumberFormat.h"

namespace Korvane {

void ItemFrameController::SetParts(eng::Label* itemName, eng::Label* itemCount, eng::UiImage* itemBorder,
                                   eng::UiImage* itemSprite) {
    _itemName = itemName;
    _itemCount = itemCount;
    _itemBorder = itemBorder;
    _itemSprite = itemSprite;
}

void ItemFrameController::Setup(const ItemData* itemData, int count) {
    if (!itemData) {
        eng::Log::Error("Item Data is null (" + gameObject()->Name() + ")");
        return;
    }
    if (auto* label = _itemName.Get()) label->SetText(std::string(ToString(itemData->ItemName)));
    // A count of 1500 is shown as "1,500".
    if (auto* label = _itemCount.Get()) label->SetText(NumberFormat::Grouped(count));
    // A border named in the item's data wins; when it is empty, the art's border for that item
    // name is used. The icon below follows the same rule.
    if (auto* image = _itemBorder.Get())
        image->SetSprite(itemData->ItemBorder.empty() ? std::string(Art::ItemBorder(itemData->ItemName))
                                                      : itemData->ItemBorder);
    if (auto* image = _itemSprite.Get()) {
        image->SetSprite(itemData->ItemSprite.empty() ? std::string(Art::ItemSprite(itemData->ItemName))
                                                      : itemData->ItemSprite);
        // White clears any tint the template gave the icon, so the picture shows in its own
        // colours.
        image->SetColor(eng::Color::White());
    }
    gameObject()->SetActive(true);
}

}  // namespace Korvane
