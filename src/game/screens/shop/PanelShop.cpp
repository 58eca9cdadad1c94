/*
 * Reacts to the store buttons' reports and to changes of the player's gold and energy. While the
 * panel is enabled, the event bus drives its two counters. A completed purchase goes out on that
 * bus and is then saved and confirmed to the store, while failures and errors end in pop-ups. The
 * panel and the per-button view share the two pop-up helpers, so both word a problem alike.
 */
#include "game/screens/shop/PanelShop.h"

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "game/core/data/ProductDatabase.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/store/StoreProduct.h"
#include "game/services/store/StoreService.h"

namespace Korvane::UI {
namespace {

void ShowFailure(PurchaseFailureReason reason) {
    PanelPopUP::Create(PanelShop::kFailureTitle, ToString(reason), nullptr, nullptr, "Close", "Ok", false);
}

void ShowError() {
    PanelPopUP::Create(PanelShop::kErrorTitle, PanelShop::kErrorMessage, nullptr, nullptr, "Close", "Ok", false);
}

}  // namespace

void PanelShop::OnEnable() {
    EventManager::OnGoldValueChanged.Add(this, &PanelShop::OnGoldValueChanged);
    EventManager::OnEnergyValueChanged.Add(this, &PanelShop::OnEnergyValueChanged);
}

// Mirrors OnEnable pair by pair; a handler added there needs its removal here, or the bus would
// keep calling a disabled panel.
void PanelShop::OnDisable() {
    EventManager::OnGoldValueChanged.Remove(this, &PanelShop::OnGoldValueChanged);
    EventManager::OnEnergyValueChanged.Remove(this, &PanelShop::OnEnergyValueChanged);
}

void PanelShop::OnPurchaseComplete(StoreProduct& product) {
    const GameManager* manager = GameManager::Instance();
    const bool sold = manager && manager->ProductDatabase && manager->ProductDatabase->Contains(product);
    // Raised whether or not the database lists the product; the earlier check only decides if
    // saving, confirming and logging follow.
    EventManager::OnProductBuyEvent(product);
    if (!sold) return;  // nothing granted: the store keeps the purchase for a later launch
    // The grant is on disk before the store hears of it: a stop between the two grants
    // it again at the next launch rather than never.
    eng::Prefs::Commit();
    // Without a current store service the confirmation is skipped, but the purchase is still saved
    // and logged.
    if (StoreService* store = StoreService::Current()) store->ConfirmGranted(product);
    FirebaseManager::LogEvent(FirebaseEvent::buy_product);
}

void PanelShop::OnPurchaseFailed(StoreProduct&, PurchaseFailureReason purchaseFailureReason) {
    ShowFailure(purchaseFailureReason);
}

void PanelShop::OnPurchaseError() { ShowError(); }

void PanelShop::OpenShopPanel() { Open(); }

void PanelShop::CloseShopPanel() { Close(); }

void PanelShop::OnGoldValueChanged(int newGoldAmount) {
    if (eng::Label* label = _textGoldAmount.Get()) label->SetText(NumberFormat::Grouped(newGoldAmount));
}

void PanelShop::OnEnergyValueChanged(int newEnergyAmount) {
    if (eng::Label* label = _textEnergyAmount.Get()) label->SetText(NumberFormat::Grouped(newEnergyAmount));
}

// Title and price are the store's own localized strings, shown unchanged; a label that is not set
// is skipped.
void IAPButtonView::OnProductFetched(StoreProduct& product) {
    if (eng::Label* title = _textProductTitle.Get()) title->SetText(product.LocalizedTitle);
    if (eng::Label* price = _textProductPrice.Get()) price->SetText(product.LocalizedPriceString);
}

void IAPButtonView::OnPurchaseFailed(StoreProduct&, PurchaseFailureReason purchaseFailureReason) {
    ShowFailure(purchaseFailureReason);
}

void IAPButtonView::OnPurchaseError() { ShowError(); }

}  // namespace Korvane::UI
