#pragma once
// The panel registry of the game scene. Screens are registered in PanelList when the
// scene is built and opened by their PanelName; panels are never stacked and never
// exclusive (opening one closes nothing). The manager also answers the device back key:
// it closes one open side screen (upgrades, shop, settings, missions, free offers,
// leaderboard), or else asks "Are you sure you want to exit?" with the game paused.
//
//   UIManager::Instance()->OpenPanel(PanelName::Shop);   // opens at the end of this frame
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routines/Routine.h"
#include "game/core/data/PanelName.h"
#include "game/core/ui/Panel.h"

namespace Korvane::UI {

class UIManager : public eng::Component, public eng::Singleton<UIManager> {
public:
    // The registry, in the scene's order. Pop-up boxes are never in it.
    std::vector<eng::Ref<Panel>> PanelList;

    // Opens the first registered panel of that name at the end of the current frame,
    // after every listener of a broadcast under way has run. A newer request replaces
    // one still pending (two requests in one frame open only the second). A name that
    // no registered panel bears opens nothing, and says nothing.
    void OpenPanel(Korvane::PanelName panelName);

    // The first registered panel of type T, or null.
    template <class T>
    T* GetPanel() const {
        for (const eng::Ref<Panel>& p : PanelList)
            if (T* t = dynamic_cast<T*>(p.Get())) return t;
        return nullptr;
    }

    // The exit question is up.
    bool IsQuitQuestionUp() const { return _isQuit; }

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Routine DelayOpen(Korvane::PanelName panelName);
    void HandleQuitOrClose();
    Panel* GetSpecialOpenPanel() const;

    bool _isQuit = false;
    eng::RoutineHandle _coroutine;
};

}  // namespace Korvane::UI
