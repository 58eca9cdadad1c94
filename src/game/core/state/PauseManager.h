#pragma once
// The only pause of the game: the global time scale, 0 while paused and 1 otherwise.
// Pauses are not counted: one Resume ends any number of Pause calls.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace Korvane {

class PauseManager : public eng::Component, public eng::Singleton<PauseManager> {
public:
    // Time scale 0, then "Pause" in the log.
    static void Pause();
    // Time scale 1, then "Resume" in the log.
    static void Resume();
    // Resume when paused, else Pause.
    static void Toggle();

    bool IsPaused() const { return isPaused; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool isPaused = false;
};

}  // namespace Korvane
