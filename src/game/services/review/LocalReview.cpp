/*
 * Serves both review steps with a panel inside the game. A request is granted at once; a launch
 * shows the panel and keeps its answer open in _pending until a star, the decline button or the
 * back key calls Answer. The launch result is NoError in every case, so the caller cannot tell a
 * rating from a refusal or from a prompt that was not shown.
 */
#include "game/services/review/LocalReview.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/ui/BackKeyTakers.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane {

void LocalReview::SetParts(const Parts& parts) {
    _parts = parts;
    for (size_t i = 0; i < parts.Stars.size(); ++i)
        if (parts.Stars[i]) parts.Stars[i]->OnClick().AddListener([this, i] { Answer(int(i) + 1); });
    if (parts.NotNow) parts.NotNow->OnClick().AddListener([this] { Answer(0); });
    if (parts.Root) parts.Root->SetActive(false);
}

void LocalReview::Awake() {
    if (!ReviewService::Current()) ReviewService::SetCurrent(this);
}

void LocalReview::OnDestroy() {
    if (ReviewService::Current() == this) ReviewService::SetCurrent(nullptr);
    UI::BackKeyTakers::Remove(this);
}

Task<ReviewFlowRequest> LocalReview::RequestReviewFlow() {
    TaskCompletionSource<ReviewFlowRequest> answer;
    answer.SetResult(ReviewFlowRequest{ReviewErrorCode::NoError, ReviewInfo{++_grants}});
    return answer.GetTask();
}

bool LocalReview::ShownWithinPeriod() const {
    const std::string last = eng::Prefs::GetString(kLastShownKey, "");
    const auto shown = eng::DateTime::ParseIso8601(last);
    if (!shown) return false;
    const int64_t days = eng::Clock::Now().DayNumber() - shown->DayNumber();
    // With a period of 30, a prompt shown 29 days ago still blocks and one shown 30 days ago does
    // not. A negative count, as after the clock is set back, does not block.
    return days >= 0 && days < _periodDays;
}

Task<ReviewErrorCode> LocalReview::LaunchReviewFlow(ReviewInfo) {
    TaskCompletionSource<ReviewErrorCode> answer;
    Task<ReviewErrorCode> task = answer.GetTask();
    if (_pending || ShownWithinPeriod() || !_parts.Root) {
        // As a store does: asked too often, it shows nothing and says nothing.
        answer.SetResult(ReviewErrorCode::NoError);
        return task;
    }
    _pending.emplace(std::move(answer));
    // Recorded on showing and not on answering, so a prompt left unanswered also counts towards
    // the period.
    eng::Prefs::SetString(kLastShownKey, OnlineManager::GetDateTimeNowOnlyDate());
    _parts.Root->SetActive(true);
    UI::BackKeyTakers::Push(this, [this] { Answer(0); });
    return task;
}

void LocalReview::Answer(int stars) {
    if (!_pending) return;
    if (stars > 0) eng::Log::Info("Review prompt: " + std::to_string(stars) + " of 5 stars (kept on this machine)");
    UI::BackKeyTakers::Remove(this);
    if (_parts.Root) _parts.Root->SetActive(false);
    auto answer = std::move(*_pending);
    // Emptied before the result is set, so code that the result resumes finds no launch pending.
    _pending.reset();
    answer.SetResult(ReviewErrorCode::NoError);
}

}  // namespace Korvane
