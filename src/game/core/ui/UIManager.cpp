#include "game/core/ui/UIManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/state/PauseManager.h"
#include "game/core/ui/BackKeyTakers.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane::UI {

void UIManager::Awake() { ClaimInstance(this); }

void UIManager::OpenPanel(Korvane::PanelName panelName) {
    if (_coroutine) {
        StopCoroutine(_coroutine);
        _coroutine = {};
    }
    _coroutine = StartCoroutine(DelayOpen(panelName));
}

eng::Routine UIManager::DelayOpen(Korvane::PanelName panelName) {
    co_await eng::EndOfFrame{};
    Panel* found = nullptr;
    for (const eng::Ref<Panel>& p : PanelList)
        if (Panel* panel = p.Get(); panel && panel->PanelName == panelName) {
            found = panel;
            break;
        }
    // Nothing of that name: the request stays pending, opening nothing, until a newer
    // request replaces it.
    if (!found) co_await eng::WaitUntil{[] { return false; }};
    found->Open();
    _coroutine = {};
}

void UIManager::Update() { HandleQuitOrClose(); }

Panel* UIManager::GetSpecialOpenPanel() const {
    for (const eng::Ref<Panel>& p : PanelList) {
        Panel* panel = p.Get();
        if (!panel || !panel->IsOpen) continue;
        switch (panel->PanelName) {
            case Korvane::PanelName::Upgrade:
            case Korvane::PanelName::Shop:
            case Korvane::PanelName::Setting:
            case Korvane::PanelName::Mission:
            case Korvane::PanelName::Ads:
            case Korvane::PanelName::Leaderboard: return panel;
            default: break;
        }
    }
    return nullptr;
}

void UIManager::HandleQuitOrClose() {
    if (!eng::Input::GetKeyDown(eng::Key::Escape) || _isQuit) return;
    if (BackKeyTakers::Take()) return;  // a card above the screens has it
    if (Panel* special = GetSpecialOpenPanel()) {
        special->Close();
        return;
    }
    _isQuit = true;
    // "No" gives back the time scale that held before: under the pause menu or the
    // level-up choice the game stays stopped.
    const bool wasPaused = eng::Time::TimeScale() == 0.f;
    PauseManager::Pause();
    eng::Ref<UIManager> self(this);
    PanelPopUP::Create(
        "Exit", "Are you sure you want to exit?",
        [self, wasPaused] {
            if (UIManager* m = self.Get()) m->_isQuit = false;
            if (wasPaused)
                PauseManager::Pause();
            else
                PauseManager::Resume();
        },
        [] {
            FirebaseManager::LogEvent(FirebaseEvent::game_quit);
            eng::Prefs::Commit();  // the store is written before the game goes
            eng::Application::Quit();
        },
        "No", "Yes", false);
}

}  // namespace Korvane::UI
