/*
 * Sets the engine's time scale and mirrors it in the instance's flag, which Toggle reads to choose
 * its direction.
 */
#include "game/core/state/PauseManager.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Korvane {

void PauseManager::Awake() { ClaimInstance(this); }

void PauseManager::OnDestroy() { ReleaseInstance(this); }

void PauseManager::Pause() {
    eng::Time::SetTimeScale(0.f);
    // Without an instance the time scale still changes but no flag records it, so Toggle would
    // then always pause.
    if (PauseManager* self = Instance()) self->isPaused = true;
    eng::Log::Info("Pause");
}

void PauseManager::Resume() {
    eng::Time::SetTimeScale(1.f);
    if (PauseManager* self = Instance()) self->isPaused = false;
    eng::Log::Info("Resume");
}

void PauseManager::Toggle() {
    PauseManager* self = Instance();
    if (self && self->isPaused)
        Resume();
    else
        Pause();
}

}  // namespace Korvane
