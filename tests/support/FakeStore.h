#pragma once
// A scripted store purchase service: purchases stay pending until the test completes,
// fails or errors them; reports reach the product buttons in the next main-thread phase.
// Install() makes it the service; it takes itself out when it goes.
#include <string>
#include <vector>

#include "engine/platform/MainThread.h"
#include "game/services/store/StoreService.h"

namespace Korvane::Testing {

class FakeStoreService : public StoreService {
public:
    struct PendingPurchase {
        StoreListener* Listener = nullptr;
        std::string ProductID;
    };

    ~FakeStoreService() override {
        if (StoreService::Current() == this) StoreService::SetCurrent(nullptr);
    }
    void Install() { StoreService::SetCurrent(this); }

    void Initialize() override {
        ++Starts;
        _initialized = true;
    }
    bool IsInitialized() const override { return _initialized; }
    void Purchase(StoreListener* listener) override { Purchases.push_back({listener, listener->ProductID()}); }
    void ConfirmGranted(const StoreProduct& product) override { Granted.push_back(product.TransactionID); }

    // Reports for the purchase with this index.
    void Complete(size_t index, std::string transactionID) {
        const PendingPurchase p = Purchases.at(index);
        Post([p, product = StoreProduct{p.ProductID, "", "", std::move(transactionID)}]() mutable {
            if (IsListening(p.Listener)) p.Listener->OnPurchaseComplete(product);
        });
    }
    void Fail(size_t index, PurchaseFailureReason reason) {
        const PendingPurchase p = Purchases.at(index);
        Post([p, reason, product = StoreProduct{p.ProductID, "", "", ""}]() mutable {
            if (IsListening(p.Listener)) p.Listener->OnPurchaseFailed(product, reason);
        });
    }
    void Error(size_t index) {
        const PendingPurchase p = Purchases.at(index);
        Post([p] {
            if (IsListening(p.Listener)) p.Listener->OnPurchaseError();
        });
    }
    // The store's product record reaches every button of the product.
    void Fetch(const std::string& productID, std::string title, std::string price) {
        Post([productID, product = StoreProduct{productID, std::move(title), std::move(price), ""}]() mutable {
            for (StoreListener* listener : std::vector<StoreListener*>(Listeners()))
                if (IsListening(listener) && listener->ProductID() == productID) listener->OnProductFetched(product);
        });
    }

    int Starts = 0;
    std::vector<PendingPurchase> Purchases;
    std::vector<std::string> Granted;

private:
    template <class Fn>
    static void Post(Fn fn) {
        eng::MainThread::Post(std::move(fn));
    }
    bool _initialized = false;
};

}  // namespace Korvane::Testing
