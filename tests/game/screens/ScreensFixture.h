#pragma once
// The game scene, headless, at its main menu, with what the run screens' tests reach for:
// the screens themselves, the profile, the pop-ups and a run started as the battle
// button starts it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameData.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/gameplay/weapons/AbilitySODatabase.h"
#include "game/screens/progression/PanelDailyReward.h"
#include "support/GameHarness.h"
#include "support/PopUpProbe.h"

namespace Korvane::Testing {

inline GameHarnessOptions AtDate(int year, int month, int day) {
    GameHarnessOptions options;
    options.clock = eng::DateTime::Make(year, month, day, 10, 0, 0);
    return options;
}

class ScreensTest : public ::testing::Test {
protected:
    explicit ScreensTest(GameHarnessOptions options = {}) : game(options) {}

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilMainMenu());
        game.StepFrames(2);
        // The weekday calendar opens a second after the first main menu; a player closes it.
        if (auto* calendar = Find<UI::PanelDailyReward>()) {
            ASSERT_TRUE(game.StepUntil([&] { return calendar->IsOpen; }, 90));
            calendar->Close();
            game.StepFrames(16);
        }
        popUps.Clear();
    }

    // The first component of that type in the scene, hidden screens included.
    template <class T>
    T* Find() const {
        return game.Find<T>(true);
    }

    PlayerData& Profile() const { return *GameData::Current()->PlayerData; }
    EXP::EXPSystem& Experience() const { return *Player::Instance()->ExperinceSystem; }
    std::vector<WeaponSystem::AbilitySO*>& Abilities() const {
        return WeaponSystem::AbilityManager::Instance()->AbilitySODatabase->AbilitiesSO;
    }

    // Whole frames of real time (panel fades run in it).
    void StepRealSeconds(double seconds) { game.StepFrames(int64_t(std::ceil(seconds * 60.0 - 1e-9))); }

    // The battle button's broadcast, then the start message up to the run's Start.
    void BeginRun() {
        const size_t starts = game.StatesOf(GameState::Start).size();
        game.Broadcast(GameState::StartMessage);
        ASSERT_TRUE(game.StepUntil([&] { return game.StatesOf(GameState::Start).size() > starts; }, 400));
        game.StepFrames(1);
    }

    static bool Shown(const eng::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static std::string TextOf(const eng::Label* label) { return label ? label->Text() : "<none>"; }

    GameHarness game;
    PopUpProbe popUps;
};

}  // namespace Korvane::Testing
