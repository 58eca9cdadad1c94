#pragma once
// The store purchase service of this machine. It sells the products of its catalogue
// (titles and prices are settings in data/services.json) and charges nothing: a purchase
// asks "Confirm Purchase" in a box that says so, and then completes, or fails with
// UserCancelled when the player cancels. Every confirmed purchase is written to the
// purchase book (StoreLedger, store.db in the data folder) before it is reported, so a
// purchase that the game had not granted when it stopped is reported again at the next
// launch, and one it had granted is only closed.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/ServiceSettings.h"
#include "game/services/store/StoreLedger.h"
#include "game/services/store/StoreService.h"

namespace Korvane {

class LocalStore : public eng::Component, public StoreService {
public:
    static constexpr const char* kConfirmTitle = "Confirm Purchase";

    // Before the component comes alive: the catalogue and the book's file (empty: in
    // memory).
    void Configure(std::vector<StoreCatalogueEntry> catalogue, std::filesystem::path ledgerFile);

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void Purchase(StoreListener* listener) override;
    void ConfirmGranted(const StoreProduct& product) override;

    const StoreLedger& Ledger() const { return _ledger; }
    // The confirmation box is up.
    bool IsConfirming() const { return _confirming; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const StoreCatalogueEntry* Find(const std::string& productID) const;
    StoreProduct ProductOf(const StoreCatalogueEntry& entry) const;
    // Hands a report to the main thread; it is dropped if the store has gone by then.
    template <class Fn>
    void Later(Fn fn);
    void Confirmed(StoreListener* listener, StoreProduct product);
    void Cancelled(StoreListener* listener, StoreProduct product);

    std::vector<StoreCatalogueEntry> _catalogue;
    std::filesystem::path _ledgerFile;
    StoreLedger _ledger;
    bool _initialized = false;
    bool _confirming = false;
};

}  // namespace Korvane
