#pragma once
// The autopilot (--autopilot): test tooling that plays a whole run the way a player
// would, through the finger. From the main menu it presses the battle button; when
// there is none, or its press starts no run (no energy), it stops with one line and the
// game quits (raising Start itself only when no start message screen raised it in
// time). During the run it keeps one finger down and steers: it
// scores places in the ship's band for danger (enemy shots on their way, missile
// markers, enemy bodies) and for gain (an enemy straight above to shoot at, pickups to
// collect), and slides the finger so that the ship goes to the best one. At a level-up
// it picks the first offered card. After the run's Summary it lets go.
//
// It reads the game as it stands and draws on no random numbers, so a seed gives the
// same run every time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "game/core/state/GameStateData.h"

namespace Korvane::App {

class Autopilot {
public:
    // Seconds from MainMenu to the battle press (after the weekday calendar, which opens a
    // second after the first main menu, has come up and been closed), and from StartMessage
    // to Start when no start message screen raised it by then.
    static constexpr float kMenuWait = 1.5f;
    static constexpr float kStartMessageWait = 8.f;
    // Seconds after the battle press (or after kMenuWait without a button) in which a run
    // must have started.
    static constexpr float kStartWait = 2.f;
    // Seconds after closing a screen over the menu before the next tap (its fade-out).
    static constexpr float kCloseWait = 0.4f;
    // Frames a level-up waits for the level-up screen to pause the game; without one the
    // autopilot takes the first ability on offer itself.
    static constexpr int64_t kLevelUpScreenWait = 5;

    Autopilot();
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Adds this frame's finger events (and a run's start) to the frame's input.
    void Feed(eng::RawInput& input);

    // How a level-up card is picked while the game is paused in a run: returns true when
    // it added a tap to the input. By default it taps the first button of the level-up
    // panel ("LevelUP"), as a player taps the first card.
    std::function<bool(eng::RawInput&)> PickLevelUpCard;

    // Off: it starts the run and picks the cards but never steers (a careless player).
    bool Steers = true;

    bool RunStarted() const { return _runStarted; }
    bool RunEnded() const { return _runEnded; }
    SummaryType Outcome() const { return _outcome; }
    // Why the autopilot stopped without a run ("korvane: --autopilot: not enough energy
    // ..."); empty while it plays.
    const std::string& Failure() const { return _failure; }
    // Where the autopilot wants the ship (world units), for checks.
    eng::Vec2 Goal() const { return _goal; }

private:
    void OnGameStateChanged(GameStateData& data);
    bool TapFirstCard(eng::RawInput& input);
    void OnPlayerLevelUp();
    void ChooseWithoutScreen();
    std::string WhyNoRun() const;
    void Stop(std::string reason);
    void Steer(eng::RawInput& input);
    eng::Vec2 ChooseGoal(eng::Vec2 ship);

    enum class Phase { Waiting, Menu, Message, Run, Done };
    Phase _phase = Phase::Waiting;
    double _phaseTime = 0.0;
    bool _runStarted = false;
    bool _runEnded = false;
    bool _startSeen = false;
    SummaryType _outcome = SummaryType::None;
    std::string _failure;
    bool _fingerDown = false;
    eng::Vec2 _finger;  // logical pixels, top-left
    eng::Vec2 _goal;
    int64_t _frame = 0;
    std::vector<eng::Vec2> _pickups;
    bool _battlePressed = false;
    double _battleTime = 0.0;
    double _closeTime = -1.0;  // when a screen over the menu was last closed
    int _levelUps = 0;
    int64_t _levelUpFrame = 0;
    bool _tapPending = false;
    int _tapCooldown = 0;
    eng::Vec2 _tapAt;
};

// A platform that passes everything to another one and lets the autopilot add its
// finger to each frame's input.
class AutopilotPlatform final : public eng::ForwardingPlatform {
public:
    AutopilotPlatform(eng::Platform& inner, Autopilot& pilot) : ForwardingPlatform(inner), _pilot(pilot) {}

    void PollInput(eng::RawInput& out) override {
        _inner.PollInput(out);
        _pilot.Feed(out);
    }

private:
    Autopilot& _pilot;
};

}  // namespace Korvane::App
