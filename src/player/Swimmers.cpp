/*
 * Keeps one list of swimmers per world, created on first request; dead references are swept out
 * after a ForEach pass that meets one.
 */
#include "src/player/Swimmers.h"

#include <algorithm>

Swimmers& Swimmers::Of(engine::World& world) {
    if (auto* s = world.GetSystem<Swimmers>()) return *s;
    return world.AddSystem<Swimmers>();
}

void Swimmers::Add(engine::GameObject& swimmer) {
    for (const auto& m : members_)
        if (m.Get() == &swimmer) return;
    members_.emplace_back(&swimmer);
}

void Swimmers::DropDead() {
    std::erase_if(members_, [](const engine::Ref<engine::GameObject>& m) { return !m; });
}
