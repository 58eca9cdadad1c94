#pragma once
// Base fixture for tests that use the event bus: a test must find the bus empty and leave
// it empty, unsubscribing everything it subscribed.
#include <gtest/gtest.h>

#include <string>

#include "game/core/events/EventManager.h"

namespace Korvane::Test {

class BusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(EventManager::TotalListenerCount(), 0u) << SubscribedEvents(); }
    void TearDown() override { EXPECT_EQ(EventManager::TotalListenerCount(), 0u) << SubscribedEvents(); }

    // "OnGameStateChanged: 2, OnItemCollected: 1" for the events that still hold listeners.
    static std::string SubscribedEvents() {
        std::string text = "still subscribed:";
        for (const auto& tally : EventManager::ListenerCounts())
            if (tally.Count > 0) text += " " + std::string(tally.Name) + ": " + std::to_string(tally.Count);
        return text;
    }
};

}  // namespace Korvane::Test
