/*
 * Sells catalogue products without a real store and keeps each confirmed purchase in the ledger
 * until it is granted. Initialize reports the products and settles what the ledger still holds;
 * Purchase opens a confirmation box that leads to Cancelled or Confirmed, and ConfirmGranted
 * closes a delivered purchase. Reports to listeners go through Later, so a listener may be gone
 * when its report runs and is looked up again first. Configure must come before Awake, which opens
 * the ledger at the configured path.
 */
#include "game/services/store/LocalStore.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "game/core/ui/PanelPopUP.h"

namespace Korvane {

void LocalStore::Configure(std::vector<StoreCatalogueEntry> catalogue, std::filesystem::path ledgerFile) {
    _catalogue = std::move(catalogue);
    _ledgerFile = std::move(ledgerFile);
}

void LocalStore::Awake() {
    _ledger.Open(_ledgerFile);
    // A service installed earlier keeps its place. OnDestroy likewise clears the current service
    // only if it is this one.
    if (!StoreService::Current()) StoreService::SetCurrent(this);
}

void LocalStore::OnDestroy() {
    if (StoreService::Current() == this) StoreService::SetCurrent(nullptr);
    _ledger.Close();
}

template <class Fn>
void LocalStore::Later(Fn fn) {
    // The Ref is resolved when the task runs, so a destroyed store is not touched. The lambda is
    // mutable because reports pass their captured product to listeners by non-const reference.
    eng::MainThread::Post([self = eng::Ref<LocalStore>(this), fn = std::move(fn)]() mutable {
        if (LocalStore* store = self.Get()) fn(*store);
    });
}

const StoreCatalogueEntry* LocalStore::Find(const std::string& productID) const {
    for (const StoreCatalogueEntry& entry : _catalogue)
        if (entry.StoreID == productID) return &entry;
    return nullptr;
}

StoreProduct LocalStore::ProductOf(const StoreCatalogueEntry& entry) const {
    return StoreProduct{entry.StoreID, entry.Title, entry.Price, {}};
}

void LocalStore::Initialize() {
    if (_initialized) return;
    // Set before the work is posted, so a second call cannot deliver the pending purchases twice.
    _initialized = true;
    Later([](LocalStore& store) {
        // This is a copy, because a handler may add or remove listeners while the loop runs. The
        // check inside skips those removed meanwhile.
        const std::vector<StoreListener*> listeners = StoreService::Listeners();
        for (StoreListener* listener : listeners) {
            if (!StoreService::IsListening(listener)) continue;
            if (const StoreCatalogueEntry* entry = store.Find(listener->ProductID())) {
                StoreProduct product = store.ProductOf(*entry);
                listener->OnProductFetched(product);
            }
        }
        // What an earlier launch left open: granted ones are only closed, pending ones are
        // reported again.
        for (const StoreLedger::Entry& entry : store._ledger.Entries()) {
            // A granted row means the game stopped between the two steps of ConfirmGranted. The
            // player already has the goods, so reporting it again would grant them twice.
            if (entry.Status == StoreLedger::State::Granted) {
                store._ledger.SetState(entry.TransactionID, StoreLedger::State::Finished);
                continue;
            }
            if (entry.Status != StoreLedger::State::Pending) continue;
            // With no listener for the product the row stays pending and is tried again at the
            // next launch.
            StoreListener* listener = StoreService::FirstListenerOf(entry.ProductID);
            if (!listener) {
                eng::Log::Warning("A purchase of '" + entry.ProductID + "' (" + entry.TransactionID +
                                  ") waits: nothing in the game sells it");
                continue;
            }
            const StoreCatalogueEntry* known = store.Find(entry.ProductID);
            // A product that has left the catalogue is still delivered, with its identifier but no
            // title or price.
            StoreProduct product = known ? store.ProductOf(*known) : StoreProduct{entry.ProductID, {}, {}, {}};
            product.TransactionID = entry.TransactionID;
            eng::Log::Info("Delivering the pending purchase " + entry.TransactionID + " of '" + entry.ProductID + "'");
            listener->OnPurchaseComplete(product);
        }
    });
}

void LocalStore::Purchase(StoreListener* listener) {
    if (!listener) return;
    // Before Initialize no product is found, so a purchase then ends in OnPurchaseError, as it
    // does for an unknown identifier.
    const StoreCatalogueEntry* entry = _initialized ? Find(listener->ProductID()) : nullptr;
    if (!entry) {
        Later([listener](LocalStore&) {
            if (StoreService::IsListening(listener)) listener->OnPurchaseError();
        });
        return;
    }
    StoreProduct product = ProductOf(*entry);
    // One confirmation box at a time: a second purchase is refused until Cancelled or Confirmed
    // clears the flag.
    if (_confirming) {
        Later([listener, product](LocalStore&) mutable {
            if (StoreService::IsListening(listener)) listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        });
        return;
    }
    _confirming = true;
    const std::string message = "<b>" + entry->Title + "</b> for " + entry->Price +
                                ".\nThis is the game's local store: it charges nothing.";
    eng::Ref<LocalStore> self(this);
    PanelPopUP::Create(
        kConfirmTitle, message,
        [self, listener, product] {
            if (LocalStore* store = self.Get()) store->Cancelled(listener, product);
        },
        [self, listener, product] {
            if (LocalStore* store = self.Get()) store->Confirmed(listener, product);
        },
        "Cancel", "Confirm", false);
}

void LocalStore::Cancelled(StoreListener* listener, StoreProduct product) {
    _confirming = false;
    Later([listener, product](LocalStore&) mutable {
        // The raw pointer is only compared with the listener list until it is known to be listed,
        // so one that has been destroyed is never dereferenced.
        if (StoreService::IsListening(listener)) listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    });
}

void LocalStore::Confirmed(StoreListener* listener, StoreProduct product) {
    _confirming = false;
    product.TransactionID = _ledger.NextTransactionID();
    // The row must be written before success is reported, or a stop in between would lose the
    // purchase. If the write fails, the buyer hears PurchasingUnavailable and nothing is
    // delivered.
    if (!_ledger.Add(product.TransactionID, product.StoreID)) {
        Later([listener, product](LocalStore&) mutable {
            if (StoreService::IsListening(listener))
                listener->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
        });
        return;
    }
    eng::Log::Info("Purchase " + product.TransactionID + " of '" + product.StoreID + "' completed");
    Later([listener, product](LocalStore&) mutable {
        // The buyer's button may have gone meanwhile: the first one that sells the product
        // takes the report; with none the purchase stays pending for the next launch.
        StoreListener* to = StoreService::IsListening(listener) ? listener : StoreService::FirstListenerOf(product.StoreID);
        if (to) to->OnPurchaseComplete(product);
    });
}

void LocalStore::ConfirmGranted(const StoreProduct& product) {
    // Products that were only fetched carry no transaction and have no row to mark.
    if (product.TransactionID.empty()) return;
    // Granted is written at once and Finished in a later task. A stop between them leaves a
    // granted row, which the next Initialize closes without a new report; if this write fails, the
    // row is not finished either.
    if (!_ledger.SetState(product.TransactionID, StoreLedger::State::Granted)) return;
    Later([id = product.TransactionID](LocalStore& store) {
        store._ledger.SetState(id, StoreLedger::State::Finished);
    });
}

}  // namespace Korvane
