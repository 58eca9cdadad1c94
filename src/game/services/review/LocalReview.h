#pragma once
// The store review prompt of this machine. The request step always grants; the launch
// step shows a card asking for a rating, as a store's prompt does, at most once in a
// period (a setting, 30 days by default): within it the launch answers at once and shows
// nothing. The launch answers NoError when the card goes (a star, "Not now" or the back
// key). The rating goes nowhere; the log says which star was tapped.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/review/ReviewService.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace Korvane {

class LocalReview : public eng::Component, public ReviewService {
public:
    static constexpr const char* kCardName = "ReviewCard";
    // The day the card was last shown ("yyyy-MM-dd", local), kept by the prompt itself.
    static constexpr const char* kLastShownKey = "LocalReviewPrompt.LastShown";

    struct Parts {
        eng::GameObject* Root = nullptr;
        std::vector<eng::Button*> Stars;  // one to five
        eng::Button* NotNow = nullptr;
    };
    void SetParts(const Parts& parts);
    void Configure(int periodDays) { _periodDays = periodDays; }

    Task<ReviewFlowRequest> RequestReviewFlow() override;
    Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) override;

    bool IsShowing() const { return _pending.has_value(); }
    // Closes the card; stars 1 to 5, 0 for "Not now".
    void Answer(int stars);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool ShownWithinPeriod() const;

    Parts _parts;
    int _periodDays = 30;
    int _grants = 0;
    std::optional<TaskCompletionSource<ReviewErrorCode>> _pending;
};

}  // namespace Korvane
