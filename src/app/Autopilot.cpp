#include "app/Autopilot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyFighter3.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/gameplay/exp/DroppedItem.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/movement/Movement.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"

namespace Korvane::App {

namespace {
// The band the ship keeps to, in world units.
constexpr float kMinX = -1.9f, kMaxX = 1.9f;
constexpr float kMinY = -4.4f, kMaxY = -2.3f;
constexpr float kHomeY = -3.6f;
constexpr int kColumns = 15, kRows = 5;
// The goal is chosen afresh every few frames; the finger follows it every frame.
constexpr int kThinkEvery = 2;
constexpr int kPickupScanEvery = 12;

}  // namespace

Autopilot::Autopilot() {
    EventManager::OnGameStateChanged.Add(this, &Autopilot::OnGameStateChanged);
    EventManager::OnPlayerLevelUp.Add(this, &Autopilot::OnPlayerLevelUp);
    PickLevelUpCard = [this](eng::RawInput& input) { return TapFirstCard(input); };
}

bool Autopilot::TapFirstCard(eng::RawInput& input) {
    // A tap is a press in one frame and the release in the next.
    if (_tapPending) {
        input.pointers.push_back({eng::RawPointerEvent::Kind::Up, 0, _tapAt});
        _tapPending = false;
        _tapCooldown = 20;
        return true;
    }
    if (_tapCooldown > 0) {
        --_tapCooldown;
        return false;
    }
    const nlohmann::json ui = DumpUi();
    for (const auto& panel : ui["panels"]) {
        if (panel["name"].get<std::string>().find("LevelUP") == std::string::npos) continue;
        for (const auto& button : panel["buttons"]) {
            if (!button["interactable"].get<bool>()) continue;
            const auto& r = button["rect"];
            _tapAt = {r["x"].get<float>() + r["w"].get<float>() * 0.5f, r["y"].get<float>() + r["h"].get<float>() * 0.5f};
            input.pointers.push_back({eng::RawPointerEvent::Kind::Down, 0, _tapAt});
            _tapPending = true;
            return true;
        }
    }
    _tapCooldown = 10;
    return false;
}

Autopilot::~Autopilot() {
    EventManager::OnGameStateChanged.Remove(this, &Autopilot::OnGameStateChanged);
    EventManager::OnPlayerLevelUp.Remove(this, &Autopilot::OnPlayerLevelUp);
}

void Autopilot::OnPlayerLevelUp() {
    ++_levelUps;
    _levelUpFrame = _frame;
}

void Autopilot::ChooseWithoutScreen() {
    // No level-up screen paused the game for the choice: the first ability on offer gains
    // its level as the first card would give it, and the skill point is spent.
    --_levelUps;
    auto* abilities = WeaponSystem::AbilityManager::Instance();
    if (!abilities) return;
    const std::vector<WeaponSystem::AbilitySO*> offer = abilities->GetThreeAbility();
    if (offer.empty()) return;
    offer.front()->UpgradeAbility();
    if (Player* player = Player::Instance())
        if (player->ExperinceSystem && player->ExperinceSystem->CurrentSkillPoint > 0)
            --player->ExperinceSystem->CurrentSkillPoint;
}

void Autopilot::OnGameStateChanged(GameStateData& data) {
    switch (data.GameState) {
        case GameState::MainMenu:
            if (!_runStarted) {
                _phase = Phase::Menu;
                _phaseTime = 0.0;
                _battlePressed = false;
                _closeTime = -1.0;
            }
            break;
        case GameState::StartMessage:
            _runStarted = true;
            _startSeen = false;
            _phase = Phase::Message;
            _phaseTime = 0.0;
            break;
        case GameState::Start:
            _startSeen = true;
            _phase = Phase::Run;
            _phaseTime = 0.0;
            break;
        case GameState::Summary:
            if (_phase == Phase::Run || _phase == Phase::Message) {
                _runEnded = true;
                _outcome = data.SummaryType;
                eng::Log::Info("Autopilot: the run ended: " + std::string(ToString(data.SummaryType)));
                _phase = Phase::Done;
            }
            break;
        default:
            break;
    }
}

void Autopilot::Feed(eng::RawInput& input) {
    ++_frame;
    _phaseTime += eng::Time::UnscaledDeltaTime();
    switch (_phase) {
        case Phase::Waiting:
            break;
        case Phase::Menu:
            if (_tapPending) {
                input.pointers.push_back({eng::RawPointerEvent::Kind::Up, 0, _tapAt});
                _tapPending = false;
                break;
            }
            // A closing screen takes no taps until it has faded out.
            if (_phaseTime >= kMenuWait && !_battlePressed && _phaseTime >= _closeTime + kCloseWait) {
                // A screen over the menu (the weekday calendar of the start-up) is closed first.
                if (std::optional<eng::Vec2> close = FindButton("X")) {
                    _tapAt = *close;
                    input.pointers.push_back({eng::RawPointerEvent::Kind::Down, 0, _tapAt});
                    _tapPending = true;
                    _closeTime = _phaseTime;
                    break;
                }
                // The battle button, as a player presses it.
                if (std::optional<eng::Vec2> battle = FindButton("BATTLE")) {
                    _tapAt = *battle;
                    input.pointers.push_back({eng::RawPointerEvent::Kind::Down, 0, _tapAt});
                    _tapPending = true;
                    _battlePressed = true;
                    _battleTime = _phaseTime;
                    break;
                }
            }
            // A player cannot start a run without the button, nor when its press starts
            // nothing (no energy): the autopilot stops there too.
            if (!_battlePressed && _phaseTime >= kMenuWait + kStartWait)
                Stop("the main menu shows no battle button to press");
            else if (_battlePressed && _phaseTime >= _battleTime + kStartWait)
                Stop(WhyNoRun());
            break;
        case Phase::Message:
            if (!_startSeen && _phaseTime >= kStartMessageWait) {
                GameStateData data;
                data.GameState = GameState::Start;
                EventManager::OnGameStateChangedEvent(data);
            }
            break;
        case Phase::Run:
            if (eng::Time::TimeScale() == 0.f) {
                // Paused: the level-up choice (or another screen) is up. The steering
                // finger lets go, so the tap is the only touch.
                _levelUps = 0;  // the level-up screen takes the choice
                if (_fingerDown) {
                    input.pointers.push_back({eng::RawPointerEvent::Kind::Up, 0, _finger});
                    _fingerDown = false;
                    break;
                }
                if (PickLevelUpCard) PickLevelUpCard(input);
                break;
            }
            if (_levelUps > 0 && _frame - _levelUpFrame >= kLevelUpScreenWait) ChooseWithoutScreen();
            if (Steers) Steer(input);
            break;
        case Phase::Done:
            if (_fingerDown) {
                input.pointers.push_back({eng::RawPointerEvent::Kind::Up, 0, _finger});
                _fingerDown = false;
            }
            break;
    }
}

std::string Autopilot::WhyNoRun() const {
    const GameManager* manager = GameManager::Instance();
    const PlayerData* player = manager ? manager->PlayerData : nullptr;
    if (player && player->Energy < player->EntryEnergyCost)
        return "not enough energy to start a run (" + std::to_string(player->Energy) + ", a run costs " +
               std::to_string(player->EntryEnergyCost) + ")";
    return "the battle button started no run";
}

void Autopilot::Stop(std::string reason) {
    _phase = Phase::Done;
    eng::Log::Info("Autopilot: stopped: " + reason);
    _failure = "korvane: --autopilot: " + std::move(reason);
    eng::Application::Quit();
}

void Autopilot::Steer(eng::RawInput& input) {
    Player* player = Player::Instance();
    eng::Camera* camera = GameCamera();
    if (!player || !camera) return;
    const eng::Vec2 ship = player->transform().Position().xy();
    if (_frame % kThinkEvery == 0 || !_fingerDown) _goal = ChooseGoal(ship);

    eng::Vec3 offset{};
    if (player->MovementSystem) offset = player->MovementSystem->_shipOffset;
    const eng::Vec3 fingerWorld{_goal.x - offset.x, _goal.y - offset.y, 0.f};
    const eng::Vec3 screen = camera->WorldToScreenPoint(fingerWorld);
    const eng::Vec2 topLeft{std::clamp(screen.x, 0.f, camera->pixelWidth),
                            std::clamp(camera->pixelHeight - screen.y, 0.f, camera->pixelHeight)};
    if (!_fingerDown) {
        input.pointers.push_back({eng::RawPointerEvent::Kind::Down, 0, topLeft});
        _fingerDown = true;
    } else {
        input.pointers.push_back({eng::RawPointerEvent::Kind::Move, 0, topLeft});
    }
    _finger = topLeft;
}

eng::Vec2 Autopilot::ChooseGoal(eng::Vec2 ship) {
    if (_frame % kPickupScanEvery == 0) {
        _pickups.clear();
        if (eng::Scene* scene = eng::SceneManager::ActiveScene())
            for (eng::GameObject* root : scene->Roots())
                if (root->ActiveInHierarchy())
                    if (root->GetComponent<EXP::DroppedItem>()) _pickups.push_back(root->transform().Position().xy());
    }

    // What moves, and how it will move over the next second or so.
    struct Mover {
        eng::Vec2 p, v;
        eng::Vec2 reach;  // centre distances (x, y) within which it touches the ship
        bool special;
    };
    struct Blast {
        eng::Vec2 at;
        float half, when;
    };
    static thread_local std::vector<Mover> movers;
    static thread_local std::vector<Blast> blasts;
    static thread_local std::vector<eng::Vec3> targets;  // x, y, weight
    movers.clear();
    blasts.clear();
    targets.clear();
    constexpr float kShipHalfX = 0.35f, kShipHalfY = 0.4f, kMargin = 0.25f, kSight = 6.f;
    for (EnemyPlasma* plasma : EnemyPlasma::Live()) {
        const eng::Transform& t = plasma->transform();
        const eng::Vec2 p = t.Position().xy();
        if (eng::Vec2::Distance(p, ship) > plasma->_speed * 1.2f + 3.f) continue;
        movers.push_back({p, t.Up().xy() * plasma->_speed, {kShipHalfX + 0.12f + kMargin, kShipHalfY + 0.12f + kMargin}, false});
    }
    for (EnemyMissile* missile : EnemyMissile::Live()) {
        const eng::Vec2 m = missile->Target().xy();
        const float when = eng::Vec2::Distance(missile->transform().Position().xy(), m) / std::max(0.1f, missile->_speed);
        blasts.push_back({m, missile->_explosionRadius * 0.5f + kShipHalfY + kMargin, when});
    }
    for (EnemyGroup::Enemy* enemy : EnemyGroup::Enemy::Active()) {
        if (enemy->IsDestroyed) continue;
        const auto name = enemy->EnemyName();
        const bool special = name == EnemyGroup::EnemyName::ShipCruiser02 || name == EnemyGroup::EnemyName::ShipBoss;
        const eng::Vec2 p = enemy->transform().Position().xy();
        if (p.y < 5.2f) targets.push_back({p.x, p.y, special ? 6.f : 1.f});
        if (eng::Vec2::Distance(p, ship) > kSight + 2.f) continue;
        eng::Vec2 half{0.4f, 0.4f};
        if (auto* box = enemy->_boxCollider) {
            const eng::Vec3 scale = enemy->transform().LossyScale();
            half = {0.5f * box->size.x * std::fabs(scale.x), 0.5f * box->size.y * std::fabs(scale.y)};
        }
        eng::Vec2 v{0.f, -enemy->CurrentSpeed()};
        if (special) {
            v = {};
        } else if (auto* fighter = dynamic_cast<EnemyFighter3*>(enemy)) {
            v = fighter->IsPlayerInSight() ? fighter->Direction().xy().Normalized() * enemy->CurrentSpeed()
                                           : (ship - p).Normalized() * enemy->CurrentSpeed();
        }
        movers.push_back({p, v, {half.x + kShipHalfX + kMargin, half.y + kShipHalfY + kMargin}, special});
    }

    // The ship closes most of the way to its goal within a quarter second.
    // Sampled finely enough that a shot cannot slip between two samples.
    constexpr float kTimes[] = {0.f,  0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f,
                                0.45f, 0.5f, 0.6f, 0.7f,  0.8f, 0.9f,  1.f,  1.1f, 1.2f};
    constexpr float kWeights[] = {1.2f, 1.2f, 1.2f, 1.1f, 1.f, 1.f, 0.9f, 0.9f, 0.8f,
                                  0.8f, 0.7f, 0.6f, 0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f};
    constexpr float kArrive = 0.25f;
    // Where each mover can be over the times looked at, widened by its reach: a candidate
    // whose path from the ship stays clear of that box never meets it, and is not tested
    // against it (the slack keeps rounding on the safe side, so the choice is the same).
    struct Sweep {
        float minX, minY, maxX, maxY;
    };
    static thread_local std::vector<Sweep> sweeps;
    static thread_local std::vector<const Mover*> near;
    sweeps.clear();
    constexpr float kSlack = 1e-2f, kLast = kTimes[std::size(kTimes) - 1];
    for (const Mover& m : movers) {
        const eng::Vec2 end = m.p + m.v * kLast;
        sweeps.push_back({std::min(m.p.x, end.x) - m.reach.x - kSlack, std::min(m.p.y, end.y) - m.reach.y - kSlack,
                          std::max(m.p.x, end.x) + m.reach.x + kSlack, std::max(m.p.y, end.y) + m.reach.y + kSlack});
    }
    // Only what can count for some place in the band is looked at: a pickup within reach
    // of the band, an enemy that can be above a place (each test is wider than the one it
    // saves, so the scores stay the same).
    static thread_local std::vector<eng::Vec2> pickups;
    pickups.clear();
    for (const eng::Vec2& p : _pickups)
        if (p.x > kMinX - 2.1f && p.x < kMaxX + 2.1f && p.y > kMinY - 2.1f && p.y < kMaxY + 2.1f) pickups.push_back(p);
    std::erase_if(targets, [](const eng::Vec3& e) { return e.y < kMinY + 1.1f || e.x < kMinX - 0.9f || e.x > kMaxX + 0.9f; });

    constexpr int kPlaces = kRows * kColumns;
    // The places of the band, row by row.
    static const std::array<eng::Vec2, kPlaces> places = [] {
        std::array<eng::Vec2, kPlaces> at{};
        for (int index = 0; index < kPlaces; ++index) {
            const int row = index / kColumns, col = index % kColumns;
            at[size_t(index)] = {kMinX + (kMaxX - kMinX) * float(col) / float(kColumns - 1),
                                 kMinY + (kMaxY - kMinY) * float(row) / float(kRows - 1)};
        }
        return at;
    }();
    auto placeAt = [](int index) { return places[size_t(index)]; };
    // A place's score: how far it is from home, the ship and the last goal, plus what may
    // hit the ship on its way there and while it stays, less what it can shoot at and
    // collect from there.
    auto cost = [&](eng::Vec2 c) {
        return 0.5f * std::fabs(c.y - kHomeY) + 0.3f * eng::Vec2::Distance(c, ship) + 0.6f * eng::Vec2::Distance(c, _goal);
    };
    auto addDanger = [&](eng::Vec2 c, float score) {
        const float pathMinX = std::min(ship.x, c.x), pathMaxX = std::max(ship.x, c.x);
        const float pathMinY = std::min(ship.y, c.y), pathMaxY = std::max(ship.y, c.y);
        near.clear();
        for (size_t i = 0; i < movers.size(); ++i) {
            const Sweep& s = sweeps[i];
            if (s.maxX < pathMinX || s.minX > pathMaxX || s.maxY < pathMinY || s.minY > pathMaxY) continue;
            near.push_back(&movers[i]);
        }
        if (near.empty() && blasts.empty()) return score;
        for (size_t k = 0; k < std::size(kTimes); ++k) {
            const float t = kTimes[k];
            const eng::Vec2 at = ship + (c - ship) * std::min(1.f, t / kArrive);
            for (const Mover* mover : near) {
                const Mover& m = *mover;
                const eng::Vec2 d = m.p + m.v * t - at;
                const float px = m.reach.x - std::fabs(d.x), py = m.reach.y - std::fabs(d.y);
                if (px > 0.f && py > 0.f)
                    score += 25.f * kWeights[k] * std::min(px / m.reach.x, py / m.reach.y) + 10.f * kWeights[k];
            }
            for (const Blast& b : blasts) {
                if (t + 0.35f < b.when) continue;
                const float dx = std::fabs(at.x - b.at.x), dy = std::fabs(at.y - b.at.y);
                if (dx < b.half && dy < b.half) score += 20.f * kWeights[k];
            }
        }
        return score;
    };
    auto takeGain = [&](eng::Vec2 c, float score) {
        // Something to shoot at: straight above, on screen.
        for (const eng::Vec3& e : targets) {
            if (e.y < c.y + 1.2f) continue;
            const float dx = std::fabs(e.x - c.x);
            // The cruiser and the boss are wide: anywhere under their middle hits.
            const float width = e.z > 1.f ? 0.8f : 0.5f;
            if (dx < width) score -= 2.f * e.z * (width - dx) / width;
        }
        for (const eng::Vec2& p : pickups) {
            const float d = eng::Vec2::Distance(c, p);
            if (d < 2.f) score -= 3.f * (2.f - d) / 2.f;
        }
        return score;
    };

    // Danger only adds to a score (and a rounded sum never falls below what it adds to),
    // so the score without it bounds a place's score from below. The places are scored in
    // full in the order of that bound, until the bound alone loses to the best found: the
    // best is the place of least score, the first in row order among equals, as if every
    // place had been scored.
    //
    // The bounds are the scores without danger, takeGain(c, cost(c)) for every place. They
    // are summed here one gain at a time for all places (each place still takes its gains
    // in the same order, so its sum is the same), looking only at the places a gain can
    // reach: the rows below a target and the columns under it; the rows and columns within
    // a pickup's reach on each axis (a place farther off on one axis is farther off in all).
    std::array<float, kPlaces> costs, bounds;
    for (int i = 0; i < kPlaces; ++i) costs[size_t(i)] = bounds[size_t(i)] = cost(placeAt(i));
    std::array<float, kColumns> gain;
    for (const eng::Vec3& e : targets) {
        const float width = e.z > 1.f ? 0.8f : 0.5f;
        for (int col = 0; col < kColumns; ++col) {
            const float dx = std::fabs(e.x - places[size_t(col)].x);
            gain[size_t(col)] = dx < width ? 2.f * e.z * (width - dx) / width : 0.f;
        }
        for (int row = 0; row < kRows; ++row) {
            if (e.y < places[size_t(row * kColumns)].y + 1.2f) continue;
            for (int col = 0; col < kColumns; ++col)
                if (gain[size_t(col)] != 0.f) bounds[size_t(row * kColumns + col)] -= gain[size_t(col)];
        }
    }
    for (const eng::Vec2& p : pickups)
        for (int row = 0; row < kRows; ++row) {
            if (!(std::fabs(places[size_t(row * kColumns)].y - p.y) < 2.f)) continue;
            for (int col = 0; col < kColumns; ++col) {
                if (!(std::fabs(places[size_t(col)].x - p.x) < 2.f)) continue;
                const int i = row * kColumns + col;
                const float d = eng::Vec2::Distance(places[size_t(i)], p);
                if (d < 2.f) bounds[size_t(i)] -= 3.f * (2.f - d) / 2.f;
            }
        }
    struct Place {
        float bound;
        int index;
    };
    std::array<Place, kPlaces> order;
    for (int i = 0; i < kPlaces; ++i) order[size_t(i)] = {bounds[size_t(i)], i};
    // A heap, least bound first: only the few places scored in full are taken from it.
    auto later = [](const Place& a, const Place& b) { return a.bound != b.bound ? a.bound > b.bound : a.index > b.index; };
    std::make_heap(order.begin(), order.end(), later);
    float bestScore = 1e9f;
    int bestIndex = -1;  // ties with the starting score lose, as a strict comparison does
    eng::Vec2 best = ship;
    for (auto end = order.end(); end != order.begin(); --end) {
        std::pop_heap(order.begin(), end, later);
        const Place& place = *(end - 1);
        if (place.bound > bestScore || (place.bound == bestScore && place.index > bestIndex)) break;
        const eng::Vec2 c = placeAt(place.index);
        const float score = takeGain(c, addDanger(c, costs[size_t(place.index)]));
        if (score < bestScore || (score == bestScore && place.index < bestIndex)) {
            bestScore = score;
            bestIndex = place.index;
            best = c;
        }
    }
    return best;
}

}  // namespace Korvane::App
