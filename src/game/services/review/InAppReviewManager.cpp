/*
 * Runs the review prompt as a routine that polls two tasks once per frame, first the request and
 * then the launch, which needs the info the request delivered. RequestReview sets _requesting
 * before the routine starts, and the routine clears it on both of its ways out, so a later call
 * can begin a new round.
 */
#include "game/services/review/InAppReviewManager.h"

#include <string>

#include "engine/platform/Log.h"

using Korvane::ReviewErrorCode;

void InAppReviewManager::Start() { _reviewManager = Korvane::ReviewService::Current(); }

void InAppReviewManager::RequestReview() {
    if (_requesting) return;  // the earlier request is still waiting for the prompt
    _requesting = true;
    StartCoroutine(RequestReviewFlow());
}

eng::Routine InAppReviewManager::RequestReviewFlow() {
    // Starts as a failure, so a missing service or a faulted task is reported without a branch of
    // its own.
    ReviewErrorCode requestCode = ReviewErrorCode::ErrorRequestingFlow;
    std::optional<Korvane::ReviewInfo> info;
    if (Korvane::ReviewService* client = _reviewManager ? _reviewManager : Korvane::ReviewService::Current()) {
        Korvane::Task<Korvane::ReviewFlowRequest> request = client->RequestReviewFlow();
        while (!request.IsCompleted()) co_await eng::NextFrame{};
        if (!request.IsFaulted()) {
            requestCode = request.Result().Error;
            info = request.Result().Info;
        }
    }
    if (requestCode != ReviewErrorCode::NoError || !info) {
        // A request that reports NoError but brings no info cannot be launched, so it is logged as
        // a failed request.
        if (requestCode == ReviewErrorCode::NoError) requestCode = ReviewErrorCode::ErrorRequestingFlow;
        eng::Log::Error("In-App Review isteği başarısız: " + std::string(Korvane::ToString(requestCode)));
        _requesting = false;
        co_return;
    }
    _reviewInfo = info;
    ReviewErrorCode launchCode = ReviewErrorCode::ErrorLaunchingFlow;
    if (Korvane::ReviewService* client = _reviewManager ? _reviewManager : Korvane::ReviewService::Current()) {
        Korvane::Task<ReviewErrorCode> launch = client->LaunchReviewFlow(*_reviewInfo);
        while (!launch.IsCompleted()) co_await eng::NextFrame{};
        if (!launch.IsFaulted()) launchCode = launch.Result();
    }
    _requesting = false;
    if (launchCode != ReviewErrorCode::NoError)
        eng::Log::Error("In-App Review başlatılamadı: " + std::string(Korvane::ToString(launchCode)));
    else
        eng::Log::Info("In-App Review başarıyla başlatıldı.");
}
