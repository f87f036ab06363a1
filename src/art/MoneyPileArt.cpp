/*
 * Turns a kind and an amount into a catalog mesh name and shows that mesh on a child object, on
 * waking and again on SetAmount.
 */
#include "src/art/MoneyPileArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "src/art/ArtParts.h"
#include "src/art/MoneyMeshes.h"

namespace game {

void MoneyPileArt::Awake() {
    Draw();
}

void MoneyPileArt::SetAmount(int value) {
    amount = value;
    Draw();
}

void MoneyPileArt::Draw() {
    const std::string name =
        std::string(kind == "coins" ? "Money Coins " : "Money Notes ") + std::to_string(MoneyMeshes::LevelFor(amount));
    // Going from 30 to 50 stays on level 2, so the renderer is left alone. The first call gets
    // through because shape_ starts empty.
    if (name == shape_) return;
    shape_ = name;
    engine::GameObject* pile = gameObject().FindChild("Pile");
    if (!pile) pile = &ArtParts::Add(gameObject(), "Pile", "", {0, 0, 0}, {}, castShadows);
    auto* r = pile->GetComponent<engine::MeshRenderer>();
    if (!r) {
        r = pile->AddComponent<engine::MeshRenderer>();
        r->material.castShadows = castShadows;
    }
    engine::MeshShape s;
    s.shape = name;
    r->SetShape(s);
}

} // namespace game
