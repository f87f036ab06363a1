#pragma once

#include <functional>

/// The bubble over a broken tank that starts its repair when tapped. The world-anchored
/// action bubble implements it; a plain button stands in until then.
class IRepairBubble {
public:
    virtual ~IRepairBubble() = default;
    /// Shows the bubble (creating it if needed); `click` runs at most once, on the first tap.
    virtual void Show(std::function<void()> click) = 0;
    /// Removes the bubble; nothing when there is none.
    virtual void DestroyBubble() = 0;
    virtual bool IsShown() const = 0;
};
