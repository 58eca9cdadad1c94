/*
 * Builds the in-run display as a tree of UI objects under one screen root, then hands its parts to
 * the code that updates them. Counters, flying-icon templates, the hit flash and the timer go into
 * fields of the panel. The level label and the three bars go, as callbacks, to the defense and
 * experience systems on the player's object. The small builders at the top are used by the one
 * public function, which works down the screen row by row.
 */
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "game/core/ui/UiKit.h"
#include "game/gameplay/defense/CriticalHitController.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/player/Player.h"
#include "game/screens/inrun/PanelGamePlay.h"
#include "game/screens/inrun/PauseButton.h"

// The in-run display: level, time left and pause button; the run's takings, health and
// shield; experience. It takes no touch but the pause button's, so steering goes through.

namespace Korvane::Screens {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// A run counter of the in-run display: an icon (the flying icons' target, which pulses)
// and a number in a small plate.
struct Counter {
    // The plate's own object. Only the egg counter passes it on to the panel; gold and pearl give
    // just the icon and the text.
    GameObject* holder = nullptr;
    // A child that fills the icon's holder, so scaling it leaves the holder's place and size
    // alone.
    eng::RectTransform* target = nullptr;
    eng::Label* text = nullptr;
};

// Positions inside the plate are measured from its left edge: the 64-wide icon centred at 40
// covers 8 to 72, and the 104-wide text centred at 122 covers 70 to 174 of the plate's 190. A
// longer number needs a wider plate as well as a wider text box.
Counter MakeCounter(GameObject* parent, std::string name, std::string_view icon, Vec2 centre) {
    Counter counter;
    counter.holder = Kit::Node(parent, std::move(name), Kit::kTopLeft, centre, {190.f, 76.f});
    auto* plate = counter.holder->AddComponent<eng::UiImage>();
    plate->SetSprite(Art::Panel);
    plate->SetSlice(Art::kPanelSlice * 0.5f);
    plate->SetColor(Color(1.f, 1.f, 1.f, 0.85f));
    GameObject* iconHolder = Kit::Node(counter.holder, "Icon", Kit::kLeft, {40.f, 0.f}, {64.f, 64.f});
    GameObject* target = Kit::Filler(iconHolder, "Target");
    auto* image = target->AddComponent<eng::UiImage>();
    image->SetSprite(std::string(icon));
    image->SetPreserveAspect(true);
    counter.target = Kit::Rt(target);
    counter.text = Kit::Text(counter.holder, "Amount", "0", 44, true, Color::White(), Kit::kLeft, {122.f, 0.f},
                             {104.f, 64.f}, eng::HAlign::Left);
    return counter;
}

// One picked-up unit flying to its counter.
eng::Template FlyingIcon(std::string name, std::string sprite) {
    // The builder runs after this function has returned, so it captures both strings by value;
    // references would dangle.
    return {name, [name, sprite](GameObject* parent) {
                GameObject* icon = eng::MakeUiObject(name, parent);
                // Slightly smaller than the 64-unit counter icon it flies to.
                Kit::Rt(icon)->SetSizeDelta({58.f, 58.f});
                auto* image = icon->AddComponent<eng::UiImage>();
                image->SetSprite(sprite);
                image->SetPreserveAspect(true);
                return icon;
            }};
}

// The marker of a critical hit in the world: a red burst that swells and shrinks.
eng::Template CriticalHitMarker() {
    return {"CriticalHit", [](GameObject* parent) {
                GameObject* marker = GameObject::Create("CriticalHit", parent);
                // Starts at scale zero, so a new marker stays invisible until its scale is raised.
                marker->transform().SetLocalScale({0.f, 0.f, 0.f});
                auto* glow = GameObject::Create("Glow", marker)->AddComponent<eng::SpriteRenderer>(Art::Glow);
                glow->SetColor(Color::FromRGB(0xFF7A3C, 0.8f));
                glow->SetSize({1.1f, 1.1f});
                glow->SetBlend(eng::DrawBlend::Additive);
                glow->SetSortingLayer(20);
                auto* burst =
                    GameObject::Create("Burst", marker)->AddComponent<eng::SpriteRenderer>(Art::IconCriticalDamage);
                burst->SetSize({0.7f, 0.7f});
                burst->SetSortingLayer(20);
                // Both sprites share layer 20; the higher order puts the burst over its glow.
                burst->SetSortingOrder(1);
                marker->AddComponent<Defense::CriticalHitController>();
                return marker;
            }};
}

}  // namespace

// Must run before LayoutMessage, which looks this screen up to find the timer. Without a gameplay
// object or a player in it, the display is still built, but its bars and level label are bound to
// nothing and keep their starting look.
void LayoutGamePlay(Kit::ScreenHost& host) {
    const auto screen = Kit::Screen<UI::PanelGamePlay>(host, "PanelGamePlay", PanelName::GamePlay, false);
    auto* panel = screen.Panel;
    GameObject* root = screen.Root;

    GameObject* flash = Kit::Filler(root, "HitFlash");
    flash->AddComponent<eng::UiImage>()->SetColor(Color::FromRGB(0xFF1E2E, 0.55f));
    panel->_cgPlayerTakeHit = Kit::FadeGroupOn(flash, 0.f);
    // The flash covers the whole screen even while its alpha is 0. If it blocked raycasts, it
    // would take the touches meant for steering.
    panel->_cgPlayerTakeHit->SetInteractable(false);
    panel->_cgPlayerTakeHit->SetBlocksRaycasts(false);

    GameObject* shade = eng::MakeUiObject("TopShade", root);
    // Anchored to both top corners with a top pivot: a width of 0 means exactly the parent's
    // width, and the 300 units of height hang down from the top edge.
    Kit::Rt(shade)->Assign({0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 300.f});
    shade->AddComponent<eng::UiImage>()->SetColor(Color::FromRGB(0x03061A, 0.55f));

    // Row 1: the level, the time left, the pause button.
    Kit::Image(root, "LevelRing", Art::Circle, Color::FromRGB(0x0C1434, 0.9f), Kit::kTopLeft, {88.f, -86.f},
               {128.f, 128.f});
    // Same centre and size as the disc before it, so the ring runs along the disc's rim. Move or
    // resize the two together.
    Kit::Image(root, "LevelEdge", Art::Ring, Color::FromRGB(0x6CFF9E), Kit::kTopLeft, {88.f, -86.f}, {128.f, 128.f});
    Kit::Text(root, "LevelCaption", "LV", 24, true, UiTheme::kTextDim, Kit::kTopLeft, {88.f, -50.f}, {100.f, 30.f});
    // Kept in a local variable because the experience system writes it through a callback at the
    // end, not through the panel.
    eng::Label* level =
        Kit::Text(root, "Level", "1", 52, true, Color::White(), Kit::kTopLeft, {88.f, -96.f}, {120.f, 64.f});

    Kit::Frame(root, "TimerPlate", Kit::kTop, {0.f, -86.f}, {330.f, 128.f});
    eng::Label* timerLabel =
        Kit::Text(root, "Timer", "10:00", 80, true, Color::White(), Kit::kTop, {0.f, -86.f}, {300.f, 110.f});
    // Besides showing the time, this label is the landing point of the start message's second
    // caption, which is found through this field.
    panel->_textTimer = timerLabel;

    eng::Button* pause = Kit::Button(root, "PauseButton", "II", Kit::ButtonStyle::Neutral, Kit::kTopRight,
                                     {-90.f, -86.f}, {128.f, 128.f}, 56);
    auto* pauseButton = pause->gameObject()->AddComponent<PauseButton>();
    // The raw pointer is good for as long as the click can come, since the component sits on the
    // button's own object.
    pause->OnClick().AddListener([pauseButton] { pauseButton->OpenPausePanel(); });

    // Row 2: the run's takings; health and shield.
    Counter gold = MakeCounter(root, "GoldCounter", Art::ItemGold, {115.f, -196.f});
    // The centres are 200 apart and the plates 190 wide, which leaves gaps of 10: gold covers 20
    // to 210, pearl 220 to 410.
    Counter pearl = MakeCounter(root, "PearlCounter", Art::ItemPearl, {315.f, -196.f});
    Counter egg = MakeCounter(root, "MysteryEggCounter", Art::ItemMysteryEgg, {515.f, -196.f});
    panel->_targetGoldImage = gold.target;
    panel->_targetPearlImage = pearl.target;
    panel->_targetMysteryImage = egg.target;
    // The egg counter also hands over the rect of its whole plate, so the panel can handle the
    // counter as one piece.
    panel->_rectTargetMystery = Kit::Rt(egg.holder);
    panel->_textGold = gold.text;
    panel->_textPearl = pearl.text;
    panel->_textMysteryEgg = egg.text;
    // These fields receive builder functions rather than objects placed in this screen.
    panel->_goldPrefab = FlyingIcon("FlyingGold", Art::ItemGold);
    panel->_pearlPrefab = FlyingIcon("FlyingPearl", Art::ItemPearl);
    panel->_mysteryPrefab = FlyingIcon("FlyingMysteryEgg", Art::ItemMysteryEgg);
    panel->_criticalHitPrefab = CriticalHitMarker();

    Kit::Bar health =
        Kit::MakeBar(root, "HealthBar", Kit::kTopRight, {-225.f, -178.f}, {390.f, 34.f}, Color::FromRGB(0xFF5A6A), 24);
    // The bars are 34 high with centres 44 apart, so 10 units lie between them. Each covers 420 to
    // 30 units from the right edge, and the icons, centred 452 from that edge, stand just left of
    // them.
    Kit::Bar shield =
        Kit::MakeBar(root, "ShieldBar", Kit::kTopRight, {-225.f, -222.f}, {390.f, 34.f}, Color::FromRGB(0x5FD0FF), 24);
    Kit::Image(root, "HealthIcon", Art::ItemHealth, Color::White(), Kit::kTopRight, {-452.f, -178.f}, {44.f, 44.f});
    Kit::Image(root, "ShieldIcon", Art::IconShield, Color::White(), Kit::kTopRight, {-452.f, -222.f}, {48.f, 48.f});

    // Row 3: experience towards the next level.
    Kit::Bar experience =
        Kit::MakeBar(root, "ExperienceBar", Kit::kTop, {0.f, -272.f}, {1000.f, 30.f}, Color::FromRGB(0x6CFF9E), 22);

    // The ship's bars and labels live here.
    if (host.Gameplay)
        if (Player* player = host.Gameplay->GetComponentInChildren<Player>(true)) {
            // The callbacks are stored in the ship's systems while the widgets belong to this
            // screen. Each one therefore holds a Ref and asks it again on every call, and a null
            // answer skips the update instead of writing through a stale pointer.
            eng::Ref<eng::UiImage> healthFill(health.Fill), shieldFill(shield.Fill), expFill(experience.Fill);
            eng::Ref<eng::Label> healthText(health.Text), shieldText(shield.Text), expText(experience.Text),
                levelText(level);
            if (auto* defense = player->gameObject()->GetComponent<Defense::DefenseSystem>()) {
                // The value reaches the fill as it comes; no scaling or clamping happens here.
                defense->Display.healthSlider = [healthFill](float v) {
                    if (auto* f = healthFill.Get()) f->SetFillAmount(v);
                };
                defense->Display.shieldSlider = [shieldFill](float v) {
                    if (auto* f = shieldFill.Get()) f->SetFillAmount(v);
                };
                defense->Display.healthText = [healthText](const std::string& t) {
                    if (auto* l = healthText.Get()) l->SetText(t);
                };
                defense->Display.shieldText = [shieldText](const std::string& t) {
                    if (auto* l = shieldText.Get()) l->SetText(t);
                };
            }
            // Looked up apart from the defense system, so either can be absent without leaving the
            // other unbound.
            if (auto* exp = player->gameObject()->GetComponent<EXP::EXPSystem>()) {
                exp->Display.sliderEXP = [expFill](float v) {
                    if (auto* f = expFill.Get()) f->SetFillAmount(v);
                };
                exp->Display.textCurrentEXP = [expText](const std::string& t) {
                    if (auto* l = expText.Get()) l->SetText(t);
                };
                exp->Display.textLevel = [levelText](const std::string& t) {
                    if (auto* l = levelText.Get()) l->SetText(t);
                };
            }
        }
}

}  // namespace Korvane::Screens
