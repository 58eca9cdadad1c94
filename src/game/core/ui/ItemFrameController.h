#pragma once
// One item cell: the item's name, its count in "#,##0", its frame and its icon. Used by
// the reward list of the pop-up box and by the mission rows. Every part is optional.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Label;
class UiImage;
}  // namespace eng

namespace Korvane {

class ItemData;

class ItemFrameController : public eng::Component {
public:
    // The cell's parts (set by its template).
    void SetParts(eng::Label* itemName, eng::Label* itemCount, eng::UiImage* itemBorder, eng::UiImage* itemSprite);

    // Shows one item with its count and activates the cell. Without item data it logs
    // "Item Data is null" and leaves the cell as its template made it.
    void Setup(const ItemData* itemData, int count);

    eng::Label* NameLabel() const { return _itemName.Get(); }
    eng::Label* CountLabel() const { return _itemCount.Get(); }
    eng::UiImage* BorderImage() const { return _itemBorder.Get(); }
    eng::UiImage* SpriteImage() const { return _itemSprite.Get(); }

private:
    eng::Ref<eng::Label> _itemName;
    eng::Ref<eng::Label> _itemCount;
    eng::Ref<eng::UiImage> _itemBorder;
    eng::Ref<eng::UiImage> _itemSprite;
};

}  // namespace Korvane
