// The shop's layout: the counters and a way back at the top, then the gold packs and the
// energy packs as cards (the pack's picture and amount, the store's title and price, and
// a buy button), three to a row. Each card's button is a product button of the store
// purchase service: its completion goes to the shop, its failures and errors to the
// shop's pop-ups, the fetched product to the card's view.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/data/GameData.h"
#include "game/core/data/ProductDatabase.h"
#include "game/core/ui/NumberFormat.h"
#include "game/scenes/Art.h"
#include "game/scenes/GamePlayScene.h"
#include "game/screens/shop/PanelShop.h"
#include "game/services/store/StoreProductButton.h"

namespace Korvane {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Rt;
using eng::Vec2;

constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kTopLeft{0.f, 1.f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kCardSize{320.f, 300.f};
constexpr float kCardGap = 22.f;
constexpr int kPerRow = 3;
constexpr Color kGoldText = Color::FromRGB(0xFFD45C);
constexpr Color kEnergyText = Color::FromRGB(0x8FE3FF);

// Both overloads fix the pivot at the middle, so `centre` is the offset from the anchor point to
// the middle of the element. With a top anchor, a negative y moves it down.
void Place(eng::Component* c, Vec2 anchor, Vec2 centre, Vec2 size) { Rt(c)->Place(anchor, centre, size, kCentre); }
void Place(GameObject* o, Vec2 anchor, Vec2 centre, Vec2 size) { Rt(o)->Place(anchor, centre, size, kCentre); }

// Builds one wallet box and returns only its amount label, which the caller hands to the panel for
// later updates. Until then it reads "0".
eng::Label* Counter(GameObject* parent, std::string name, const char* icon, Color color, Vec2 centre) {
    GameObject* counter = eng::MakeBox(parent, std::move(name), {300.f, 96.f}, eng::UiTheme::kInset)->gameObject();
    Place(counter, kTop, centre, {300.f, 96.f});
    Place(eng::MakeImage(counter, "Icon", Color::White(), icon, {72.f, 72.f}), {0.f, 0.5f}, {54.f, 0.f}, {72.f, 72.f});
    eng::Label* amount = eng::MakeLabel(counter, "Amount", "0", eng::UiTheme::kHeadingSize, true, color);
    // The icon spans 18 to 90 of the box's 300 units and the label 80 to 280, so right alignment
    // keeps short amounts clear of the icon.
    amount->SetAlignment(eng::HAlign::Right);
    Place(amount, {1.f, 0.5f}, {-120.f, 0.f}, {200.f, 80.f});
    return amount;
}

// One pack's card; its product button reports to the shop.
void Card(GameObject* parent, UI::PanelShop* shop, const ProductData& pack, Vec2 centre) {
    GameObject* card = eng::MakeBox(parent, "Pack_" + std::string(ToString(pack.ProductName)), kCardSize)->gameObject();
    Place(card, kTop, centre, kCardSize);
    // The first product alone decides the pack's look and amount. A pack without products is drawn
    // as energy with amount 0.
    const bool gold = !pack.Products.empty() && pack.Products[0].ItemName == ItemName::Gold;
    const int amount = pack.Products.empty() ? 0 : pack.Products[0].Amount;
    eng::UiImage* icon = eng::MakeImage(card, "Icon", Color::White(), gold ? Art::ItemGold : Art::ItemEnergy);
    icon->SetPreserveAspect(true);
    Place(icon, kTop, {-70.f, -60.f}, {84.f, 84.f});
    eng::Label* count = eng::MakeLabel(card, "Amount", NumberFormat::Grouped(amount), eng::UiTheme::kHeadingSize, true,
                                       gold ? kGoldText : kEnergyText);
    count->SetShadow(true);
    Place(count, kTop, {50.f, -60.f}, {170.f, 70.f});
    // Title and price start empty; the view added below fills them when the store's product
    // arrives.
    eng::Label* title = eng::MakeLabel(card, "Title", "", eng::UiTheme::kSmallSize, true);
    title->SetMinFontSize(20);
    Place(title, kTop, {0.f, -125.f}, {kCardSize.x - 30.f, 46.f});
    eng::Label* price = eng::MakeLabel(card, "Price", "", eng::UiTheme::kBodySize, true, eng::UiTheme::kTextDim);
    Place(price, kTop, {0.f, -172.f}, {kCardSize.x - 30.f, 50.f});
    // The caption names the pack, so that every buy button reads differently.
    const std::string caption = "Buy " + NumberFormat::Grouped(amount) + (gold ? " Gold" : " Energy");
    eng::Button* buy = eng::MakeButton(card, "Buy", caption, eng::ButtonStyle::Green, {280.f, 84.f});
    if (eng::Label* label = eng::ButtonLabel(buy)) {
        label->SetFontSize(eng::UiTheme::kSmallSize);
        label->SetMinFontSize(22);
        label->SetWrap(false);
    }
    // Anchored to the bottom edge: the button covers 206 to 290 units below the card's top, just
    // under the price, which ends at 197.
    Place(buy, {0.5f, 0.f}, {0.f, 52.f}, {280.f, 84.f});

    // The view sits on the button's own object, beside the product button whose callback captures
    // it as a plain pointer.
    auto* view = buy->gameObject()->AddComponent<UI::IAPButtonView>();
    view->_textProductTitle = title;
    view->_textProductPrice = price;
    auto* product = buy->gameObject()->AddComponent<StoreProductButton>();
    product->ProductFetched = [view](StoreProduct& p) { view->OnProductFetched(p); };
    // These callbacks hold the shop as a plain pointer, so the panel has to outlive the buttons'
    // reports.
    product->PurchaseComplete = [shop](StoreProduct& p) { shop->OnPurchaseComplete(p); };
    product->PurchaseFailed = [shop](StoreProduct& p, PurchaseFailureReason r) { shop->OnPurchaseFailed(p, r); };
    product->PurchaseError = [shop] { shop->OnPurchaseError(); };
    // Comes after the callbacks are assigned, so that a report made during setup already finds
    // them.
    product->Setup(pack.GooglePlayGamesProductID, buy);
}

// A heading and the cards of the packs of one item, from `top` down; returns the next top.
float Section(GameObject* root, UI::PanelShop* shop, const char* heading, const std::vector<const ProductData*>& packs,
              float top) {
    eng::Label* label = eng::MakeLabel(root, std::string(heading) + "Heading", heading, eng::UiTheme::kHeadingSize, true,
                                       eng::UiTheme::kAccent);
    // The heading covers 5 to 75 units below `top`; the cards start at 90.
    Place(label, kTop, {0.f, top - 40.f}, {900.f, 70.f});
    top -= 90.f;
    for (size_t i = 0; i < packs.size(); ++i) {
        const int row = int(i) / kPerRow;
        // The last row may be short: with 5 packs, row 1 holds min(3, 5 - 3) = 2 cards.
        const int inRow = std::min<int>(kPerRow, int(packs.size()) - row * kPerRow);
        // Centres each row on its own count. The step is 320 + 22 = 342, so a full row sits at
        // -342, 0 and 342, and a row of two at -171 and 171.
        const float x = (float(int(i) % kPerRow) - float(inRow - 1) * 0.5f) * (kCardSize.x + kCardGap);
        // Half a card's height turns the row's top edge into the card's centre. With `top` at -390
        // after the heading, row 0 is centred at -540 and row 1 at -862.
        Card(root, shop, *packs[i], {x, top - kCardSize.y * 0.5f - float(row) * (kCardSize.y + kCardGap)});
    }
    // Rounds up, so 4 packs take (4 + 2) / 3 = 2 rows. No packs take 0 rows, and the section is
    // then just its heading.
    const int rows = (int(packs.size()) + kPerRow - 1) / kPerRow;
    // Includes the gap below the last row, which keeps the next heading clear of the cards.
    return top - float(rows) * (kCardSize.y + kCardGap);
}

}  // namespace

void BuildShopScreen(GamePlaySceneBuild& build) {
    GameObject* screen = eng::MakeUiObject("PanelShop", build.Screens);
    Rt(screen)->Stretch();
    auto* shop = screen->AddComponent<UI::PanelShop>();
    shop->PanelName = PanelName::Shop;
    // The panel component sits on the outer object and only this root is switched off, so hiding
    // the content does not itself disable the component and its bus handlers.
    GameObject* root = eng::MakePanelRoot(screen, "Shop");
    root->SetActive(false);
    shop->SetRoot(root);

    eng::UiImage* back = eng::MakeImage(root, "Background", Color::White(), Art::BackgroundSpace);
    Rt(back)->Stretch();
    eng::Label* title = eng::MakeLabel(root, "Title", "SHOP", eng::UiTheme::kTitleSize + 16, true, kGoldText);
    title->SetShadow(true);
    Place(title, kTop, {0.f, -90.f}, {600.f, 110.f});
    eng::Button* close = eng::MakeButton(root, "Back", "Back", eng::ButtonStyle::Neutral, {200.f, 96.f});
    Place(close, kTopLeft, {130.f, -90.f}, {200.f, 96.f});
    close->OnClick().AddListener([shop] { shop->CloseShopPanel(); });
    // These two labels are the ones the panel rewrites when the bus reports a new gold or energy
    // amount.
    shop->_textGoldAmount = Counter(root, "GoldCounter", Art::ItemGold, kGoldText, {-170.f, -220.f});
    shop->_textEnergyAmount = Counter(root, "EnergyCounter", Art::ItemEnergy, kEnergyText, {170.f, -220.f});

    // The lists borrow their pointers from the database, which keeps ownership, and preserve its
    // order within each kind. Without game data both stay empty and only the headings are drawn.
    std::vector<const ProductData*> gold, energy;
    if (GameData* data = GameData::Current(); data && data->ProductDatabase)
        for (const auto& pack : data->ProductDatabase->ProductDatas) {
            const bool isGold = !pack->Products.empty() && pack->Products[0].ItemName == ItemName::Gold;
            (isGold ? gold : energy).push_back(pack.get());
        }
    // The energy section's place follows from the number of gold rows: one row ends at -300 - 90 -
    // 322 = -712, so energy starts at -722.
    const float next = Section(root, shop, "GOLD", gold, -300.f);
    Section(root, shop, "ENERGY", energy, next - 10.f);

    // Registered last, once the panel has its name, root and counter labels.
    RegisterPanel(build, shop);
}

}  // namespace Korvane
