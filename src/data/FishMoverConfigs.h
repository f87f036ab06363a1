#pragma once

/// Speeds of one way of swimming.
struct FishMovingConfig {
    float BaseMoveSpeedPercent = 0.0f;
    float BaseRotationSpeed = 0.0f;
    float TurnBackMoveSpeedPercent = 0.0f;
    float TurnBackRotationSpeed = 0.0f;
};

/// Fish steering tuning.
struct FishMoverConfigs {
    FishMovingConfig FreeMoveConfig;
    FishMovingConfig LimitMoveConfig;
    float EscapeMovePercent = 0.0f;
    float EscapeRotationSpeed = 0.0f;
    float JumpDistance = 15.0f;
    /// Seconds.
    float SlideTime = 2.8f;
    bool CanSlide = false;
};
