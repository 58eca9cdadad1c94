#pragma once
// Talks to the store's review prompt in its two steps, request and launch, and logs the
// outcome. A request still under way is not started a second time.
#include <optional>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "game/services/review/ReviewService.h"

class InAppReviewManager : public eng::Component {
public:
    void RequestReview();
    // A request is under way.
    bool IsRequesting() const { return _requesting; }

protected:
    void Start() override;
    void OnDisable() override { _requesting = false; }  // the routine ends with the object

private:
    eng::Routine RequestReviewFlow();

    Korvane::ReviewService* _reviewManager = nullptr;
    std::optional<Korvane::ReviewInfo> _reviewInfo;
    bool _requesting = false;
};
