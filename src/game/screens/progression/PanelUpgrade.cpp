/*
 * Runs the parts of the upgrade screen outside its slots: the gold counter, the way to the shop
 * and the scroll position. The counter is written from the gold event, subscribed in OnEnable and
 * dropped in OnDisable.
 */
#include "game/screens/progression/PanelUpgrade.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/ui/NumberFormat.h"
#include "game/core/ui/UIManager.h"

namespace Korvane::UI {

void PanelUpgrade::OnEnable() {
    Panel::OnEnable();
    EventManager::OnGoldValueChanged.Add(this, &PanelUpgrade::OnGoldValueChanged);
}

void PanelUpgrade::OnDisable() {
    EventManager::OnGoldValueChanged.Remove(this, &PanelUpgrade::OnGoldValueChanged);
    Panel::OnDisable();
}

void PanelUpgrade::WillOpen() {
    // The content keeps its scrolled offset while the screen is hidden, so it is put back to zero
    // before each opening.
    if (_rectContentUpgrade) _rectContentUpgrade->SetAnchoredPosition({0.f, 0.f});
}

void PanelUpgrade::OnButtonBuyGoldClicled() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(PanelName::Shop);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioName::SFX_Button);
}

void PanelUpgrade::OnGoldValueChanged(std::int32_t goldAmount) {
    if (_textGoldAmount) _textGoldAmount->SetText(NumberFormat::Grouped(goldAmount));
}

}  // namespace Korvane::UI
