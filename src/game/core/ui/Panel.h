#pragma once
// The base of every screen. A panel's visible content hangs under one root object whose
// canvas group fades the whole subtree; Open shows the root and fades it in, Close fades
// it out and hides it, both over 0.25 s of real time (they run while the game is paused).
// The component itself stays enabled while its root is hidden, so a hidden screen keeps
// listening to the event bus.
//
// A screen derives from Panel, names itself, gets its root, and overrides the hooks it
// needs:
//
//   class PanelShop : public UI::Panel {
//   protected:
//       void WillOpen() override { RefreshPrices(); }
//   };
//   auto* shop = screenObject->AddComponent<PanelShop>();
//   shop->PanelName = PanelName::Shop;
//   shop->SetRoot(contentObject);                  // gets a canvas group if it has none
//   UIManager::Instance()->PanelList.push_back(shop);
//
// The screens' layouts do all of this with Kit::Screen (game/core/ui/UiKit.h).
//
// States (IsOpen / IsClose): Initial (false/false), Opening (false/false, alpha rising),
// Open (true/false), Closing (false/true, alpha falling), Closed (false/true, hidden).
// Open is refused only while Open; Close only while Closing or Closed. Each new fade of a
// panel stops the one still running, so the last call decides where the panel ends up:
// a Close during the fade-in ends Closed (Opened never runs), an Open during the fade-out
// ends Open (Closed never runs). From the start of a close until the next open the root's
// group is not interactable: no button of a closing screen takes a tap.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/data/PanelName.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

namespace Korvane::UI {

class Panel : public eng::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    Korvane::PanelName PanelName = Korvane::PanelName::Upgrade;
    bool IsOpen = false;
    bool IsClose = false;

    // The root under which the panel's content hangs: a child of the panel's object (the
    // panel's own object stays active, so that it keeps listening and can open again). It
    // gets a canvas group when it has none, and a panel tag with the PanelName for UI dumps.
    // Without a root, Open and Close do nothing.
    void SetRoot(eng::GameObject* root);
    eng::GameObject* Root() const { return _panel.Get(); }
    eng::CanvasGroup* RootGroup() const { return _group.Get(); }

    void Open();
    void Close();

protected:
    Panel() = default;  // a screen derives from Panel

    // Just after the root is shown, before the fade-in starts.
    virtual void WillOpen() {}
    // At the start of a close, before the fade-out.
    virtual void WillClose() {}
    // When the fade-in has completed, just before IsOpen becomes true.
    virtual void Opened() {}
    // When the fade-out has completed, just after the root is hidden.
    virtual void Closed() {}

private:
    eng::Routine OpenPanelCoroutine();
    eng::TweenPtr Fade(float to);
    void SyncPanelTag();

    eng::Ref<eng::GameObject> _panel;
    eng::Ref<eng::CanvasGroup> _group;
    eng::TweenPtr _panelTween;
    eng::RoutineHandle _openCoroutine;
};

}  // namespace Korvane::UI
