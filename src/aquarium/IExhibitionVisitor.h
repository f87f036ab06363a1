#pragma once

#include "engine/event/Event.h"

#include <glm/glm.hpp>

namespace engine {
class Component;
}
class ExhibitionTankManager;

/// What an exhibition asks of the visitors it spawns; the visitors themselves live with the
/// other bots, above this folder.
class IExhibitionVisitor {
public:
    virtual ~IExhibitionVisitor() = default;
    /// Just taken from the pool: a fresh visit of `exhibition`, starting in its queue.
    virtual void Resetstate(ExhibitionTankManager& exhibition) = 0;
    /// Let in at the head of the queue.
    virtual void StartVisit() = 0;
    /// Its own delay has run out and it stands at its target (consumes the delay).
    virtual bool CanInteraction() = 0;
    virtual void SetDestination(const glm::vec3& position) = 0;
    /// Raised when it starts for home, or is sent home.
    virtual engine::Event<IExhibitionVisitor&>& GoHomeEvent() = 0;
    virtual engine::Component& AsComponent() = 0;
};
