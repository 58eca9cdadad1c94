// The shop's layout: the gold and energy wallets and a way back at the top, then the gold
// packs and the energy packs as cards (the pack's picture and amount, the store's title
// and price, and a buy button that names the pack), three to a row. Each card's button is
// a product button of the store purchase service: its completion goes to the shop, its
// failures and errors to the shop's pop-ups, the fetched product to the card's view.
#include <algorithm>
#include <string>
#include <vector>

#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/data/ProductDatabase.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/shop/PanelShop.h"
#include "game/services/store/StoreProductButton.h"

namespace Korvane::Screens {
namespace {

using Kit::kCentre;
using eng::Color;
using eng::GameObject;
using eng::Vec2;
using Kit::kTop;

constexpr Vec2 kCardSize{320.f, 300.f};
constexpr float kCardGap = 22.f;
constexpr int kPerRow = 3;

bool IsGold(const ProductData& pack) { return !pack.Products.empty() && pack.Products[0].ItemName == ItemName::Gold; }

void Card(GameObject* parent, UI::PanelShop* shop, const ProductData& pack, Vec2 centre) {
    GameObject* card =
        Kit::Box(parent, "Pack_" + std::string(ToString(pack.ProductName)), kTop, centre, kCardSize)->gameObject();
    const bool gold = IsGold(pack);
    const int amount = pack.Products.empty() ? 0 : pack.Products[0].Amount;
    Kit::Image(card, "Icon", gold ? Art::ItemGold : Art::ItemEnergy, Color::White(), kTop, {-70.f, -60.f}, {84.f, 84.f});
    Kit::Text(card, "Amount", NumberFormat::Grouped(amount), UiTheme::kHeadingSize, true,
              gold ? UiTheme::kGoldText : UiTheme::kTitleBlue, kTop, {50.f, -60.f}, {170.f, 70.f});
    eng::Label* title = Kit::Text(card, "Title", "", UiTheme::kSmallSize, true, UiTheme::kText, kTop, {0.f, -125.f},
                                  {kCardSize.x - 30.f, 46.f});
    title->SetMinFontSize(20);
    eng::Label* price = Kit::Text(card, "Price", "", UiTheme::kBodySize, true, UiTheme::kTextDim, kTop, {0.f, -172.f},
                                  {kCardSize.x - 30.f, 50.f});
    // The caption names the pack, so that every buy button reads differently.
    const std::string caption = "Buy " + NumberFormat::Grouped(amount) + (gold ? " Gold" : " Energy");
    eng::Button* buy = Kit::Button(card, "Buy", caption, Kit::ButtonStyle::Green, Kit::kBottom, {0.f, 52.f},
                                   {280.f, 84.f}, UiTheme::kSmallSize);

    auto* view = buy->gameObject()->AddComponent<UI::IAPButtonView>();
    view->_textProductTitle = title;
    view->_textProductPrice = price;
    auto* product = buy->gameObject()->AddComponent<StoreProductButton>();
    product->ProductFetched = [view](StoreProduct& p) { view->OnProductFetched(p); };
    product->PurchaseComplete = [shop](StoreProduct& p) { shop->OnPurchaseComplete(p); };
    product->PurchaseFailed = [shop](StoreProduct& p, PurchaseFailureReason r) { shop->OnPurchaseFailed(p, r); };
    product->PurchaseError = [shop] { shop->OnPurchaseError(); };
    product->Setup(pack.GooglePlayGamesProductID, buy);
}

// A heading and the cards of one kind of pack, from `top` down; returns the next top.
float Section(GameObject* root, UI::PanelShop* shop, const char* heading, const std::vector<const ProductData*>& packs,
              float top) {
    Kit::Text(root, std::string(heading) + "Heading", heading, UiTheme::kHeadingSize, true, UiTheme::kAccent, kTop,
              {0.f, top - 40.f}, {900.f, 70.f});
    top -= 90.f;
    for (size_t i = 0; i < packs.size(); ++i) {
        const int row = int(i) / kPerRow;
        const int inRow = std::min<int>(kPerRow, int(packs.size()) - row * kPerRow);
        const float x = (float(int(i) % kPerRow) - float(inRow - 1) * 0.5f) * (kCardSize.x + kCardGap);
        Card(root, shop, *packs[i], {x, top - kCardSize.y * 0.5f - float(row) * (kCardSize.y + kCardGap)});
    }
    const int rows = (int(packs.size()) + kPerRow - 1) / kPerRow;
    return top - float(rows) * (kCardSize.y + kCardGap);
}

}  // namespace

void LayoutShop(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelShop>(host, "PanelShop", PanelName::Shop);
    UI::PanelShop* shop = screen.Panel;
    GameObject* root = screen.Root;
    Kit::Image(root, "Background", Art::BackgroundSpace, Color::White(), kCentre, {0.f, 0.f}, {1080.f, 1920.f});
    const Kit::Header header = Kit::WalletHeader(root);
    shop->_textGoldAmount = header.Gold;
    shop->_textEnergyAmount = header.Energy;
    Kit::Title(root, "SHOP", -200.f, UiTheme::kGoldText);
    Kit::CloseButton(root, [shop] { shop->CloseShopPanel(); });

    std::vector<const ProductData*> gold, energy;
    if (GameData* data = GameData::Current(); data && data->ProductDatabase)
        for (const auto& pack : data->ProductDatabase->ProductDatas) (IsGold(*pack) ? gold : energy).push_back(pack.get());
    const float next = Section(root, shop, "GOLD", gold, -290.f);
    Section(root, shop, "ENERGY", energy, next);
}

}  // namespace Korvane::Screens
