#pragma once

class StaticMariner;

/// What a sea-floor creature asks of the object that completed its collection progress: dive
/// down and take it. Implemented by a component on that object.
class IMarinerDiver {
public:
    virtual ~IMarinerDiver() = default;
    virtual void Dive(StaticMariner* seaObject) = 0;
};
