#pragma once
// The purchase service's product button: sits beside a button, buys its product when the
// button is pressed, and hands the service's reports for that product to the handlers
// the scene binds (the shop's and the button view's). It is listed with the service from
// Setup until it is destroyed, so the buttons of a hidden shop still hear a purchase that
// an earlier launch left pending.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/store/StoreService.h"

namespace eng {
class Button;
}

namespace Korvane {

class StoreProductButton : public eng::Component, public StoreListener {
public:
    ~StoreProductButton() override { StoreService::RemoveListener(this); }

    // The product and the button that buys it (may be null: Buy() then buys).
    void Setup(std::string productID, eng::Button* button);
    const std::string& ProductID() const override { return _productID; }

    // Buys the product through the service in use; without one the error report comes.
    void Buy();

    std::function<void(StoreProduct&)> ProductFetched;
    std::function<void(StoreProduct&)> PurchaseComplete;
    std::function<void(StoreProduct&, PurchaseFailureReason)> PurchaseFailed;
    std::function<void()> PurchaseError;

    void OnProductFetched(StoreProduct& product) override;
    void OnPurchaseComplete(StoreProduct& product) override;
    void OnPurchaseFailed(StoreProduct& product, PurchaseFailureReason reason) override;
    void OnPurchaseError() override;

protected:
    void OnDestroy() override { StoreService::RemoveListener(this); }

private:
    std::string _productID;
};

}  // namespace Korvane
