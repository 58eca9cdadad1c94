/*
 * Builds the offers card and hands its widgets to the panel that runs it. The reward lists and
 * maximums are copied from the game data first, then both offer cards are built from them, and
 * last the button, count label and band of each are stored in the panel's fields. No press
 * handlers are attached to the offer buttons here: PanelAds::Initialize binds them and writes the
 * real counts.
 */
#include <string>

#include "game/art/Art.h"
#include "game/core/data/GameData.h"
#include "game/core/ui/UiKit.h"
#include "game/screens/progression/PanelAds.h"

// The free offers: a card with the gold offer and the energy offer side by side, each
// with what it pays, its count of uses against the day's maximum and its button; a used-
// up offer carries a "come back tomorrow" band.

namespace Korvane::Screens {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

// The parts of one offer card that PanelAds has to reach later; the rest of the card is never
// changed by the panel.
struct Offer {
    eng::Button* Button = nullptr;
    eng::Label* Count = nullptr;
    GameObject* Completed = nullptr;
};

// Joins the amounts with " + ", so 500 gold and 20 energy give "500 + 20". Items other than gold
// and energy also get their name after the amount. An empty list gives an empty text.
std::string Amounts(const std::vector<ItemWithAmount>& rewards) {
    std::string text;
    for (const ItemWithAmount& reward : rewards) {
        if (!text.empty()) text += " + ";
        text += std::to_string(reward.Amount);
        if (reward.ItemName != ItemName::Gold && reward.ItemName != ItemName::Energy)
            text += " " + std::string(ToString(reward.ItemName));
    }
    return text;
}

Offer BuildOffer(GameObject* root, std::string name, std::string heading, std::string caption, ItemName icon,
                 const std::vector<ItemWithAmount>& rewards, Color color, float x) {
    Offer offer;
    GameObject* card = Kit::Plate(root, name, Kit::kCentre, {x, -30.f}, {420.f, 640.f}, UiTheme::kRow, 0.6f)->gameObject();
    Kit::Text(card, "Heading", std::move(heading), UiTheme::kHeadingSize, true, color, Kit::kTop, {0.f, -60.f},
              {400.f, 64.f});
    Kit::Image(card, "Icon", Art::ItemSprite(icon), Color::White(), Kit::kCentre, {0.f, 110.f}, {170.f, 170.f});
    Kit::Text(card, "Reward", Amounts(rewards), 64, true, color, Kit::kCentre, {0.f, -40.f}, {400.f, 80.f});
    // "0/3" is a placeholder, which Initialize replaces with the stored count and the real
    // maximum.
    offer.Count = Kit::Text(card, "Count", "0/3", UiTheme::kSmallSize, true, UiTheme::kTextDim, Kit::kCentre,
                            {0.f, -110.f}, {400.f, 44.f});
    offer.Button = Kit::Button(card, "Button", std::move(caption), Kit::ButtonStyle::Green, Kit::kBottom, {0.f, 90.f},
                               {360.f, 130.f}, 44);
    // The band lies across the middle of the card, from 45 above its centre to 105 below. The
    // button starts 165 below the centre, so it stays clear of the band and a press on a used-up
    // offer can still bring up the limit message.
    offer.Completed = Kit::Plate(card, "Completed", Kit::kCentre, {0.f, -30.f}, {420.f, 150.f},
                                 Color::FromRGB(0x070B1A, 0.88f), 0.5f)
                          ->gameObject();
    Kit::Text(offer.Completed, "Text", "Come back tomorrow", UiTheme::kSmallSize, true, UiTheme::kText, Kit::kCentre,
              {0.f, 0.f}, {400.f, 50.f});
    offer.Completed->SetActive(false);
    return offer;
}

}  // namespace

void LayoutAds(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelAds>(host, "PanelAds", PanelName::Ads, true);
    UI::PanelAds* panel = screen.Panel;
    GameObject* root = screen.Root;
    // This has to come before BuildOffer, which turns the reward lists into text once. Without
    // offer data the panel keeps its defaults: empty lists and maximums of 3.
    if (GameData* data = GameData::Current(); data && data->FreeOfferData) {
        panel->_goldMaxReward = data->FreeOfferData->GoldMaxReward;
        panel->_energMaxReward = data->FreeOfferData->EnergyMaxReward;
        panel->_freeGoldCountMax = data->FreeOfferData->FreeGoldCountMax;
        panel->_freeEnergyCountMax = data->FreeOfferData->FreeEnergyCountMax;
    }

    Kit::Frame(root, "Frame", Kit::kCentre, {0.f, 0.f}, {1000.f, 1000.f});
    Kit::Text(root, "Title", "FREE OFFERS", 80, true, UiTheme::kTitleBlue, Kit::kCentre, {0.f, 390.f}, {800.f, 110.f});
    Kit::CloseButton(root, [panel] { panel->Close(); }, Kit::kCentre, {420.f, 390.f});

    // At -225 and 225 the 420-wide cards span -435 to -15 and 15 to 435, which leaves a gap of 30
    // between them.
    const Offer gold = BuildOffer(root, "GoldOffer", "GOLD", "Free Gold", ItemName::Gold, panel->_goldMaxReward,
                                  UiTheme::kGoldText, -225.f);
    const Offer energy = BuildOffer(root, "EnergyOffer", "ENERGY", "Free Energy", ItemName::Energy,
                                    panel->_energMaxReward, UiTheme::kTitleBlue, 225.f);
    panel->_buttonFreeGold = gold.Button;
    panel->_textGoldCount = gold.Count;
    panel->_rectGoldCompleted = gold.Completed;
    panel->_buttonFreeEnergy = energy.Button;
    panel->_textEnergyCount = energy.Count;
    panel->_rectEnergyCompleted = energy.Completed;
}

}  // namespace Korvane::Screens
