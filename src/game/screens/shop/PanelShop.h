#pragma once
// The shop: the gold and energy packs as product buttons of the store purchase service,
// with the player's gold and energy counters. The service's buttons carry out the
// purchase; the shop only reacts to their reports. A completed purchase goes to the bus
// as OnProductBuy, where the pack rows grant it; once granted it is saved at once and the
// store is told, in the same frame, so that it is neither granted twice nor lost. A
// purchase that no pack sells grants nothing and stays pending at the store. Failures
// are shown in pop-ups.
#include "engine/core/Object.h"
#include "game/core/ui/Panel.h"
#include "game/services/store/PurchaseFailureReason.h"

namespace eng {
class Label;
}

namespace Korvane {
struct StoreProduct;
}

namespace Korvane::UI {

class PanelShop : public Panel {
public:
    static constexpr const char* kFailureTitle = "An error occurred while purchasing.";
    static constexpr const char* kErrorTitle = "Warning";
    static constexpr const char* kErrorMessage = "This item cannot be purchased at the moment. Please try again later.";

    // The product buttons' reports.
    void OnPurchaseComplete(StoreProduct& product);
    void OnPurchaseFailed(StoreProduct& product, PurchaseFailureReason purchaseFailureReason);
    void OnPurchaseError();

    void OpenShopPanel();
    void CloseShopPanel();

    void OnGoldValueChanged(int newGoldAmount);
    void OnEnergyValueChanged(int newEnergyAmount);

    eng::Ref<eng::Label> _textGoldAmount;
    eng::Ref<eng::Label> _textEnergyAmount;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Beside a product button: fills the button's title and price from the store, and shows
// the same failure pop-ups as the shop.
class IAPButtonView : public eng::Component {
public:
    void OnProductFetched(StoreProduct& product);
    void OnPurchaseFailed(StoreProduct& product, PurchaseFailureReason purchaseFailureReason);
    void OnPurchaseError();

    eng::Ref<eng::Label> _textProductTitle;  // either may be left empty
    eng::Ref<eng::Label> _textProductPrice;
};

}  // namespace Korvane::UI
