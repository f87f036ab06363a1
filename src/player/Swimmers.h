#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

/// What moves on the sea's surface (divers, workers, pets, boats), for the scenery on the water
/// that has to make way for them. One per world; members join when they wake and drop out when
/// destroyed.
class Swimmers : public engine::WorldSystem {
public:
    static Swimmers& Of(engine::World& world);

    /// Joins once, however many of its components ask.
    void Add(engine::GameObject& swimmer);
    /// Calls `f(GameObject&)` for every member that is live and active in the scene.
    template <class F> void ForEach(F&& f) {
        bool dead = false;
        for (const auto& m : members_) {
            engine::GameObject* g = m.Get();
            if (!g) {
                dead = true;
                continue;
            }
            if (g->ActiveInHierarchy()) f(*g);
        }
        if (dead) DropDead();
    }

private:
    void DropDead();

    std::vector<engine::Ref<engine::GameObject>> members_;
};
