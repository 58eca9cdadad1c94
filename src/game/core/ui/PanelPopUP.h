#pragma once
// The game's message box, made fresh from its template for every message and destroyed
// once it has closed. Two forms:
//
//   // a title, a message and up to two buttons, red and green, each with an optional
//   // action that runs before the box closes; a caption left out hides its button
//   PanelPopUP::Create("Exit", "Are you sure you want to exit?", onNo, onYes, "No", "Yes", false);
//   PanelPopUP::Create("Saved", "Your name was changed.", nullptr, nullptr, "", "OK", false);
//   PanelPopUP::Create("Saved", "Done!", nullptr, nullptr, std::nullopt, std::nullopt, false);  // closes after 1 s
//
//   // a title, one cell per granted item and a single "Claim" button
//   PanelPopUP::Create("Rewards", std::vector<ItemWithAmount>{{ItemName::Gold, 1500}});
//
// The box only shows: callers grant, charge and save themselves. It is not registered
// with UIManager, so neither OpenPanel nor the back key reaches it. A box answers one
// tap: once a button has acted, further taps while it fades out do nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Math.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/ui/Panel.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace Korvane {

class ItemDatabase;

class PanelPopUP : public UI::Panel {
public:
    using Action = std::function<void()>;

    static constexpr eng::Vec2 kLeftButton{-300.f, 155.f};
    static constexpr eng::Vec2 kRightButton{300.f, 155.f};
    static constexpr eng::Vec2 kCentreButton{0.f, 155.f};
    static constexpr float kSelfCloseSeconds = 1.f;

    // Makes and opens a message box; null when the template cannot be copied.
    static PanelPopUP* Create(std::string_view title, std::string_view message, Action redButton, Action greenButton,
                              std::optional<std::string> textButtonRed, std::optional<std::string> textButtonGreen,
                              bool animation);
    // Makes and opens a reward list; null when the template cannot be copied.
    static PanelPopUP* Create(std::string_view title, std::span<const ItemWithAmount> itemWithAmount);

    // Fill a box that has been made (Create does this).
    void Setup(std::string_view title, std::string_view message, Action redButton, Action greenButton,
               std::optional<std::string> textButtonRed, std::optional<std::string> textButtonGreen, bool animation);
    void Setup(std::string_view title, std::span<const ItemWithAmount> itemWithAmount);

    // The template's parts.
    struct Parts {
        eng::Label* TextTitle = nullptr;
        eng::Label* TextMessage = nullptr;
        eng::Label* TextButtonRed = nullptr;
        eng::Label* TextButtonGreen = nullptr;
        eng::GameObject* Animations = nullptr;
        eng::GameObject* SpawnContent = nullptr;
        eng::Template EmptyItemPrefab;
        const Korvane::ItemDatabase* ItemDatabase = nullptr;
        eng::Button* ButtonRed = nullptr;
        eng::Button* ButtonGreen = nullptr;
    };
    void SetParts(const Parts& parts);

    // The boxes that are up now (made and not yet destroyed), oldest first.
    static std::vector<PanelPopUP*> All();
    // How many boxes were made so far; each box knows its own number (1 for the first).
    static uint64_t MadeCount() { return _made; }
    uint64_t Number() const { return _number; }

    // What the box was made to show.
    bool IsRewardList() const { return _isRewardList; }
    const std::vector<ItemWithAmount>& Items() const { return _items; }

    eng::Label* TitleLabel() const { return _textTitle.Get(); }
    eng::Label* MessageLabel() const { return _textMessage.Get(); }
    eng::Label* RedCaption() const { return _textButtonRed.Get(); }
    eng::Label* GreenCaption() const { return _textButtonGreen.Get(); }
    eng::Button* RedButton() const { return _buttonRed.Get(); }
    eng::Button* GreenButton() const { return _buttonGreen.Get(); }
    eng::GameObject* Animations() const { return _animations.Get(); }
    eng::GameObject* SpawnContent() const { return _spawnContent.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Closed() override;

private:
    static PanelPopUP* Make();
    void ShowButton(eng::Button* button, bool shown, eng::Vec2 position);
    void Answer(const Action& action);

    eng::Ref<eng::Label> _textTitle;
    eng::Ref<eng::Label> _textMessage;
    eng::Ref<eng::Label> _textButtonRed;
    eng::Ref<eng::Label> _textButtonGreen;
    eng::Ref<eng::GameObject> _animations;
    eng::Ref<eng::GameObject> _spawnContent;
    eng::Template _emptyItemPrefab;
    const ItemDatabase* _itemDatabase = nullptr;
    eng::Ref<eng::Button> _buttonRed;
    eng::Ref<eng::Button> _buttonGreen;
    bool _answered = false;
    bool _isRewardList = false;
    std::vector<ItemWithAmount> _items;
    uint64_t _number = 0;

    static inline uint64_t _made = 0;
    static inline std::vector<eng::Ref<PanelPopUP>> _live;
};

}  // namespace Korvane
