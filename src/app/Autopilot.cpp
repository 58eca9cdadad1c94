#include "app/Autopilot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/events/EventManager.h"
#include "game/gameplay/enemies/Enemy.h"
#include "game/gameplay/enemies/EnemyMissile.h"
#include "game/gameplay/enemies/EnemyPlasma.h"
#include "game/gameplay/exp/DroppedItem.h"
#include "game/gameplay/movement/Movement.h"
#include "game/gameplay/player/Player.h"

namespace Korvane::App {

namespace {
// The band the ship keeps to, in world units.
constexpr float kMinX = -1.9f, kMaxX = 1.9f;
constexpr float kMinY = -4.3f, kMaxY = -2.0f;
constexpr float kHomeY = -3.3f;
constexpr int kColumns = 20, kRows = 6;
// The goal is chosen afresh every few frames; the finger follows it every frame.
constexpr int kThinkEvery = 3;
constexpr int kPickupScanEvery = 12;

float DistanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    const float t = len2 > 1e-6f ? std::clamp(eng::Vec2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return eng::Vec2::Distance(p, a + ab * t);
}

eng::Camera* GameCamera() {
    if (CameraManager* cameras = CameraManager::Instance())
        if (cameras->Camera) return cameras->Camera;
    return eng::Camera::Main();
}
}  // namespace

Autopilot::Autopilot() {
    EventManager::OnGameStateChanged.Add(this, &Autopilot::OnGameStateChanged);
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

Autopilot::~Autopilot() { EventManager::OnGameStateChanged.Remove(this, &Autopilot::OnGameStateChanged); }

void Autopilot::OnGameStateChanged(GameStateData& data) {
    switch (data.GameState) {
        case GameState::MainMenu:
            if (!_runStarted) {
                _phase = Phase::Menu;
                _phaseTime = 0.0;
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
            if (_phaseTime >= kMenuWait) {
                _phase = Phase::Message;  // the battle press
                GameStateData data;
                data.GameState = GameState::StartMessage;
                EventManager::OnGameStateChangedEvent(data);
            }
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
                if (_fingerDown) {
                    input.pointers.push_back({eng::RawPointerEvent::Kind::Up, 0, _finger});
                    _fingerDown = false;
                    break;
                }
                if (PickLevelUpCard) PickLevelUpCard(input);
                break;
            }
            Steer(input);
            break;
        case Phase::Done:
            if (_fingerDown) {
                input.pointers.push_back({eng::RawPointerEvent::Kind::Up, 0, _finger});
                _fingerDown = false;
            }
            break;
    }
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

    struct Shot {
        eng::Vec2 p, v;
    };
    struct Body {
        eng::Vec2 p;
        float radius;
        float fall;
        bool special;
    };
    static thread_local std::vector<Shot> shots;
    static thread_local std::vector<eng::Vec3> blasts;  // x, y, half side
    static thread_local std::vector<Body> bodies;
    shots.clear();
    blasts.clear();
    bodies.clear();
    for (EnemyPlasma* plasma : EnemyPlasma::Live()) {
        const eng::Transform& t = plasma->transform();
        shots.push_back({t.Position().xy(), t.Up().xy() * plasma->_speed});
    }
    for (EnemyMissile* missile : EnemyMissile::Live()) {
        const eng::Vec2 m = missile->Target().xy();
        blasts.push_back({m.x, m.y, missile->_explosionRadius * 0.5f});
    }
    for (EnemyGroup::Enemy* enemy : EnemyGroup::Enemy::Active()) {
        if (enemy->IsDestroyed) continue;
        const auto name = enemy->EnemyName();
        const bool special =
            name == EnemyGroup::EnemyName::ShipCruiser02 || name == EnemyGroup::EnemyName::ShipBoss;
        const float radius = special ? 1.7f : 0.75f;
        const float fall = special ? 0.3f : std::max(0.6f, enemy->CurrentSpeed() * 0.9f);
        bodies.push_back({enemy->transform().Position().xy(), radius, fall, special});
    }

    float bestScore = 1e9f;
    eng::Vec2 best = ship;
    for (int row = 0; row < kRows; ++row) {
        const float y = kMinY + (kMaxY - kMinY) * float(row) / float(kRows - 1);
        for (int col = 0; col < kColumns; ++col) {
            const float x = kMinX + (kMaxX - kMinX) * float(col) / float(kColumns - 1);
            const eng::Vec2 c{x, y};
            float score = 0.6f * std::fabs(y - kHomeY) + 0.5f * eng::Vec2::Distance(c, ship);
            for (const Shot& s : shots) {
                const float v2 = s.v.SqrLength();
                const float t = v2 > 1e-6f ? std::clamp(eng::Vec2::Dot(c - s.p, s.v) / v2, 0.f, 1.2f) : 0.f;
                const float d = eng::Vec2::Distance(s.p + s.v * t, c);
                if (d < 0.85f) score += 40.f * (0.85f - d) * (1.5f - t);
            }
            for (const eng::Vec3& b : blasts) {
                const float reach = b.z + 0.5f;
                const float dx = std::fabs(c.x - b.x), dy = std::fabs(c.y - b.y);
                if (dx < reach && dy < reach) score += 30.f + 20.f * (reach - std::max(dx, dy));
            }
            for (const Body& b : bodies) {
                const float d = DistanceToSegment(c, b.p, b.p - eng::Vec2{0.f, b.fall * 1.4f});
                if (d < b.radius) score += 50.f * (b.radius - d) / b.radius;
                // Something to shoot at: straight above, on screen.
                if (b.p.y > c.y + 1.f && b.p.y < 5.f) {
                    const float dx = std::fabs(b.p.x - c.x);
                    const float weight = b.special ? 4.f : 1.f;
                    if (dx < 0.6f) score -= 2.f * weight * (0.6f - dx) / 0.6f;
                }
            }
            for (const eng::Vec2& p : _pickups) {
                const float d = eng::Vec2::Distance(c, p);
                if (d < 2.f) score -= 1.5f * (2.f - d) / 2.f;
            }
            if (score < bestScore) {
                bestScore = score;
                best = c;
            }
        }
    }
    return best;
}

}  // namespace Korvane::App
