/*
 * Links a UI button to the current store service. Setup lists the component as a listener and
 * wires the click to Buy, which passes the component itself to Purchase; the reports come back
 * through the On methods, which forward them to handlers that are set and drop the rest.
 */
#include "game/services/store/StoreProductButton.h"

#include "engine/core/Object.h"
#include "engine/platform/MainThread.h"
#include "engine/ui/Button.h"

namespace Korvane {

void StoreProductButton::Setup(std::string productID, eng::Button* button) {
    _productID = std::move(productID);
    StoreService::AddListener(this);
    if (button) button->OnClick().AddListener([this] { Buy(); });
}

void StoreProductButton::Buy() {
    if (StoreService* store = StoreService::Current()) {
        store->Purchase(this);
        return;
    }
    // With no store the error is posted too, and dropped if the component has gone by then.
    eng::MainThread::Post([self = eng::Ref<StoreProductButton>(this)] {
        if (StoreProductButton* button = self.Get()) button->OnPurchaseError();
    });
}

void StoreProductButton::OnProductFetched(StoreProduct& product) {
    if (ProductFetched) ProductFetched(product);
}

void StoreProductButton::OnPurchaseComplete(StoreProduct& product) {
    if (PurchaseComplete) PurchaseComplete(product);
}

void StoreProductButton::OnPurchaseFailed(StoreProduct& product, PurchaseFailureReason reason) {
    if (PurchaseFailed) PurchaseFailed(product, reason);
}

void StoreProductButton::OnPurchaseError() {
    if (PurchaseError) PurchaseError();
}

}  // namespace Korvane
