#pragma once
// The holder of the game's packaged UI templates: the pop-up box and the item cell. It is
// a packaged resource (the template "GameAssets"), copied once on first use and kept
// across scene loads. The items' pictures are the art's (game/art/PickupArt.h).
//
//   eng::GameObject* box = eng::Instantiate(GameAssets::Instance()->MessagePopUpPrefab);
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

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

private:
    static inline eng::Ref<GameAssets> _instance;
};

}  // namespace Korvane
