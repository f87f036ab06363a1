#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "src/minigame/PipeTypes.h"

#include <set>
#include <string>
#include <vector>

class MinigameManager;
class PipeConnect;
class GamePlayMiniGameGUI;

/// One piece of the puzzle: its connectors at the open ends, what it touches, whether water
/// reaches it, and its quarter turns.
class Pipe : public engine::Behaviour {
public:
    static constexpr const char* kTag = "Pipe";

    std::vector<engine::Ref<PipeConnect>> PipeConnects;
    std::set<Pipe*> collidedList;
    engine::Ref<MinigameManager> minigameManager;
    PipeStatus status = PipeStatus::None;
    PipeType type = PipeType::Straight;
    bool isWaterSource = false;
    bool isEnableWater = false;
    bool isHasWater = false;
    float timePassWater = 0.0f;
    bool isReadyPassWater = false;
    std::string id;
    float rotateTarget = 0.0f;
    bool isRotate = false;
    float timeCheckWin = 0.0f;
    /// The water inside the pipe, in pieces from the first connector's end to the last's;
    /// they fill from the end the water comes in by as it passes.
    std::vector<engine::Ref<engine::GameObject>> waterSegments;

    void InitPipe(const std::string& pipeId, PipeType pipeType, PipeStatus pipeStatus);
    /// A quarter turn clockwise over `timeRotate` seconds; quick calls queue further turns.
    void RotatePipe(float timeRotate);
    /// Whether a chain of touching pipes leads from this one to the source.
    bool FindSourceWater();
    void ChangeType();

    bool GetHasWater() const { return isHasWater; }
    PipeType GetPipeType() const { return type; }
    PipeStatus GetPipeStatus() const { return status; }
    const std::string& GetID() const { return id; }
    bool GetIsRotating() const { return isRotate; }
    float GetTimePassWater() const { return timePassWater; }
    bool IsWaterSource() const { return isWaterSource; }
    const std::set<Pipe*>& GetColliedList() const { return collidedList; }
    bool GetIsWaterEnable() const;
    void AddPipeCollied(Pipe* pipe) { collidedList.insert(pipe); }
    void RemovePipeCollied(Pipe* pipe) { collidedList.erase(pipe); }
    void DisablePipeConnect();
    void EnablePipeCollider();

    /// The y angle in [0, 360) as the piece stands now.
    float Angle() const;
    /// Not turning: the angle is a whole quarter.
    bool IsAtRest() const;
    /// Water passes through it `timePassWater` seconds from now, while it keeps water.
    void StartPassCountdown();
    /// 0 … 1: how much of the pipe the water has filled.
    float WaterFill() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetYaw(float degrees);
    void ShowWaterSegments();

    float yaw_ = 0.0f;
    engine::Tween rotation_;
    bool counting_ = false;
    float passLeft_ = 0.0f;
};
