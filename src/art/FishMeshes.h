#pragma once

#include "src/art/ArtCatalog.h"

#include <string>
#include <vector>

namespace game {

/// Looks of the creatures: each swimming kind has a body and a tail mesh ("<Name> Body",
/// "<Name> Tail"; the tail hinges at its origin and reaches along -z), sea-floor kinds one mesh.
class FishMeshes {
public:
    struct Kind {
        std::string id;   ///< creature ID of the data table
        std::string name; ///< mesh name prefix
        float length = 0.8f;
        bool swims = true;
    };
    /// Every creature kind the art knows, swimming kinds first.
    static const std::vector<Kind>& Kinds();
    /// Null for an unknown creature ID.
    static const Kind* FindKind(const std::string& id);
    /// Swimming kinds are drawn this much larger than their base shapes so they read from the
    /// game camera (a clownfish comes out about 1.2 long next to a 1.8 diver).
    static constexpr float kSwimScale = 1.5f;
    /// Where the tail hinges on the body of a swimming kind (body space).
    static float TailJoint(const Kind& kind) { return -kind.length * 0.42f * kSwimScale; }

    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Body(const std::string& id);
    static engine::Mesh Tail(const std::string& id);
    static engine::Mesh FloorCreature(const std::string& id);
};

} // namespace game
