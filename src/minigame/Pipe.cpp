/*
 * Models one puzzle piece: its quarter turns, the water it holds, and how full it looks. A turn
 * moves yaw_, the angle the rotation code works from, while status switches at once. Water arrives
 * as flags on the piece's connectors; Update reads them, drops the water when none is fed and runs
 * the countdown after which the piece is ready to pass water on. On the target piece the same
 * Update moves the manager's status towards the win. LateUpdate then lights the segments from the
 * flags Update left. Neighbouring pieces know each other through raw pointers in collidedList.
 */
#include "src/minigame/Pipe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "src/minigame/GamePlayMiniGameGUI.h"
#include "src/minigame/MinigameManager.h"
#include "src/minigame/PipeConnect.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>

namespace {

constexpr float kAngleSlack = 0.01f;

float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

} // namespace

void Pipe::Awake() {
    minigameManager.Reset(gameObject().GetComponentInParent<MinigameManager>());
    PipeConnects.clear();
    // Child order matters: ShowWaterSegments treats the first and the last connector as the two
    // ends of the segments.
    for (auto& child : gameObject().Children())
        if (PipeConnect* c = child->GetComponent<PipeConnect>()) PipeConnects.emplace_back(c);
    yaw_ = transform().LocalEulerAngles().y;
}

void Pipe::Start() {
    isRotate = false;
    timeCheckWin = 0.0f;
    isWaterSource = isEnableWater = type == PipeType::WaterSource;
}

void Pipe::OnDestroy() {
    rotation_.Kill();
    // Neighbours hold raw pointers to this piece, so they must forget it before it goes, or a
    // later search would follow a dead pointer. Skipping itself keeps the list being walked
    // unchanged.
    for (Pipe* other : collidedList)
        if (other != this) other->collidedList.erase(this);
    collidedList.clear();
}

void Pipe::InitPipe(const std::string& pipeId, PipeType pipeType, PipeStatus pipeStatus) {
    id = pipeId;
    type = pipeType;
    status = pipeStatus;
    isReadyPassWater = false;
    isWaterSource = isEnableWater = type == PipeType::WaterSource;
    switch (type) {
    case PipeType::WaterSource:
        // A zero duration turns the piece a quarter at once, without a tween.
        RotatePipe(0.0f);
        isHasWater = true;
        isReadyPassWater = true;
        break;
    case PipeType::Target:
        RotatePipe(0.0f);
        break;
    case PipeType::Straight:
        timePassWater = 0.5f;
        break;
    case PipeType::Curvy:
        timePassWater = 1.03f;
        // The offsets follow ChangeType's cycle, a quarter per step: from a template at yaw 0,
        // TopLeft stays at 0, TopRight gets 90, BottomLeft -180 and BottomRight -90, which Angle
        // reads as 180 and 270.
        switch (status) {
        case PipeStatus::TopRight:
            SetYaw(yaw_ + 90.0f);
            break;
        case PipeStatus::BottomLeft:
            SetYaw(yaw_ - 180.0f);
            break;
        case PipeStatus::BottomRight:
            SetYaw(yaw_ - 90.0f);
            break;
        default:
            break;
        }
        break;
    }
}

void Pipe::SetYaw(float degrees) {
    yaw_ = degrees;
    transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

float Pipe::Angle() const {
    return Wrap360(yaw_);
}

bool Pipe::IsAtRest() const {
    const float a = std::fmod(Angle(), 90.0f);
    // Both ends count, since a turn may stop just short: 89.995 and 90.005 are at rest, 45 is not.
    return a < kAngleSlack || a > 90.0f - kAngleSlack;
}

void Pipe::RotatePipe(float timeRotate) {
    MinigameManager* manager = minigameManager.Get();
    if (manager && manager->GameStatus == MiniGameStatus::Win) return;
    // At rest: a quarter from here; mid-turn: a further quarter after the one under way.
    rotateTarget = IsAtRest() ? std::round(Angle() / 90.0f) * 90.0f + 90.0f : rotateTarget + 90.0f;
    // Puts yaw_ on the same circle as the new target. After a turn ending at 360 the next target
    // is 90, and without this reset to 0 the tween would run backwards from 360 to 90.
    if (IsAtRest()) yaw_ = std::round(Angle() / 90.0f) * 90.0f;
    isRotate = true;
    rotation_.Kill();
    if (timeRotate <= 0.0f) {
        SetYaw(rotateTarget);
    } else {
        engine::Ref<Pipe> self(this);
        rotation_ = engine::Tween::To(
                        [self] {
                            Pipe* p = self.Get();
                            return p ? p->yaw_ : 0.0f;
                        },
                        [self](float v) {
                            if (Pipe* p = self.Get()) p->SetYaw(v);
                        },
                        rotateTarget, timeRotate)
                        .SetTarget(&gameObject())
                        .SetEase(engine::Ease::OutExpo);
    }
    ChangeType();
    engine::Ref<Pipe> self(this);
    // The flag falls 0.3 seconds after the call, whatever timeRotate is; a tapped piece turns for
    // 0.5 seconds, so IsAtRest is the test for a finished turn.
    StartRoutine(engine::DelayThen(0.3, [self] {
        if (Pipe* p = self.Get()) p->isRotate = false;
    }));
}

void Pipe::ChangeType() {
    if (type == PipeType::Straight) {
        if (status == PipeStatus::Horizontal)
            status = PipeStatus::Vertical;
        else if (status == PipeStatus::Vertical)
            status = PipeStatus::Horizontal;
        return;
    }
    switch (status) {
    case PipeStatus::TopLeft:
        status = PipeStatus::TopRight;
        break;
    case PipeStatus::TopRight:
        status = PipeStatus::BottomLeft;
        break;
    case PipeStatus::BottomLeft:
        status = PipeStatus::BottomRight;
        break;
    case PipeStatus::BottomRight:
        status = PipeStatus::TopLeft;
        break;
    default:
        break;
    }
}

bool Pipe::FindSourceWater() {
    // The start counts as visited and is never tested itself; the set also ends the search in
    // loops of pieces.
    std::set<Pipe*> visited{this};
    std::function<bool(Pipe*)> search = [&](Pipe* p) {
        for (Pipe* next : p->collidedList) {
            if (!next || !visited.insert(next).second) continue;
            if (next->isWaterSource || search(next)) return true;
        }
        return false;
    };
    return search(this);
}

bool Pipe::GetIsWaterEnable() const {
    for (auto& c : PipeConnects)
        if (PipeConnect* pc = c.Get(); pc && pc->IsEnableWaterVfx()) return true;
    return false;
}

void Pipe::DisablePipeConnect() {
    for (auto& c : PipeConnects)
        if (PipeConnect* pc = c.Get()) pc->DisableCollider();
}

void Pipe::EnablePipeCollider() {
    for (auto& c : PipeConnects)
        if (PipeConnect* pc = c.Get()) pc->EnableCollider();
}

void Pipe::StartPassCountdown() {
    // Calls during a countdown or after it do not restart it; Update's drying step resets both
    // flags.
    if (counting_ || isReadyPassWater) return;
    counting_ = true;
    passLeft_ = timePassWater;
}

float Pipe::WaterFill() const {
    if (isWaterSource) return 1.0f;
    if (!isHasWater || !GetIsWaterEnable()) return 0.0f;
    if (isReadyPassWater || timePassWater <= 0.0f) return 1.0f;
    if (!counting_) return 0.0f;
    // With timePassWater 0.5 and 0.2 left, the fill is 1 - 0.4 = 0.6. A zero time has returned
    // above, so there is no division by it.
    return glm::clamp(1.0f - passLeft_ / timePassWater, 0.0f, 1.0f);
}

void Pipe::Update() {
    if (!isWaterSource) {
        bool fed = false;
        for (auto& c : PipeConnects)
            if (PipeConnect* pc = c.Get(); pc && pc->isConnectedWaterResource) fed = true;
        if (!fed) isHasWater = false;
    }
    // Drying comes ahead of the countdown, so a piece cut off halfway needs its full time again
    // when water returns.
    if (!isHasWater) {
        for (auto& c : PipeConnects)
            if (PipeConnect* pc = c.Get()) {
                pc->SetActiveWaterVfx(false);
                pc->SetPipeState(PipeConnectState::None);
            }
        isEnableWater = false;
        isReadyPassWater = false;
        counting_ = false;
    }
    if (counting_) {
        passLeft_ -= engine::Time::DeltaTime();
        if (passLeft_ <= 0.0f) {
            counting_ = false;
            isReadyPassWater = true;
        }
    }
    MinigameManager* manager = minigameManager.Get();
    if (type == PipeType::Target && manager && manager->GameStatus != MiniGameStatus::Win) {
        GamePlayMiniGameGUI* screen = GamePlayMiniGameGUI::Find();
        if (isHasWater) {
            manager->GameStatus = MiniGameStatus::IsCheckWin;
            if (screen) screen->SetBackInteractable(false);
            // Water has to stay for half a second. Meanwhile IsCheckWin makes the manager ignore
            // presses, and losing the water returns to Play with the timer at 0.
            timeCheckWin += engine::Time::DeltaTime();
            if (timeCheckWin >= 0.5f) {
                manager->GameStatus = MiniGameStatus::Win;
                GamePlayMiniGameGUI::Hide();
            }
        } else if (manager->GameStatus != MiniGameStatus::InitLevel) {
            if (screen) screen->SetBackInteractable(true);
            timeCheckWin = 0.0f;
            manager->GameStatus = MiniGameStatus::Play;
        }
    }
}

void Pipe::LateUpdate() {
    MinigameManager* manager = minigameManager.Get();
    // New turns are refused under Win, but one under way may finish before its tween is ended.
    if (manager && manager->GameStatus == MiniGameStatus::Win && IsAtRest()) rotation_.Kill();
    ShowWaterSegments();
}

void Pipe::ShowWaterSegments() {
    if (waterSegments.empty()) return;
    // Water comes in at the first connector that takes it in; segments run from the first
    // connector's end, so water through the last one fills them backwards.
    bool reversed = false;
    for (std::size_t i = 0; i < PipeConnects.size(); ++i)
        if (PipeConnect* pc = PipeConnects[i].Get();
            pc && pc->connectState == PipeConnectState::Start && pc->IsEnableWaterVfx()) {
            reversed = i + 1 == PipeConnects.size() && PipeConnects.size() > 1;
            break;
        }
    const std::size_t n = waterSegments.size();
    // The small subtraction absorbs float error: 0.6 of 5 segments may come out a hair above 3 and
    // would light a fourth. A fill of 0 still gives 0.
    const auto shown = static_cast<std::size_t>(std::ceil(WaterFill() * static_cast<float>(n) - 1e-4f));
    for (std::size_t i = 0; i < n; ++i)
        if (engine::GameObject* g = waterSegments[reversed ? n - 1 - i : i].Get()) g->SetActive(i < shown);
}
