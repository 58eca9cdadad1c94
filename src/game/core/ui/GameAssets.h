#pragma once
// The holder of the game's packaged UI templates: the pop-up box and the item cell, and
// the pictures of the items. It is a packaged resource (the template "GameAssets"),
// copied once on first use and kept across scene loads.
//
//   eng::GameObject* box = eng::Instantiate(GameAssets::Instance()->MessagePopUpPrefab);
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/data/ItemName.h"

namespace Korvane {

class GameAssets : public eng::Component {
public:
    static constexpr const char* kResourceName = "GameAssets";
    static constexpr const char* kMessagePopUpName = "MessagePopUp";
    static constexpr const char* kItemCellName = "EmptyItem";

    // Loads the holder on first use (null when the resource cannot be made) and marks it
    // as kept across scene loads on every read.
    static GameAssets* Instance();

    // Registers the game's own templates ("GameAssets", the pop-up box, the item cell)
    // unless a template of that name is registered already (tests may put their own).
    static void RegisterTemplates();

    // The pop-up box; its root carries a PanelPopUP.
    eng::Template MessagePopUpPrefab;
    // One item cell; its root carries an ItemFrameController.
    eng::Template ItemCellPrefab;

    // Catalogue sprites of an item, for rows of the item table that name none.
    static std::string_view ItemSprite(ItemName itemName);
    static std::string_view ItemBorder(ItemName itemName);

private:
    static inline eng::Ref<GameAssets> _instance;
};

}  // namespace Korvane
