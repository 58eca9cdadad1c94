/*
 * Builds the run's screens as UI object trees and connects them to the panels and to the player's
 * systems. BuildRunScreens calls one builder per screen; each gets a hidden, registered panel from
 * MakeScreen, fills its root through the small widget helpers and stores the widgets in the
 * panel's fields. Clicks mostly call back into the panel, while the in-run bars are fed by
 * callbacks placed on the ship's components, so the ship has to exist first. BuildGamePlay must
 * also run before BuildMessage, which needs its timer label.
 */
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTheme.h"
#include "game/art/Art.h"
#include "game/art/ScreenArt.h"
#include "game/core/data/GameData.h"
#include "game/core/data/PanelName.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/ButtonEffect.h"
#include "game/core/ui/UiParticles.h"
#include "game/gameplay/defense/CriticalHitController.h"
#include "game/gameplay/defense/DefenseSystem.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/player/Player.h"
#include "game/scenes/GamePlayScene.h"
#include "game/screens/inrun/PanelGamePlay.h"
#include "game/screens/inrun/PanelMessage.h"
#include "game/screens/inrun/PanelPause.h"
#include "game/screens/inrun/PauseButton.h"
#include "game/screens/levelup/AbilitySlotController.h"
#include "game/screens/levelup/PanelLevelUP.h"
#include "game/screens/menu/Circle.h"
#include "game/screens/menu/MainMenuSideBarButtonController.h"
#include "game/screens/menu/PanelMainMenu.h"
#include "game/screens/summary/FrameAbilityStatController.h"
#include "game/screens/summary/PanelSummary.h"

// The run's screens of the game scene: the main menu, the start message, the in-run
// display, the level-up choice, the pause menu and the summary, in that drawing order
// (later ones draw above). Layout units are the logical 1080 x 1920 portrait screen;
// anchors are fractions of the parent, positions the element's centre from its anchor
// with y up.

namespace Korvane {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// Anchors run from (0, 0) at the bottom left to (1, 1) at the top right, so offsets from the top
// or right edge are negative to go inwards. On a 1080 x 1920 parent, kTopRight with {-90, -86}
// puts the centre at (990, 1834).
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kTopLeft{0.f, 1.f};
constexpr Vec2 kTopRight{1.f, 1.f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Vec2 kBottomRight{1.f, 0.f};
constexpr Vec2 kLeft{0.f, 0.5f};
constexpr Vec2 kRight{1.f, 0.5f};

constexpr Color kGoldText = Color::FromRGB(0xFFD45C);
constexpr Color kDimText = Color::FromRGB(0xA8B6DA);
constexpr Color kTitleBlue = Color::FromRGB(0x8FE3FF);

// The pivot is fixed at the middle, which is what lets callers pass the element's centre whatever
// the anchor is.
GameObject* Node(std::string name, GameObject* parent, Vec2 anchor, Vec2 centre, Vec2 size) {
    GameObject* object = eng::MakeUiObject(std::move(name), parent);
    eng::Rt(object)->Place(anchor, centre, size, {0.5f, 0.5f});
    return object;
}

// Stretches over the parent and follows its size, so no size is given. Screen holders, bar fills
// and the hit flash rely on this.
GameObject* Filler(std::string name, GameObject* parent) {
    GameObject* object = eng::MakeUiObject(std::move(name), parent);
    eng::Rt(object)->Stretch();
    return object;
}

// Draws a sprite in one of two ways. A positive slice keeps the borders intact while the middle
// stretches, which suits frames; a slice of 0 marks an icon.
eng::UiImage* Picture(GameObject* parent, std::string name, std::string_view sprite, Color color, Vec2 anchor,
                      Vec2 centre, Vec2 size, float slice = 0.f) {
    GameObject* object = Node(std::move(name), parent, anchor, centre, size);
    auto* image = object->AddComponent<eng::UiImage>();
    image->SetSprite(std::string(sprite));
    image->SetColor(color);
    image->SetSlice(slice);
    // Icons keep their proportions inside the box. An empty sprite name skips this, so a caller
    // that assigns its sprite later must turn the setting on itself if it wants it, as AbilityCard
    // does.
    if (slice <= 0.f && !sprite.empty()) image->SetPreserveAspect(true);
    return image;
}

// The white tint leaves the panel sprite in its own colours.
eng::UiImage* Frame(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size) {
    return Picture(parent, std::move(name), Art::Panel, Color::White(), anchor, centre, size, Art::kPanelSlice);
}

// Alignment works inside the box, not from the centre point. In Wallet a left-aligned label
// centred at 190 with a 200 wide box starts at 190 - 100 = 90, exactly where the icon ends (52 +
// 38).
eng::Label* Text(GameObject* parent, std::string name, std::string text, int fontSize, bool bold, Color color,
                 Vec2 anchor, Vec2 centre, Vec2 box, eng::HAlign align = eng::HAlign::Center) {
    GameObject* object = Node(std::move(name), parent, anchor, centre, box);
    auto* label = object->AddComponent<eng::Label>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(align);
    // Gives bold headings the default shadow. Callers that want another one call SetShadow again
    // on the returned label.
    if (bold && fontSize >= eng::UiTheme::kHeadingSize) label->SetShadow(true);
    return label;
}

// Primary leaves the switch and shares the return at the end. Leaving out a default case lets the
// compiler warn when a new style has no sprite.
const char* ButtonSprite(eng::ButtonStyle style) {
    switch (style) {
        case eng::ButtonStyle::Green: return Art::ButtonGreen;
        case eng::ButtonStyle::Red: return Art::ButtonRed;
        case eng::ButtonStyle::Gold: return Art::ButtonGold;
        case eng::ButtonStyle::Neutral: return Art::ButtonWhite;
        case eng::ButtonStyle::Primary: break;
    }
    return Art::Button;
}

// A button in the catalogue's look, with its caption in the child "Label" and the click
// sound of every button.
eng::Button* MakeButton(GameObject* parent, std::string name, std::string caption, eng::ButtonStyle style,
                        Vec2 anchor, Vec2 centre, Vec2 size, int fontSize = 52) {
    GameObject* object = Node(std::move(name), parent, anchor, centre, size);
    auto* face = object->AddComponent<eng::UiImage>();
    face->SetSprite(ButtonSprite(style));
    face->SetSlice(Art::kButtonSlice);
    // Neutral uses the white sprite and gets its colour from this tint; the other styles already
    // have coloured sprites and stay untinted.
    face->SetColor(style == eng::ButtonStyle::Neutral ? Color::FromRGB(0x4A5C96) : Color::White());
    // Lets the face receive pointer hits, which the button on the same object depends on.
    face->SetRaycastTarget(true);
    auto* button = object->AddComponent<eng::Button>();
    // The caption box is 36 narrower and 30 lower than the button, so a 620 x 150 button leaves
    // 584 x 120 for text. It sits 6 units above the middle. Code that rearranges a button finds
    // this child by the name "Label".
    eng::Label* label = Text(object, "Label", std::move(caption), fontSize, true, Color::White(), kCentre, {0.f, 6.f},
                             {size.x - 36.f, size.y - 30.f});
    label->SetShadow(true, Color(0.f, 0.f, 0.f, 0.45f), {0.f, 3.f});
    // Together with the ban on wrapping, this lets a long caption shrink down to size 24 instead
    // of breaking into a second line.
    label->SetMinFontSize(24);
    label->SetWrap(false);
    object->AddComponent<ButtonEffect>();
    return button;
}

// The object that carries a screen's component, filling the canvas, and the root it fades.
template <class T>
T* MakeScreen(GamePlaySceneBuild& build, std::string name, PanelName panelName, bool blocksInput, GameObject*& root) {
    // The component sits on the holder and the content on a separate root below it, so the root
    // can be switched off while the panel's own object stays active. The root is handed back
    // through the reference parameter for the caller to fill.
    GameObject* holder = Filler(name, build.Screens);
    T* panel = holder->AddComponent<T>();
    panel->PanelName = panelName;
    root = eng::MakePanelRoot(holder, std::string(ToString(panelName)), blocksInput);
    panel->SetRoot(root);
    // A new screen starts both transparent and inactive, so showing it takes an active root as
    // well as a raised alpha. The group is looked up because this function does not add it itself.
    if (auto* group = root->GetComponent<eng::CanvasGroup>()) group->SetAlpha(0.f);
    root->SetActive(false);
    // Registration follows SetRoot, so a registered panel already has its name and root.
    RegisterPanel(build, panel);
    return panel;
}

// A group of its own lets an object fade with its children, independently of the fade of the whole
// screen.
eng::CanvasGroup* FadeGroupOn(GameObject* object, float alpha) {
    auto* group = object->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// A bar of the in-run display: a dark track, a coloured fill and its text inside.
struct Bar {
    // Both pointers refer to components in the UI tree; a Bar is just a bundle for passing them on
    // and owns nothing.
    eng::UiImage* fill = nullptr;
    eng::Label* text = nullptr;
};

// The fill covers the whole track, and SetFillAmount decides how much of it shows: at 0.5 a 390
// wide bar displays 195 units. The text is created after the fill and so draws over it.
Bar MakeBar(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, Vec2 size, Color fillColor, int fontSize) {
    GameObject* track = Node(std::move(name), parent, anchor, centre, size);
    auto* back = track->AddComponent<eng::UiImage>();
    back->SetSprite(Art::BarBack);
    back->SetSlice(Art::kBarSlice);
    Bar bar;
    GameObject* fillObject = Filler("Fill", track);
    bar.fill = fillObject->AddComponent<eng::UiImage>();
    bar.fill->SetSprite(Art::BarFill);
    bar.fill->SetSlice(Art::kBarSlice);
    bar.fill->SetColor(fillColor);
    bar.fill->SetFillMethod(eng::FillMethod::Horizontal);
    bar.text = Text(track, "Text", "", fontSize, true, Color::White(), kCentre, {0.f, 0.f}, size);
    bar.text->SetShadow(true, Color(0.f, 0.f, 0.f, 0.7f), {0.f, 2.f});
    return bar;
}

// A run counter of the in-run display: an icon (the flying icons' target, which pulses)
// and a number in a small plate.
struct Counter {
    // The whole plate, for callers that need to handle the counter as one piece.
    GameObject* holder = nullptr;
    eng::RectTransform* target = nullptr;
    eng::Label* text = nullptr;
};

// Builds the plate, the icon and the number at a point measured from the top left corner. The
// number reads "0" until the panel writes to it.
Counter MakeCounter(GameObject* parent, std::string name, std::string_view icon, Vec2 centre) {
    Counter counter;
    counter.holder = Node(std::move(name), parent, kTopLeft, centre, {190.f, 76.f});
    auto* plate = counter.holder->AddComponent<eng::UiImage>();
    plate->SetSprite(Art::Panel);
    plate->SetSlice(Art::kPanelSlice * 0.5f);
    plate->SetColor(Color(1.f, 1.f, 1.f, 0.85f));
    GameObject* iconHolder = Node("Icon", counter.holder, kLeft, {40.f, 0.f}, {64.f, 64.f});
    // The image is a child that fills a fixed holder, so scaling it for the pulse does not disturb
    // the icon's place in the plate.
    GameObject* target = Filler("Target", iconHolder);
    auto* image = target->AddComponent<eng::UiImage>();
    image->SetSprite(std::string(icon));
    image->SetPreserveAspect(true);
    counter.target = eng::Rt(target);
    counter.text = Text(counter.holder, "Amount", "0", 44, true, Color::White(), kLeft, {122.f, 0.f}, {104.f, 64.f},
                        eng::HAlign::Left);
    return counter;
}

// One picked-up unit flying to its counter.
eng::Template FlyingIcon(std::string name, std::string sprite) {
    // Name and sprite are captured by value because the template runs later, when the parameters
    // are gone. It sets the icon's size but no position; that is up to whoever makes the icon.
    return {name, [name, sprite](GameObject* parent) {
                GameObject* icon = eng::MakeUiObject(name, parent);
                eng::Rt(icon)->SetSizeDelta({58.f, 58.f});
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
                // A scale of zero keeps the marker invisible until something scales it up.
                marker->transform().SetLocalScale({0.f, 0.f, 0.f});
                auto* glow = GameObject::Create("Glow", marker)->AddComponent<eng::SpriteRenderer>(Art::Glow);
                glow->SetColor(Color::FromRGB(0xFF7A3C, 0.8f));
                glow->SetSize({1.1f, 1.1f});
                glow->SetBlend(eng::DrawBlend::Additive);
                glow->SetSortingLayer(20);
                auto* burst = GameObject::Create("Burst", marker)->AddComponent<eng::SpriteRenderer>(Art::IconCriticalDamage);
                burst->SetSize({0.7f, 0.7f});
                burst->SetSortingLayer(20);
                // Glow and burst share sorting layer 20, so this order is what puts the burst on
                // top.
                burst->SetSortingOrder(1);
                marker->AddComponent<Defense::CriticalHitController>();
                return marker;
            }};
}

// Sparkles drawn with the UI, in pixels.
eng::ParticleSystem* Sparkles(GameObject* parent, std::string name, Vec2 anchor, Vec2 centre, bool looping) {
    // One helper covers two behaviours. Looping systems start by themselves and emit 22 particles
    // a second; the others wait to be played and throw a single burst that flies faster and starts
    // from a smaller circle.
    GameObject* object = Node(std::move(name), parent, anchor, centre, {10.f, 10.f});
    auto* system = object->AddComponent<eng::ParticleSystem>();
    system->main.loop = looping;
    system->main.duration = looping ? 2.f : 1.f;
    system->main.playOnAwake = looping;
    system->main.startLifetime = {0.5f, 1.1f};
    system->main.startSpeed = looping ? eng::MinMax{40.f, 140.f} : eng::MinMax{220.f, 480.f};
    system->main.startSize = looping ? eng::MinMax{14.f, 34.f} : eng::MinMax{18.f, 40.f};
    // Emitted sparks keep their place when the emitter moves, for example when the summary's title
    // rises.
    system->main.simulationSpace = eng::SimulationSpace::World;
    system->shape.shape = eng::ParticleShape::Circle;
    system->shape.radius = looping ? 90.f : 50.f;
    system->emission.rateOverTime = looping ? 22.f : 0.f;
    // The emission rate is 0 in this case, so the burst of 48 at time 0 is the sole source of
    // particles.
    if (!looping) system->emission.bursts.push_back({0.f, 48, 1, 0.1f});
    system->look.sprite = Art::Spark;
    system->look.endSize = 0.2f;
    object->AddComponent<UI::UiParticles>();
    return system;
}

// --- In-run display -------------------------------------------------------------------------

UI::PanelGamePlay* BuildGamePlay(GamePlaySceneBuild& build, eng::Label*& timerLabel) {
    // Besides the panel, this builder hands out the timer label through its reference parameter,
    // because the start message needs it as a target.
    GameObject* root = nullptr;
    auto* panel = MakeScreen<UI::PanelGamePlay>(build, "PanelGamePlay", PanelName::GamePlay, false, root);

    // Created first under the root, so the widgets added later draw above the red flash.
    GameObject* flash = Filler("HitFlash", root);
    flash->AddComponent<eng::UiImage>()->SetColor(Color::FromRGB(0xFF1E2E, 0.55f));
    panel->_cgPlayerTakeHit = FadeGroupOn(flash, 0.f);
    // The flash covers the whole screen. If it took part in raycasts it could swallow taps meant
    // for the pause button, even while transparent.
    panel->_cgPlayerTakeHit->SetInteractable(false);
    panel->_cgPlayerTakeHit->SetBlocksRaycasts(false);

    GameObject* shade = eng::MakeUiObject("TopShade", root);
    // Anchored to both top corners with the pivot on the top edge: the strip takes the full width
    // and reaches 300 units down.
    eng::Rt(shade)->Assign({0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 300.f});
    shade->AddComponent<eng::UiImage>()->SetColor(Color::FromRGB(0x03061A, 0.55f));

    // Row 1: the level, the time left, the pause button.
    Picture(root, "LevelRing", Art::Circle, Color::FromRGB(0x0C1434, 0.9f), kTopLeft, {88.f, -86.f}, {128.f, 128.f});
    // Same centre and size as the disc before it, so the ring draws exactly along the disc's edge.
    Picture(root, "LevelEdge", Art::Ring, Color::FromRGB(0x6CFF9E), kTopLeft, {88.f, -86.f}, {128.f, 128.f});
    Text(root, "LevelCaption", "LV", 24, true, kDimText, kTopLeft, {88.f, -50.f}, {100.f, 30.f});
    // The "1" stands until the experience system sends its first level text through the callback
    // set further down.
    eng::Label* level = Text(root, "Level", "1", 52, true, Color::White(), kTopLeft, {88.f, -96.f}, {120.f, 64.f});

    Frame(root, "TimerPlate", kTop, {0.f, -86.f}, {330.f, 128.f});
    // The same label is given to the caller and to the panel, so the panel's countdown and the
    // message's target are one object.
    timerLabel = Text(root, "Timer", "10:00", 80, true, Color::White(), kTop, {0.f, -86.f}, {300.f, 110.f});
    panel->_textTimer = timerLabel;

    eng::Button* pause = MakeButton(root, "PauseButton", "II", eng::ButtonStyle::Neutral, kTopRight, {-90.f, -86.f},
                                    {128.f, 128.f}, 56);
    auto* pauseButton = pause->gameObject()->AddComponent<PauseButton>();
    // PauseButton lives on the same object as the button that calls it, so the captured pointer
    // goes away together with the listener.
    pause->OnClick().AddListener([pauseButton] { pauseButton->OpenPausePanel(); });

    // Row 2: the run's takings; health and shield.
    Counter gold = MakeCounter(root, "GoldCounter", Art::ItemGold, {115.f, -196.f});
    // The counters are 190 wide and their centres 200 apart (115, 315, 515), which leaves 10 units
    // between plates. Widening a plate means moving its neighbours.
    Counter pearl = MakeCounter(root, "PearlCounter", Art::ItemPearl, {315.f, -196.f});
    Counter egg = MakeCounter(root, "MysteryEggCounter", Art::ItemMysteryEgg, {515.f, -196.f});
    panel->_targetGoldImage = gold.target;
    panel->_targetPearlImage = pearl.target;
    panel->_targetMysteryImage = egg.target;
    // For mystery eggs the panel also gets the whole plate, not just the icon, so it can treat
    // this counter apart from gold and pearls.
    panel->_rectTargetMystery = eng::Rt(egg.holder);
    panel->_textGold = gold.text;
    panel->_textPearl = pearl.text;
    panel->_textMysteryEgg = egg.text;
    panel->_goldPrefab = FlyingIcon("FlyingGold", Art::ItemGold);
    panel->_pearlPrefab = FlyingIcon("FlyingPearl", Art::ItemPearl);
    panel->_mysteryPrefab = FlyingIcon("FlyingMysteryEgg", Art::ItemMysteryEgg);
    panel->_criticalHitPrefab = CriticalHitMarker();

    // Centred 225 from the right edge and 390 wide, the bar ends 30 units short of the screen edge
    // and begins at -420. The icon added below ends at -430, 10 units to its left.
    Bar health = MakeBar(root, "HealthBar", kTopRight, {-225.f, -178.f}, {390.f, 34.f}, Color::FromRGB(0xFF5A6A), 24);
    Bar shield = MakeBar(root, "ShieldBar", kTopRight, {-225.f, -222.f}, {390.f, 34.f}, Color::FromRGB(0x5FD0FF), 24);
    Picture(root, "HealthIcon", Art::ItemHealth, Color::White(), kTopRight, {-452.f, -178.f}, {44.f, 44.f});
    Picture(root, "ShieldIcon", Art::IconShield, Color::White(), kTopRight, {-452.f, -222.f}, {48.f, 48.f});

    // Row 3: experience towards the next level.
    Bar experience = MakeBar(root, "ExperienceBar", kTop, {0.f, -272.f}, {1000.f, 30.f}, Color::FromRGB(0x6CFF9E), 22);

    // The ship's bars and labels live here.
    if (build.Gameplay)
        if (Player* player = build.Gameplay->GetComponentInChildren<Player>(true)) {
            // The ship's systems keep these callbacks and may outlive the screen, so the lambdas
            // hold eng::Ref handles and test Get() before use; raw widget pointers could dangle.
            // If there is no gameplay object or no Player in it, this block is skipped and the
            // bars keep their starting look.
            eng::Ref<eng::UiImage> healthFill(health.fill), shieldFill(shield.fill), expFill(experience.fill);
            eng::Ref<eng::Label> healthText(health.text), shieldText(shield.text), expText(experience.text),
                levelText(level);
            // Each system is looked up on its own, so a ship lacking one of them still gets the
            // other's displays connected.
            if (auto* defense = player->gameObject()->GetComponent<Defense::DefenseSystem>()) {
                // The value goes unchanged into the fill amount, so the sender has to supply a
                // fraction, not health points.
                defense->Display.healthSlider = [healthFill](float v) { if (auto* f = healthFill.Get()) f->SetFillAmount(v); };
                defense->Display.shieldSlider = [shieldFill](float v) { if (auto* f = shieldFill.Get()) f->SetFillAmount(v); };
                defense->Display.healthText = [healthText](const std::string& t) { if (auto* l = healthText.Get()) l->SetText(t); };
                defense->Display.shieldText = [shieldText](const std::string& t) { if (auto* l = shieldText.Get()) l->SetText(t); };
            }
            if (auto* exp = player->gameObject()->GetComponent<EXP::EXPSystem>()) {
                exp->Display.sliderEXP = [expFill](float v) { if (auto* f = expFill.Get()) f->SetFillAmount(v); };
                exp->Display.textCurrentEXP = [expText](const std::string& t) { if (auto* l = expText.Get()) l->SetText(t); };
                exp->Display.textLevel = [levelText](const std::string& t) { if (auto* l = levelText.Get()) l->SetText(t); };
            }
        }
    return panel;
}

// --- Main menu ------------------------------------------------------------------------------

eng::Button* SideButton(GameObject* parent, std::string name, std::string caption, std::string_view icon, Vec2 anchor,
                        Vec2 centre, eng::ButtonStyle style = eng::ButtonStyle::Primary) {
    // Starts from an ordinary button, then moves its caption down to make room for an icon.
    eng::Button* button = MakeButton(parent, std::move(name), std::move(caption), style, anchor, centre, {210.f, 170.f}, 34);
    // In a button 170 high the caption now spans 14 to 58 above the bottom edge, and the icon,
    // centred 62 below the top, spans 66 to 150, so they do not overlap.
    if (GameObject* label = button->gameObject()->Find("Label"))
        eng::Rt(label)->Place(kBottom, {0.f, 36.f}, {190.f, 44.f}, {0.5f, 0.5f});
    Picture(button->gameObject(), "Icon", icon, Color::White(), kTop, {0.f, -62.f}, {84.f, 84.f});
    button->gameObject()->AddComponent<MainMenuSideBarButtonController>();
    return button;
}

// Returns just the amount label, since the plate and the icon need no further updates from the
// panel.
eng::Label* Wallet(GameObject* parent, std::string name, std::string_view icon, Vec2 centre, Color color) {
    GameObject* pill = Node(std::move(name), parent, kTopLeft, centre, {320.f, 100.f});
    auto* plate = pill->AddComponent<eng::UiImage>();
    plate->SetSprite(Art::Panel);
    plate->SetSlice(Art::kPanelSlice * 0.6f);
    Picture(pill, "Icon", icon, Color::White(), kLeft, {52.f, 0.f}, {76.f, 76.f});
    return Text(pill, "Amount", "0", 50, true, color, kLeft, {190.f, 0.f}, {200.f, 80.f}, eng::HAlign::Left);
}

// Gathers the menu's data first, since the battle cost is read from it while the widgets are
// built. The listeners capture the raw panel pointer; that panel sits on the holder above the
// buttons in the same tree.
void BuildMainMenu(GamePlaySceneBuild& build) {
    GameObject* root = nullptr;
    auto* menu = MakeScreen<PanelMainMenu>(build, "PanelMainMenu", PanelName::MainMenu, false, root);
    // GameData is the first source. The manager below fills in player data and events if they are
    // still null, but the mission database has no second source and can stay null.
    if (GameData* data = GameData::Current()) {
        menu->_playerData = data->PlayerData.get();
        menu->_missionDatabase = data->MissionDatabase.get();
        menu->_gameEventDatabase = data->GameEventDatabase.get();
    }
    if (build.GameManager) {
        if (!menu->_playerData) menu->_playerData = build.GameManager->PlayerData;
        if (!menu->_gameEventDatabase) menu->_gameEventDatabase = build.GameManager->GameEventDatabase;
    }

    // Wallets and settings.
    menu->_textGoldAmount = Wallet(root, "GoldWallet", Art::ItemGold, {200.f, -84.f}, kGoldText);
    menu->_textEnergyAmount = Wallet(root, "EnergyWallet", Art::ItemEnergy, {545.f, -84.f}, kTitleBlue);
    eng::Button* settings =
        MakeButton(root, "SettingsButton", "Settings", eng::ButtonStyle::Neutral, kTopRight, {-150.f, -84.f}, {240.f, 104.f}, 38);
    settings->OnClick().AddListener([menu] { menu->OnSettingButtonClicked(); });

    // Title with two orbiting lights.
    GameObject* orbit = Node("Orbit", root, kTop, {0.f, -390.f}, {10.f, 10.f});
    // Each tuple is radius, speed, size and colour. The speeds have opposite signs, 34 and -52, so
    // the two lights circle in opposite directions.
    for (auto [radius, speed, size, color] : {std::tuple{250.f, 34.f, 54.f, Color::FromRGB(0x6FD6FF)},
                                              std::tuple{170.f, -52.f, 36.f, Color::FromRGB(0xFFB86B)}}) {
        eng::UiImage* light = Picture(orbit, "Light", Art::Glow, color, kCentre, {radius, 0.f}, {size, size});
        light->SetBlend(eng::DrawBlend::Additive);
        auto* circle = light->gameObject()->AddComponent<Circle>();
        circle->_radius = radius;
        circle->_rotationSpeed = speed;
    }
    eng::Label* title = Text(root, "Title", "KORVANE", 150, true, kTitleBlue, kTop, {0.f, -370.f}, {1000.f, 190.f});
    title->SetShadow(true, Color::FromRGB(0x0A2A6A, 0.9f), {0.f, 6.f});
    Text(root, "Subtitle", "HOLD THE LINE FOR TEN MINUTES", 34, true, kDimText, kTop, {0.f, -485.f}, {1000.f, 50.f});

    // Side bars.
    eng::Button* missions = SideButton(root, "MissionButton", "Missions", Art::IconCriticalChance, kLeft, {135.f, 240.f});
    missions->OnClick().AddListener([menu] { menu->OnMissionButtonClicked(); });
    // The badge's centre lies 14 units inside the button's corner. With a radius of 31 it sticks
    // out by 17 on both sides.
    GameObject* badge = Node("MissionBadge", missions->gameObject(), kTopRight, {-14.f, -14.f}, {62.f, 62.f});
    badge->AddComponent<eng::UiImage>()->SetSprite(Art::Circle);
    badge->GetComponent<eng::UiImage>()->SetColor(Color::FromRGB(0xE0434E));
    // The panel gets the badge and its number separately, so it can hide the badge as a whole or
    // just change the count.
    menu->_missionNotifiy = badge;
    menu->_missionNotifiyText = Text(badge, "Count", "0", 34, true, Color::White(), kCentre, {0.f, 0.f}, {60.f, 50.f});
    SideButton(root, "DailyRewardButton", "Daily", Art::ItemMysteryEgg, kLeft, {135.f, 40.f})
        ->OnClick()
        .AddListener([menu] { menu->OnDailyRewardButtonClicked(); });
    SideButton(root, "LeaderboardButton", "Ranks", Art::ItemPearl, kLeft, {135.f, -160.f})
        ->OnClick()
        .AddListener([menu] { menu->OnLeaderboardButtonClicked(); });
    SideButton(root, "ShopButton", "Shop", Art::ItemGold, kRight, {-135.f, 240.f}, eng::ButtonStyle::Gold)
        ->OnClick()
        .AddListener([menu] { menu->OnShopButtonClicked(); });
    SideButton(root, "AdButton", "Free", Art::ItemEnergy, kRight, {-135.f, 40.f})
        ->OnClick()
        .AddListener([menu] { menu->OnAdButtonClicked(); });
    eng::Button* eventButton =
        SideButton(root, "EnergyParadiseButton", "Event", Art::ItemMysteryEgg, kRight, {-135.f, -160.f}, eng::ButtonStyle::Green);
    eventButton->OnClick().AddListener([menu] { menu->OnEnergyParadiseButtonClicked(); });
    // The event button starts hidden. Its entry in the list pairs it with the event's name, which
    // is how the panel can tell which button belongs to which event.
    eventButton->gameObject()->SetActive(false);
    menu->_gameEventButtons.push_back({GameEventName::EnergyParadise, eventButton});

    // Upgrades and the battle button.
    MakeButton(root, "UpgradeButton", "Upgrades", eng::ButtonStyle::Primary, kBottom, {0.f, 470.f}, {460.f, 130.f}, 48)
        ->OnClick()
        .AddListener([menu] { menu->OnUpgradeButtonClicked(); });
    // No listener is added here, unlike for the buttons around it; the panel receives the button
    // itself.
    menu->_buttonBattle =
        MakeButton(root, "BattleButton", "BATTLE", eng::ButtonStyle::Green, kBottom, {0.f, 265.f}, {640.f, 200.f}, 88);
    // Read once while the menu is built, so a later change of the cost does not reach the label.
    // Without player data the label shows "-0".
    const int cost = menu->_playerData ? menu->_playerData->EntryEnergyCost : 0;
    // The icon spans -84 to -36 from the middle. The text box is centred at 46 and 140 wide, so it
    // starts at -24, leaving a gap of 12.
    Picture(root, "CostIcon", Art::ItemEnergy, Color::White(), kBottom, {-60.f, 130.f}, {48.f, 48.f});
    // Left-aligned a little to the right of the icon, so the minus sign clears it.
    Text(root, "Cost", "-" + std::to_string(cost), 40, true, kTitleBlue, kBottom, {46.f, 130.f}, {140.f, 50.f},
         eng::HAlign::Left);

    // The event announcement, shown once per launch while the event runs.
    GameObject* announcement = Node("EventMessage", root, kCentre, {0.f, 60.f}, {880.f, 640.f});
    // The image is fully clear but still a raycast target, so taps on the announcement's area stop
    // here and do not reach the menu buttons behind it.
    announcement->AddComponent<eng::UiImage>()->SetColor(Color::Clear());
    announcement->GetComponent<eng::UiImage>()->SetRaycastTarget(true);
    Frame(announcement, "Frame", kCentre, {0.f, 0.f}, {880.f, 640.f});
    Picture(announcement, "Egg", Art::ItemMysteryEgg, Color::White(), kTop, {0.f, -110.f}, {130.f, 130.f});
    Text(announcement, "Title", "ENERGY PARADISE", 60, true, kGoldText, kTop, {0.f, -232.f}, {800.f, 80.f});
    eng::Label* body = Text(announcement, "Message", "The event is on! Collect mystery eggs in your runs and trade them for rewards.",
                            38, false, Color::White(), kTop, {0.f, -350.f}, {760.f, 150.f});
    body->SetWrap(true);
    eng::Button* ok = MakeButton(announcement, "OkButton", "OK", eng::ButtonStyle::Green, kBottom, {0.f, 95.f}, {320.f, 120.f});
    eng::Ref<GameObject> announcementRef(announcement);
    // OK hides the announcement and does not destroy it, so the rect stored in the panel stays
    // valid afterwards.
    ok->OnClick().AddListener([announcementRef] {
        if (GameObject* a = announcementRef.Get()) a->SetActive(false);
    });
    announcement->SetActive(false);
    menu->_rectEventMessage = eng::Rt(announcement);
}

// --- Start message --------------------------------------------------------------------------

void BuildMessage(GamePlaySceneBuild& build, eng::Label* timer) {
    // Both texts of this message share one spot and start hidden, so the panel can bring them in
    // one after the other.
    GameObject* root = nullptr;
    auto* message = MakeScreen<PanelMessage>(build, "PanelMessage", PanelName::Message, false, root);
    // OutBack runs slightly past its end value before settling, which gives the motion a small
    // bounce.
    message->_ease = eng::Ease::OutBack;
    // The in-run timer's rect serves as the target for the message's time. With no timer the
    // target is null.
    message->_targetTimerRect = timer ? eng::Rt(timer) : nullptr;

    eng::Label* survive = Text(root, "Survive", "SURVIVE!", 170, true, kGoldText, kCentre, {0.f, 120.f}, {1040.f, 240.f});
    survive->SetShadow(true, Color::FromRGB(0x5A2A00, 0.9f), {0.f, 8.f});
    // A separate group for each text lets one fade while the other is untouched. The object is
    // also inactive, so raising the alpha alone would not show it.
    FadeGroupOn(survive->gameObject(), 0.f);
    survive->gameObject()->SetActive(false);
    message->_textSurvive = survive;

    // This text repeats the literal "10:00" of the in-run timer. Change both together, or the time
    // shown here will not match the plate it leads to.
    eng::Label* time = Text(root, "Time", "10:00", 200, true, Color::White(), kCentre, {0.f, 120.f}, {900.f, 260.f});
    time->SetShadow(true, Color::FromRGB(0x0A2A6A, 0.9f), {0.f, 8.f});
    FadeGroupOn(time->gameObject(), 0.f);
    time->gameObject()->SetActive(false);
    message->_textTime = time;
}

// --- Level-up choice ------------------------------------------------------------------------

UI::AbilitySlotController* AbilityCard(GameObject* parent, int index, float centreY) {
    // The index counts from 0 and the name from 1, so the first card is "AbilityCard1". centreY is
    // measured from the top of the parent.
    GameObject* card = Node("AbilityCard" + std::to_string(index + 1), parent, kTop, {0.f, centreY}, {960.f, 300.f});
    auto* background = card->AddComponent<eng::UiImage>();
    // The first background is a starting look, so the card has a valid sprite before its quality
    // is known.
    background->SetSprite(ScreenArt::CardBackgrounds[0]);
    background->SetSlice(ScreenArt::kCardSlice);
    // The background spans the card and takes the taps, which makes the whole card one button.
    background->SetRaycastTarget(true);
    auto* button = card->AddComponent<eng::Button>();
    button->SetPressScale(0.97f);
    card->AddComponent<ButtonEffect>();
    auto* slot = card->AddComponent<UI::AbilitySlotController>();
    // The slot gets the parts it updates, including the button. No click listener is attached in
    // this function.
    slot->_imageBackground = background;
    slot->_abilityButton = button;

    // The frame is 200 wide and the icon 160 around the same centre, which leaves a border of 20
    // units.
    Picture(card, "IconFrame", Art::IconFrame, Color::FromRGB(0xC8D4FF), kLeft, {140.f, 0.f}, {200.f, 200.f},
            Art::kIconFrameSlice);
    slot->_imageAbility = Picture(card, "Icon", "", Color::White(), kLeft, {140.f, 0.f}, {160.f, 160.f});
    // Needed because Picture was called with an empty sprite name and therefore left the
    // proportions unlocked.
    slot->_imageAbility->SetPreserveAspect(true);
    // The name box runs from 280 to 760. The level plate starts at 960 - 110 - 85 = 765, so long
    // names must shrink, down to size 32, instead of growing to the right.
    slot->_textAbilityName =
        Text(card, "Name", "", 52, true, Color::White(), kTopLeft, {520.f, -62.f}, {480.f, 70.f}, eng::HAlign::Left);
    slot->_textAbilityName->SetMinFontSize(32);
    slot->_textAbilityName->SetWrap(false);
    GameObject* levelPlate = Node("LevelPlate", card, kTopRight, {-110.f, -62.f}, {170.f, 70.f});
    auto* plate = levelPlate->AddComponent<eng::UiImage>();
    plate->SetSprite(Art::ButtonWhite);
    plate->SetSlice(Art::kButtonSlice * 0.6f);
    plate->SetColor(Color::FromRGB(0x0A0F26, 0.85f));
    slot->_textAbilityLevel = Text(levelPlate, "Level", "", 40, true, kGoldText, kCentre, {0.f, 2.f}, {160.f, 60.f});
    // Different centres and widths give the same left edge as the name: 600 - 320 = 280 and 520 -
    // 240 = 280.
    slot->_textAbilityBonus = Text(card, "Bonus", "", 36, true, Color::White(), kTopLeft, {600.f, -192.f}, {640.f, 160.f},
                                   eng::HAlign::Left);
    slot->_textAbilityBonus->SetMinFontSize(24);
    // The card's caption: what a tap on it does.
    GameObject* choose = Node("Choose", card, kBottomRight, {-110.f, 52.f}, {170.f, 60.f});
    // The green plate is decoration. It has no Button of its own, and a tap on it counts as a tap
    // on the card.
    auto* chooseBack = choose->AddComponent<eng::UiImage>();
    chooseBack->SetSprite(Art::ButtonGreen);
    chooseBack->SetSlice(Art::kButtonSlice * 0.5f);
    Text(card, "Label", "SELECT", 30, true, Color::White(), kBottomRight, {-110.f, 55.f}, {160.f, 50.f});
    return slot;
}

eng::Label* PriceButton(GameObject* parent, std::string name, std::string caption, eng::ButtonStyle style, Vec2 centre,
                        const std::function<void()>& onClick) {
    // A button with two lines, the caption above and a coin with the price below. The returned
    // label is the price, which the panel fills in.
    eng::Button* button = MakeButton(parent, std::move(name), std::move(caption), style, kBottom, centre, {470.f, 180.f}, 44);
    // Moves the caption into the upper half: in a height of 180 it spans 92 to 152 above the
    // bottom edge, while the price spans 32 to 92.
    if (GameObject* label = button->gameObject()->Find("Label")) eng::Rt(label)->Place(kTop, {0.f, -58.f}, {430.f, 60.f}, {0.5f, 0.5f});
    button->OnClick().AddListener(onClick);
    Picture(button->gameObject(), "Coin", Art::ItemGold, Color::White(), kBottom, {-50.f, 62.f}, {54.f, 54.f});
    return Text(button->gameObject(), "Price", "0", 48, true, Color::White(), kBottom, {40.f, 62.f}, {130.f, 60.f}, eng::HAlign::Left);
}

// The screen is created with input blocking on, as are the pause menu and the summary; the other
// three are created without it.
void BuildLevelUp(GamePlaySceneBuild& build) {
    GameObject* root = nullptr;
    auto* levelUp = MakeScreen<UI::PanelLevelUP>(build, "PanelLevelUP", PanelName::LevelUP, true, root);

    eng::Label* title = Text(root, "Title", "LEVEL UP!", 120, true, kGoldText, kTop, {0.f, -370.f}, {1000.f, 150.f});
    title->SetShadow(true, Color::FromRGB(0x5A2A00, 0.9f), {0.f, 6.f});
    Text(root, "Hint", "Choose an upgrade", 40, false, kDimText, kTop, {0.f, -462.f}, {900.f, 56.f});

    GameObject* points = Node("SkillPoints", root, kTop, {0.f, -556.f}, {540.f, 96.f});
    auto* plate = points->AddComponent<eng::UiImage>();
    plate->SetSprite(Art::Panel);
    plate->SetSlice(Art::kPanelSlice * 0.6f);
    Text(points, "Caption", "SKILL POINTS", 34, true, kDimText, kLeft, {190.f, 0.f}, {320.f, 60.f});
    levelUp->_textPlayerSkillPointAmount = Text(points, "Amount", "0", 60, true, Color::FromRGB(0x6CFF9E), kRight,
                                                {-80.f, 0.f}, {120.f, 80.f});
    // A one-shot system, so it stays silent until the panel plays it.
    levelUp->_particleLevelEffect = Sparkles(points, "LevelEffect", kCentre, {0.f, 0.f}, false);

    GameObject* content = Filler("Cards", root);
    // The cards share one parent, which lets the panel move or scale them together without
    // touching the title and the buttons.
    levelUp->_contentArea = eng::Rt(content);
    // The centres fall at -790, -1110 and -1430. With cards 300 high, that leaves 20 units between
    // them.
    for (int i = 0; i < 3; ++i) levelUp->_abilitySlots.push_back(AbilityCard(content, i, -790.f - 320.f * float(i)));

    // Ids count from 1 while levels and backgrounds count from 0, so id 1 becomes level 0 with
    // CardBackgrounds[0]. The array therefore needs at least kQualityCount entries.
    for (int id = 1; id <= ScreenArt::kQualityCount; ++id)
        levelUp->_qualities.push_back({id, UI::QualityLevel(id - 1), Color::White(), ScreenArt::CardBackgrounds[size_t(id - 1)]});

    // The two price buttons are 470 wide and centred at -250 and 250, so their inner edges lie at
    // -15 and 15, a gap of 30.
    levelUp->_textSkillPointGoldAmount = PriceButton(root, "SkillPointButton", "+1 Skill Point", eng::ButtonStyle::Gold,
                                                     {-250.f, 200.f}, [levelUp] { levelUp->OnSkillPointButton(); });
    levelUp->_textChangeSkillGoldAmount = PriceButton(root, "ChangeSkillsButton", "Change Skills", eng::ButtonStyle::Primary,
                                                      {250.f, 200.f}, [levelUp] { levelUp->OnChangeSkillsButton(); });
}

// --- Pause menu -----------------------------------------------------------------------------

void BuildPause(GamePlaySceneBuild& build) {
    // The menu's buttons come from a table, so adding an entry takes one new row and no further
    // wiring.
    GameObject* root = nullptr;
    auto* pause = MakeScreen<UI::PanelPause>(build, "PanelPause", PanelName::Pause, true, root);
    Frame(root, "Frame", kCentre, {0.f, 0.f}, {820.f, 1040.f});
    Text(root, "Title", "PAUSED", 96, true, kTitleBlue, kCentre, {0.f, 390.f}, {700.f, 130.f});
    struct Choice {
        const char* name;
        const char* caption;
        eng::ButtonStyle style;
        // Which method of the panel the button calls. It is a pointer to a member function, so the
        // listener has to supply the panel object.
        void (UI::PanelPause::*action)();
    };
    const Choice choices[] = {
        {"ResumeButton", "Resume", eng::ButtonStyle::Green, &UI::PanelPause::ButtonClosePausePanel},
        {"RestartButton", "Restart", eng::ButtonStyle::Primary, &UI::PanelPause::ButtonRestartGame},
        {"GiveUpButton", "Give Up", eng::ButtonStyle::Red, &UI::PanelPause::ButtonGiveUp},
        {"SettingButton", "Settings", eng::ButtonStyle::Neutral, &UI::PanelPause::ButtonSetting},
    };
    // Centres run 200, 15, -170 and -355, with 35 units between buttons 150 high. The last one
    // ends at -430 and the frame at -520, so a fifth at -540 would need a taller frame.
    float y = 200.f;
    for (const Choice& c : choices) {
        // Copied out of the table because the listener runs after this function has returned.
        // Capturing c by reference would leave it pointing into a dead local array.
        auto action = c.action;
        MakeButton(root, c.name, c.caption, c.style, kCentre, {0.f, y}, {620.f, 150.f}, 60)
            ->OnClick()
            .AddListener([pause, action] { (pause->*action)(); });
        y -= 185.f;
    }
}

// --- Summary --------------------------------------------------------------------------------

eng::Template AbilityRow() {
    // Returns a template, not a row: nothing is built until the template is run with a parent.
    return {"AbilityStatRow", [](GameObject* parent) {
                GameObject* row = eng::MakeUiObject("AbilityStatRow", parent);
                // Sets a size without a position, because the vertical layout of the summary's
                // content places the rows.
                eng::Rt(row)->SetSizeDelta({820.f, 112.f});
                auto* back = row->AddComponent<eng::UiImage>();
                back->SetSprite(Art::ButtonWhite);
                back->SetSlice(Art::kButtonSlice * 0.6f);
                back->SetColor(Color::FromRGB(0x0A0F26, 0.8f));
                auto* frame = row->AddComponent<UI::FrameAbilityStatController>();
                frame->_imageAbility = Picture(row, "Icon", "", Color::White(), kLeft, {64.f, 0.f}, {88.f, 88.f});
                frame->_textAbilityName =
                    Text(row, "Name", "", 42, true, Color::White(), kLeft, {370.f, 0.f}, {460.f, 70.f}, eng::HAlign::Left);
                frame->_textAbilityName->SetWrap(false);
                frame->_textAbilityName->SetMinFontSize(28);
                frame->_textAbilityDamage =
                    Text(row, "Damage", "", 44, true, kGoldText, kRight, {-130.f, 0.f}, {220.f, 70.f}, eng::HAlign::Right);
                // Rows are born hidden, so whoever creates one has to switch it on after filling
                // it.
                row->SetActive(false);
                return row;
            }};
}

GameObject* RewardLine(GameObject* parent, std::string name, std::string_view icon, float y, eng::Label*& amount) {
    // The amount label goes out through the reference parameter and the line itself is returned,
    // so a caller can keep either. Lines are 110 high and the summary places them 130 apart.
    GameObject* line = Node(std::move(name), parent, kTop, {0.f, y}, {700.f, 110.f});
    Picture(line, "Icon", icon, Color::White(), kLeft, {230.f, 0.f}, {96.f, 96.f});
    amount = Text(line, "Amount", "0", 72, true, Color::White(), kLeft, {470.f, 0.f}, {300.f, 100.f}, eng::HAlign::Left);
    return line;
}

// Rewards and damage statistics occupy the same middle area, each with its own group at alpha 0.
// The panel has to reveal them in turn, since together they would cover each other.
void BuildSummary(GamePlaySceneBuild& build) {
    GameObject* root = nullptr;
    auto* summary = MakeScreen<UI::PanelSummary>(build, "PanelSummary", PanelName::Summary, true, root);

    // The title starts low and rises to the top once shown.
    GameObject* titleHolder = Node("TitleHolder", root, kCentre, {0.f, -300.f}, {10.f, 10.f});
    // The text is empty because the outcome is not known yet. The panel gets the title's own rect,
    // so it moves the title relative to the holder, which marks the starting point.
    eng::Label* title = Text(titleHolder, "Title", "", 120, true, Color::White(), kCentre, {0.f, 0.f}, {1040.f, 200.f});
    title->SetMinFontSize(60);
    title->SetWrap(false);
    title->SetShadow(true, Color(0.f, 0.f, 0.f, 0.75f), {0.f, 7.f});
    FadeGroupOn(title->gameObject(), 0.f);
    summary->_textDestroy = eng::Rt(title);
    // The sparkle emitters are children of the title and travel with it. They loop and start by
    // themselves once the object is active.
    summary->_destroyTextParticleSystems.push_back(Sparkles(title->gameObject(), "EffectLeft", kLeft, {120.f, 0.f}, true));
    summary->_destroyTextParticleSystems.push_back(Sparkles(title->gameObject(), "EffectRight", kRight, {-120.f, 0.f}, true));
    // One entry with two colours per outcome. A new SummaryType needs an entry here too, or the
    // list holds no colours for it.
    summary->_colorList = {
        {SummaryType::Win, Color::FromRGB(0xFFD45C), Color::FromRGB(0xFFC83D)},
        {SummaryType::Lose, Color::FromRGB(0xFF5A5A), Color::FromRGB(0xFF7A3C)},
        {SummaryType::GiveUp, Color::FromRGB(0xB8C6F0), Color::FromRGB(0x8FB4FF)},
    };

    // The run's takings.
    GameObject* rewards = Node("Rewards", root, kCentre, {0.f, 120.f}, {860.f, 640.f});
    // Must sit on the same object as the rect handed over below, so that fading and moving act on
    // the whole block of rewards.
    FadeGroupOn(rewards, 0.f);
    Frame(rewards, "Frame", kCentre, {0.f, 0.f}, {860.f, 640.f});
    Text(rewards, "Heading", "REWARDS", 56, true, kGoldText, kTop, {0.f, -80.f}, {700.f, 80.f});
    RewardLine(rewards, "GoldLine", Art::ItemGold, -210.f, summary->_textGoldAmount);
    RewardLine(rewards, "PearlLine", Art::ItemPearl, -340.f, summary->_textPearlAmount);
    GameObject* eggLine = RewardLine(rewards, "MysteryEggLine", Art::ItemMysteryEgg, -470.f, summary->_textMysteryEggAmount);
    // The egg line is kept separately, so the panel can handle it apart from gold and pearls.
    summary->_rectMysteryEgg = eng::Rt(eggLine);
    summary->_rectRewards = eng::Rt(rewards);

    // Each ability's damage, highest first.
    GameObject* stats = Node("AbilityStats", root, kCentre, {0.f, 100.f}, {900.f, 1000.f});
    FadeGroupOn(stats, 0.f);
    Frame(stats, "Frame", kCentre, {0.f, 0.f}, {900.f, 1000.f});
    Text(stats, "Heading", "DAMAGE DEALT", 56, true, kGoldText, kTop, {0.f, -80.f}, {760.f, 80.f});
    GameObject* content = eng::MakeUiObject("Content", stats);
    // Content hangs from the frame's top, 150 units down to clear the heading. The -40 makes it
    // 900 - 40 = 860 wide, enough for rows of 820.
    eng::Rt(content)->Assign({0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -150.f}, {-40.f, 0.f});
    auto* layout = content->AddComponent<eng::VerticalLayout>();
    layout->spacing = 14.f;
    // The height starts at 0 and follows the rows: three of them need 3 x 112 + 2 x 14 = 364
    // units.
    layout->fitContent = true;
    summary->_rectAbilityStats = eng::Rt(stats);
    summary->_rectAbilitStatsContent = eng::Rt(content);
    // Stored as a template because the number of rows depends on the abilities used in the run.
    summary->_rectFrameAbilityStatController = AbilityRow();

    summary->_button2XGold =
        MakeButton(root, "DoubleGoldButton", "2X GOLD", eng::ButtonStyle::Gold, kBottom, {0.f, 470.f}, {560.f, 160.f}, 64);
    // The summary's buttons start inactive and get no listener here; the panel holds them and has
    // to show and connect them.
    summary->_button2XGold->gameObject()->SetActive(false);
    summary->_buttonContinue =
        MakeButton(root, "ContinueButton", "Continue", eng::ButtonStyle::Primary, kBottom, {0.f, 260.f}, {560.f, 160.f}, 64);
    summary->_buttonContinue->gameObject()->SetActive(false);
    // Sits in exactly the same place as Continue, so the two must not be active at the same time.
    summary->_buttonMainMenu =
        MakeButton(root, "MainMenuButton", "Main Menu", eng::ButtonStyle::Green, kBottom, {0.f, 260.f}, {560.f, 160.f}, 64);
    summary->_buttonMainMenu->gameObject()->SetActive(false);
}

}  // namespace

// Without a Screens object nothing is built or registered, so later lookups of these panels must
// allow for that.
void BuildRunScreens(GamePlaySceneBuild& build) {
    if (!build.Screens) return;
    // Stays null until BuildGamePlay fills it, and BuildMessage then receives it. Swapping those
    // two calls would leave the message without a target.
    eng::Label* timer = nullptr;
    BuildGamePlay(build, timer);
    BuildMainMenu(build);
    BuildMessage(build, timer);
    BuildLevelUp(build);
    BuildPause(build);
    BuildSummary(build);
}

}  // namespace Korvane
