#pragma once
// What the game needs of the app store's purchase service. The service sells products by
// their store identifier and reports to the product buttons (StoreListener) that sell
// them: the fetched product with its title and price, a completed purchase, a failed one
// with its reason, or an error without a product. Every report comes in a later
// main-thread phase, never inside the call that caused it.
//
// A completed purchase stays pending at the store until the game tells it the purchase
// was granted (ConfirmGranted); a pending one is reported again when the service starts
// at the next launch, so a purchase is never lost, and a granted one is never reported
// again, so it is never granted twice.
#include <string>
#include <string_view>
#include <vector>

#include "game/services/store/PurchaseFailureReason.h"
#include "game/services/store/StoreProduct.h"

namespace Korvane {

class StoreListener {
public:
    virtual ~StoreListener() = default;
    // The store identifier this listener sells.
    virtual const std::string& ProductID() const = 0;
    virtual void OnProductFetched(StoreProduct& product) = 0;
    virtual void OnPurchaseComplete(StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseError() = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    // Fetches the products (every listener of a product hears OnProductFetched) and then
    // reports the purchases still pending from an earlier launch (each to the first
    // listener of its product; one without a listener stays pending). Once per launch.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Buys a product for this listener.
    virtual void Purchase(StoreListener* listener) = 0;

    // The game granted this completed purchase in this frame: the service records it and
    // closes the transaction.
    virtual void ConfirmGranted(const StoreProduct& product) = 0;

    // The product buttons of the game, whichever service is in use: a button is listed
    // from when it is set up until it is destroyed (a hidden shop's buttons still hear
    // their reports).
    static void AddListener(StoreListener* listener);
    static void RemoveListener(StoreListener* listener);
    static const std::vector<StoreListener*>& Listeners() { return _listeners; }
    static bool IsListening(const StoreListener* listener);
    // The first listed button of a product, or null.
    static StoreListener* FirstListenerOf(std::string_view productID);

    // The service of this process (the local store unless a test installs its own); not
    // owned.
    static StoreService* Current() { return _current; }
    static void SetCurrent(StoreService* service) { _current = service; }

private:
    static inline StoreService* _current = nullptr;
    static inline std::vector<StoreListener*> _listeners;
};

}  // namespace Korvane
