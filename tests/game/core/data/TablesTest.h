#pragma once
// Fixture of the designer-table tests: a headless engine with the game's services (an
// in-memory store, a fixed clock on 2025-03-07, a seeded random generator, a log capture)
// and a game manager for the shared assets, but no game scene. A test makes the assets it
// needs from small data fixtures and enables them; the fixture checks that the bus holds
// no more listeners afterwards than before.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "game/core/data/DataLoader.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "support/GameHarness.h"
#include "support/PopUpProbe.h"

namespace Korvane::Testing {

class TablesTest : public ::testing::Test {
protected:
    TablesTest() : game(GameHarnessOptions{.loadGamePlay = false}) {}

    void SetUp() override {
        manager = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        popUps.Clear();
        _listenersBefore = EventManager::TotalListenerCount();
    }

    void TearDown() override {
        ReleaseAssets();
        EXPECT_EQ(EventManager::TotalListenerCount(), _listenersBefore) << "assets left listeners on the bus";
    }

    // Tests that own assets destroy them here, before the bus is checked.
    virtual void ReleaseAssets() {}

    // A file of the given text, as a loader reads it.
    static DataNode Data(const std::string& text) { return DataLoader::Parse(text, "fixture.json"); }

    static void SetToday(int year, int month, int day) {
        eng::Clock::SetFixed(eng::DateTime::Make(year, month, day, 10, 0, 0), 0);
    }

    void Broadcast(GameState state, SummaryType summaryType = SummaryType::None) { game.Broadcast(state, summaryType); }

    GameHarness game;
    GameManager* manager = nullptr;
    PopUpProbe popUps;

private:
    std::size_t _listenersBefore = 0;
};

}  // namespace Korvane::Testing
