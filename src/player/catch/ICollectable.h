#pragma once

class FisherMan;

/// Something a diver picks up by walking over it (money piles, money products).
class ICollectable {
public:
    virtual ~ICollectable() = default;
    /// The diver took it; it is about to jump into the diver and go back to its pool.
    virtual void OnCollected(FisherMan& by) = 0;
};
