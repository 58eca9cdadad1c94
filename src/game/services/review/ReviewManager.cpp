/*
 * Listens for game state changes while enabled; each MainMenu broadcast starts a coroutine that
 * waits, counts the entry in the preferences and may ask the InAppReviewManager on the same object
 * for a review. That component is looked up in OnEnable, before the first broadcast can arrive.
 */
#include "game/services/review/ReviewManager.h"

#include <exception>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameStateData.h"
#include "game/services/ServiceSettings.h"
#include "game/services/review/InAppReviewManager.h"

namespace Korvane::Review {

void ReviewManager::OnEnable() {
    _inAppReviewManager = GetComponent<InAppReviewManager>();
    EventManager::OnGameStateChanged.Add(this, &ReviewManager::OnGameStateChanged);
}

void ReviewManager::OnDisable() { EventManager::OnGameStateChanged.Remove(this, &ReviewManager::OnGameStateChanged); }

void ReviewManager::OnGameStateChanged(GameStateData& data) {
    if (data.GameState == GameState::MainMenu) StartCoroutine(DelayReview());
}

eng::Routine ReviewManager::DelayReview() {
    co_await eng::EndOfFrame{};
    co_await eng::EndOfFrame{};
    CheckAndShowReviewPopUP();
}

void ReviewManager::CheckAndShowReviewPopUP() {
    try {
        // The value read is the count before this entry: 0 on the first, 1 on the second, 2 on the
        // third, which is the first to pass the test. The new count is stored before the component
        // check, so an entry counts even when the request throws.
        const int entries = eng::Prefs::GetInt(kCounterKey, 0);
        eng::Prefs::SetInt(kCounterKey, entries + 1);
        if (entries > 1) {
            if (!_inAppReviewManager)
                throw std::runtime_error("there is no InAppReviewManager beside the ReviewManager");
            _inAppReviewManager->RequestReview();
        }
    } catch (const std::exception& error) {
        eng::Log::Error(error.what());
    }
}

void ReviewManager::OpenStore() { eng::Application::OpenURL(ServiceSettings::Current().StoreListingLink); }

}  // namespace Korvane::Review
