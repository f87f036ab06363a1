#pragma once

namespace engine {
class Component;
class Transform;
} // namespace engine
class ShoppingTank;

/// What the cashier desk asks of the buyers queued at it; the buyers live with the other
/// bots, above this folder.
class ICashierCustomer {
public:
    virtual ~ICashierCustomer() = default;
    /// The tank with the fish it pays for, or null.
    virtual ShoppingTank* GetShoppingTank() = 0;
    /// Where the money piles start when it pays (its own position when unset).
    virtual engine::Transform& CashPosition() = 0;
    /// Paid: off home.
    virtual void GoHome() = 0;
    virtual engine::Component& AsComponent() = 0;
};
