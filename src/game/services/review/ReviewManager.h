#pragma once
// Counts the main-menu entries of the installation under "HasReviewed" and, from the
// third entry on, asks for a store review, two ends of frame after the MainMenu broadcast.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

class InAppReviewManager;

namespace Korvane {
struct GameStateData;
}

namespace Korvane::Review {

class ReviewManager : public eng::Component {
public:
    static constexpr const char* kCounterKey = "HasReviewed";

    // Opens the game's store listing (a setting); nothing in the game calls it.
    void OpenStore();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameStateData& data);
    eng::Routine DelayReview();
    void CheckAndShowReviewPopUP();

    eng::Ref<InAppReviewManager> _inAppReviewManager;
};

}  // namespace Korvane::Review
