// The shop through the built scene, with a scripted store.
#include "game/screens/shop/PanelShop.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/UIManager.h"
#include "game/services/store/StoreProductButton.h"
#include "ScreensFixture.h"
#include "support/FakeServices.h"
#include "support/FakeStore.h"

namespace Korvane::Testing {
namespace {

using UI::PanelShop;

// Holds the fakes in a base class of its own. ShopTest lists it before ScreensTest, and C++ builds
// bases in that order, so both fakes are installed before ScreensTest is constructed. Teardown
// runs the other way round, so the fakes outlive the scene that calls them.
class ShopStore {
protected:
    ShopStore() {
        store.Install();  // before the scene: its local store stays out
        analytics.Install();
    }
    FakeStoreService store;
    FakeAnalyticsSdk analytics;
};

class ShopTest : public ShopStore, public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The task is kept but not read. Start-up waits for the dependency answer given on the
        // next line, and the step after it lets the result arrive before IsInitialized is checked.
        Task<bool> ready = FirebaseManager::Instance()->InitializeFirebaseSystem();
        analytics.AnswerDependencies(true);
        game.Step();
        ASSERT_TRUE(FirebaseManager::IsInitialized());
        UI::UIManager::Instance()->OpenPanel(PanelName::Shop);
        StepRealSeconds(0.4);
        ASSERT_TRUE(Shop().IsOpen);
        // Drops what start-up and the opening recorded, so the tests can expect exact counts of
        // events and pop-ups.
        analytics.Events.clear();
        popUps.Clear();
    }
    PanelShop& Shop() { return *Find<PanelShop>(); }
    // The product button of a pack, by its store identifier.
    StoreProductButton* Button(const std::string& id) {
        // Gives null when the first listener is not a StoreProductButton. BuyButton uses the
        // result unchecked, so the identifier must belong to a pack that the scene has set up.
        return dynamic_cast<StoreProductButton*>(StoreService::FirstListenerOf(id));
    }
    eng::Button* BuyButton(const std::string& id) { return Button(id)->GetComponent<eng::Button>(); }
    int BuyProductEvents() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : analytics.Events) n += e.Name == "buy_product";
        return n;
    }
};

TEST_F(ShopTest, TheBackKeyClosesItAndTheStoreStartsOnce) {
    EXPECT_EQ(store.Starts, 1) << "the store starts at the first main menu";
    eng::RawInput raw;
    raw.backPressed = true;
    // The key press takes effect in the step that follows, and the close has ended by the end of
    // the 0.4 s after it.
    eng::Input::Inject(raw);
    game.Step();
    StepRealSeconds(0.4);
    EXPECT_TRUE(Shop().IsClose);
    EXPECT_FALSE(UI::UIManager::Instance()->IsQuitQuestionUp());
    // Coming back to the main menu must not start the store a second time.
    game.Broadcast(GameState::MainMenu);
    EXPECT_EQ(store.Starts, 1);
}

TEST_F(ShopTest, ACompletedPurchaseIsGrantedSavedConfirmedAndLoggedOnce) {
    const int gold = Profile().Gold;
    BuyButton("korvane_gold_500")->Click();
    // Fatal on purpose: the lines below index the first purchase and complete it by that index.
    ASSERT_EQ(store.Purchases.size(), 1u);
    EXPECT_EQ(store.Purchases[0].ProductID, "korvane_gold_500");
    store.Complete(0, "T-1");
    game.Step();
    EXPECT_EQ(Profile().Gold, gold + 500);
    // The save is checked through the pending flag as well as the stored value, since a value
    // could be set in the store and still not be written out.
    EXPECT_FALSE(eng::Prefs::Store().HasPendingChanges()) << "saved before the store hears of the grant";
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), gold + 500);
    EXPECT_EQ(store.Granted, std::vector<std::string>{"T-1"});
    EXPECT_EQ(TextOf(Shop()._textGoldAmount.Get()), NumberFormat::Grouped(gold + 500));
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "You have successfully purchased");
    EXPECT_EQ(BuyProductEvents(), 1);
    ASSERT_FALSE(analytics.Events.empty());
    EXPECT_EQ(analytics.Events.back().Name, "buy_product");
    EXPECT_EQ(analytics.Events.back().ParameterName, "");

    // The same pack again grants again.
    BuyButton("korvane_gold_500")->Click();
    // The fake keeps completed purchases in its list, so the second click's purchase has index 1.
    store.Complete(1, "T-2");
    game.Step();
    EXPECT_EQ(Profile().Gold, gold + 1000);
    EXPECT_EQ(store.Granted, (std::vector<std::string>{"T-1", "T-2"}));
}

TEST_F(ShopTest, AnEnergyPackRaisesTheCounterAboveTheDailyMaximum) {
    const int energy = Profile().Energy;
    BuyButton("korvane_energy_200")->Click();
    store.Complete(0, "T-3");
    game.Step();
    EXPECT_EQ(Profile().Energy, energy + 200);
    // The pack is added in full and not cut to the daily maximum: the counter must equal the old
    // energy plus 200 and also lie above DailyMaxEnergy.
    EXPECT_GT(Profile().Energy, Profile().DailyMaxEnergy);
    EXPECT_EQ(TextOf(Shop()._textEnergyAmount.Get()), NumberFormat::Grouped(energy + 200));
}

TEST_F(ShopTest, APurchaseNoPackSellsGrantsNothingAndStaysPending) {
    auto* stray = eng::GameObject::Create("Stray")->AddComponent<StoreProductButton>();
    // Wires the stray button to the panel's own handler, so the panel receives a product
    // identifier that matches none of its packs.
    stray->PurchaseComplete = [this](StoreProduct& p) { Shop().OnPurchaseComplete(p); };
    stray->Setup("korvane_unknown", nullptr);
    const int gold = Profile().Gold, energy = Profile().Energy;
    stray->Buy();
    store.Complete(0, "T-4");
    game.Step();
    EXPECT_EQ(Profile().Gold, gold);
    EXPECT_EQ(Profile().Energy, energy);
    EXPECT_TRUE(store.Granted.empty()) << "left pending for a later launch";
    EXPECT_EQ(BuyProductEvents(), 0);
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "An error occurred while purchasing.");
}

TEST_F(ShopTest, FailuresAndErrorsShowTheirBoxesAndGrantNothing) {
    const int gold = Profile().Gold;
    BuyButton("korvane_gold_1000")->Click();
    // Purchase 0 fails with a reason and purchase 1 ends in a store error. The boxes are expected
    // in that same order, and just the first carries the reason as its message.
    store.Fail(0, PurchaseFailureReason::UserCancelled);
    BuyButton("korvane_gold_1000")->Click();
    store.Error(1);
    game.Step();
    EXPECT_EQ(Profile().Gold, gold);
    EXPECT_TRUE(store.Granted.empty());
    const auto shown = popUps.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Title, "An error occurred while purchasing.");
    EXPECT_EQ(shown[0].Message, "UserCancelled");
    EXPECT_EQ(shown[1].Title, "Warning");
    EXPECT_EQ(shown[1].Message, "This item cannot be purchased at the moment. Please try again later.");
    for (const auto& box : shown) {
        EXPECT_EQ(box.RedText, "Close");
        EXPECT_EQ(box.GreenText, "Ok");
    }
}

TEST_F(ShopTest, AFetchedProductFillsTheCardsTitleAndPriceEvenWithoutAPriceLabel) {
    store.Fetch("korvane_gold_2000", "Sack of Gold", "$3.49");
    game.Step();
    auto* view = Button("korvane_gold_2000")->GetComponent<UI::IAPButtonView>();
    EXPECT_EQ(TextOf(view->_textProductTitle.Get()), "Sack of Gold");
    EXPECT_EQ(TextOf(view->_textProductPrice.Get()), "$3.49");

    auto* other = Button("korvane_gold_3000")->GetComponent<UI::IAPButtonView>();
    // The label is removed before the fetch, so filling this card has to pass over the missing
    // price and still set the title.
    other->_textProductPrice = nullptr;
    store.Fetch("korvane_gold_3000", "Chest of Gold", "$4.99");
    game.Step();
    EXPECT_EQ(TextOf(other->_textProductTitle.Get()), "Chest of Gold");
}

}  // namespace
}  // namespace Korvane::Testing
