#pragma once
// A scripted store review prompt: both steps stay pending until the test answers them;
// answers reach the game in the next main-thread phase. Install() makes it the prompt; it
// takes itself out when it goes.
#include <vector>

#include "game/core/async/Task.h"
#include "game/services/review/ReviewService.h"

namespace Korvane::Testing {

class FakeReviewService : public ReviewService {
public:
    ~FakeReviewService() override {
        if (ReviewService::Current() == this) ReviewService::SetCurrent(nullptr);
    }
    void Install() { ReviewService::SetCurrent(this); }

    Task<ReviewFlowRequest> RequestReviewFlow() override {
        _requests.emplace_back();
        return _requests.back().GetTask();
    }
    Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) override {
        Launched.push_back(info.Id);
        _launches.emplace_back();
        return _launches.back().GetTask();
    }

    bool AnswerRequest(ReviewErrorCode code, int grant = 1) {
        if (_requests.empty() || _requests.back().IsSettled()) return false;
        ReviewFlowRequest answer{code, {}};
        if (code == ReviewErrorCode::NoError) answer.Info = ReviewInfo{grant};
        return _requests.back().SetResult(answer);
    }
    bool AnswerLaunch(ReviewErrorCode code) {
        if (_launches.empty() || _launches.back().IsSettled()) return false;
        return _launches.back().SetResult(code);
    }
    int Requests() const { return int(_requests.size()); }
    std::vector<int> Launched;

private:
    std::vector<TaskCompletionSource<ReviewFlowRequest>> _requests;
    std::vector<TaskCompletionSource<ReviewErrorCode>> _launches;
};

}  // namespace Korvane::Testing
