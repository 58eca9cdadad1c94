#pragma once
// What the game needs of the store's in-app review prompt: a request step that answers
// with an error code and, without error, a review grant; and a launch step that takes the
// grant and answers with an error code. Whether anything is shown is the prompt's own
// decision; the game never learns whether the player left a review.
#include <optional>

#include "game/core/async/Task.h"
#include "game/core/data/EnumTable.h"

namespace Korvane {

// clang-format off
#define KORVANE_REVIEW_ERROR_CODE_MEMBERS(X) \
    X(NoError, 0) X(ErrorRequestingFlow, 1) X(ErrorLaunchingFlow, 2) X(StoreNotFound, 3)
// clang-format on
KORVANE_ENUM(ReviewErrorCode, KORVANE_REVIEW_ERROR_CODE_MEMBERS)
#undef KORVANE_REVIEW_ERROR_CODE_MEMBERS

struct ReviewInfo {
    int Id = 0;
};

struct ReviewFlowRequest {
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> Info;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual Task<ReviewFlowRequest> RequestReviewFlow() = 0;
    virtual Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) = 0;

    // The prompt of this process (the local one unless a test installs its own); not owned.
    static ReviewService* Current() { return _current; }
    static void SetCurrent(ReviewService* service) { _current = service; }

private:
    static inline ReviewService* _current = nullptr;
};

}  // namespace Korvane
