#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/aquarium/ITankCountIndicator.h"

#include <string>

namespace engine {
class Text;
}

/// A plain "count/capacity" label over a tank, written into `quantityText` when one is set
/// (a world-anchored UI text); the total turns to the warning colour once the tank is full.
class TankCountLabel : public engine::Behaviour, public ITankCountIndicator {
public:
    engine::Ref<engine::Text> quantityText;
    /// 8-digit RGBA hex of the total while the tank is full.
    std::string warningColor = "FF4040FF";

    void SetAvatar(const std::string& avatar) override { avatar_ = avatar; }
    void UpdateQuantity(int quantity, int total) override;
    void PlayWarningEffect() override { ++warnings_; }

    const std::string& Label() const { return label_; }
    const std::string& Avatar() const { return avatar_; }
    int WarningCount() const { return warnings_; }

private:
    std::string label_;
    std::string avatar_;
    int warnings_ = 0;
};
