#pragma once

namespace BrivoExtension::Common {

/// Answers whether an action may run now (game time strictly past `nextTime`).
class Caller {
public:
    virtual ~Caller() = default;

    /// True (and the next time moves on) when the game time is past `nextTime`.
    bool Call();
    bool CanCall() const;
    void SetNextTime(float t) { nextTime = t; }
    float GetTimeLeft() const;
    virtual void ResetNextTime() {}

    float nextTime = 0.0f;
};

/// A caller that allows one call every `timeDelay` seconds.
class DelayCaller : public Caller {
public:
    void ResetNextTime() override;
    void SetDelayTime(float t) { timeDelay = t; }
    void SetTimeDelay(float t) { timeDelay = t; }

    float timeDelay = 0.0f;
};

/// A caller whose wait after each call is drawn from [timeDelayMin, timeDelayMax].
class RandomDelayCaller : public Caller {
public:
    void ResetNextTime() override;
    float TimeDelayMin() const { return timeDelayMin; }
    float TimeDelayMax() const { return timeDelayMax; }

    float timeDelayMin = 0.0f;
    float timeDelayMax = 0.0f;
};

} // namespace BrivoExtension::Common
