/*
 * Makes, fills and removes pop-up boxes. Create copies the template held by GameAssets, and Setup
 * writes the texts, connects the buttons and opens the box through the Panel base. A tap goes
 * through Answer, which runs the action and starts the fade-out; when that ends, Closed destroys
 * the whole object. Awake and OnDestroy keep a static list of the boxes in existence, which All
 * reads.
 */
#include "game/core/ui/PanelPopUP.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/data/ItemDatabase.h"
#include "game/core/ui/GameAssets.h"
#include "game/core/ui/ItemFrameController.h"

namespace Korvane {

// Gives null when there is no holder, when the copy fails, or when the copy has no PanelPopUP; in
// the last case the useless copy is destroyed.
PanelPopUP* PanelPopUP::Make() {
    GameAssets* assets = GameAssets::Instance();
    if (!assets) return nullptr;
    eng::GameObject* copy = eng::Instantiate(assets->MessagePopUpPrefab, nullptr);
    if (!copy) return nullptr;
    PanelPopUP* box = copy->GetComponent<PanelPopUP>();
    if (!box) eng::Destroy(copy);
    return box;
}

// The box destroys itself after closing, so the returned pointer is good only until then; a caller
// that keeps it longer needs an eng::Ref.
PanelPopUP* PanelPopUP::Create(std::string_view title, std::string_view message, Action redButton, Action greenButton,
                               std::optional<std::string> textButtonRed, std::optional<std::string> textButtonGreen,
                               bool animation) {
    PanelPopUP* box = Make();
    if (box)
        box->Setup(title, message, std::move(redButton), std::move(greenButton), std::move(textButtonRed),
                   std::move(textButtonGreen), animation);
    return box;
}

PanelPopUP* PanelPopUP::Create(std::string_view title, std::span<const ItemWithAmount> itemWithAmount) {
    PanelPopUP* box = Make();
    if (box) box->Setup(title, itemWithAmount);
    return box;
}

void PanelPopUP::SetParts(const Parts& parts) {
    _textTitle = parts.TextTitle;
    _textMessage = parts.TextMessage;
    _textButtonRed = parts.TextButtonRed;
    _textButtonGreen = parts.TextButtonGreen;
    _animations = parts.Animations;
    _spawnContent = parts.SpawnContent;
    _emptyItemPrefab = parts.EmptyItemPrefab;
    // A plain pointer, unlike the references around it: the database must still exist when a
    // reward list is set up.
    _itemDatabase = parts.ItemDatabase;
    _buttonRed = parts.ButtonRed;
    _buttonGreen = parts.ButtonGreen;
}

void PanelPopUP::ShowButton(eng::Button* button, bool shown, eng::Vec2 position) {
    if (!button) return;
    button->gameObject()->SetActive(shown);
    if (auto* rect = button->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(position);
}

// The first tap decides: its action runs, then the box closes. A second tap while the box
// fades out would run an action again (a second grant, a second quit), so it does nothing.
void PanelPopUP::Answer(const Action& action) {
    if (_answered) return;
    // Set before the action runs, so a tap that arrives during the action is refused as well.
    _answered = true;
    if (action) action();
    Close();
}

void PanelPopUP::Setup(std::string_view title, std::string_view message, Action redButton, Action greenButton,
                       std::optional<std::string> textButtonRed, std::optional<std::string> textButtonGreen,
                       bool animation) {
    if (auto* l = _textTitle.Get()) l->SetText(std::string(title));
    if (auto* l = _textMessage.Get()) l->SetText(std::string(message));
    if (auto* l = _textButtonRed.Get()) l->SetText(textButtonRed.value_or(""));
    if (auto* l = _textButtonGreen.Get()) l->SetText(textButtonGreen.value_or(""));

    eng::Button* red = _buttonRed.Get();
    eng::Button* green = _buttonGreen.Get();
    ShowButton(red, true, kLeftButton);
    ShowButton(green, true, kRightButton);
    // The listeners hold a reference instead of a bare this, so a click after the box is gone does
    // nothing.
    eng::Ref<PanelPopUP> self(this);
    if (red)
        red->OnClick().AddListener([self, action = std::move(redButton)] {
            if (PanelPopUP* box = self.Get()) box->Answer(action);
        });
    if (green)
        green->OnClick().AddListener([self, action = std::move(greenButton)] {
            if (PanelPopUP* box = self.Get()) box->Answer(action);
        });
    // Both buttons start out shown at the sides, and each missing caption corrects that. With only
    // "OK" for green, red is hidden and green moves to the centre.
    if (!textButtonRed) {
        ShowButton(red, false, kLeftButton);
        ShowButton(green, true, kCentreButton);
    }
    // With only "No" for red, green is hidden and red moves to the centre. With neither caption,
    // the block above has just shown green, so this one hides it again and keeps red hidden too.
    if (!textButtonGreen) {
        ShowButton(green, false, kRightButton);
        ShowButton(red, bool(textButtonRed), kCentreButton);
    }

    Open();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioName::SFX_UI_Appear_3);
    if (auto* a = _animations.Get()) a->SetActive(animation);
    // With no button to tap, the box has to close itself. The second counts from here, so it
    // includes the 0.25 s fade-in.
    if (!textButtonRed && !textButtonGreen) Invoke("Close", kSelfCloseSeconds, [this] { Close(); });
}

void PanelPopUP::Setup(std::string_view title, std::span<const ItemWithAmount> itemWithAmount) {
    _isRewardList = true;
    // The span only borrows the caller's items, so the box keeps its own copy for Items().
    _items.assign(itemWithAmount.begin(), itemWithAmount.end());
    if (auto* l = _textTitle.Get()) l->SetText(std::string(title));
    eng::Button* red = _buttonRed.Get();
    eng::Button* green = _buttonGreen.Get();
    ShowButton(red, false, kLeftButton);
    ShowButton(green, true, kCentreButton);
    if (auto* l = _textButtonGreen.Get()) l->SetText("Claim");
    eng::Ref<PanelPopUP> self(this);
    if (green)
        green->OnClick().AddListener([self] {
            // No action: the tap only closes the box, and the items must be granted by the caller.
            if (PanelPopUP* box = self.Get()) box->Answer(nullptr);
        });

    eng::GameObject* content = _spawnContent.Get();
    for (const ItemWithAmount& entry : itemWithAmount) {
        // An unknown item still gets a cell, but its Setup logs an error and leaves the template's
        // look. An item listed twice gets two cells.
        const ItemData* data = _itemDatabase ? _itemDatabase->GetItemData(entry.ItemName) : nullptr;
        eng::GameObject* cell = eng::Instantiate(_emptyItemPrefab, content);
        // One failed copy drops only its own cell; the rest of the list is still shown.
        if (!cell) continue;
        if (auto* frame = cell->GetComponent<ItemFrameController>()) frame->Setup(data, entry.Amount);
    }

    Open();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioName::SFX_UI_Appear_3);
    if (auto* a = _animations.Get()) a->SetActive(true);
}

// Panel calls this as the last step of its fade-out callback, so nothing there uses the box
// afterwards.
void PanelPopUP::Closed() { eng::Destroy(gameObject()); }

void PanelPopUP::Awake() {
    // Numbers are not reused: after three boxes the next is 4, even if the first three are gone.
    _number = ++_made;
    _live.push_back(this);
}

void PanelPopUP::OnDestroy() {
    // Drops this box and, in the same pass, entries whose box no longer exists.
    std::erase_if(_live, [this](const eng::Ref<PanelPopUP>& r) { return !r || r.Get() == this; });
}

// Boxes are appended as they awake, so the list is already oldest first; a box that is still
// fading out is included.
std::vector<PanelPopUP*> PanelPopUP::All() {
    std::vector<PanelPopUP*> boxes;
    for (const eng::Ref<PanelPopUP>& r : _live)
        if (PanelPopUP* box = r.Get()) boxes.push_back(box);
    return boxes;
}

}  // namespace Korvane
