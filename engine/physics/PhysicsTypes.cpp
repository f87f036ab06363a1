/*
 * Binds component and field names to C++ members, so that content can refer to the collider types
 * by name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    // The other types name Collider as their base, which is how they get `center` and `isTrigger`
    // without listing them again.
    RegisterComponent<Collider>("Collider").Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
    RegisterComponent<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    RegisterComponent<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
    RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    // Writing through these member pointers bypasses SetMesh, so the mesh version does not change.
    RegisterComponent<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("vertices", &MeshCollider::vertices)
        .Field("indices", &MeshCollider::indices);
    // The inherited `isTrigger` field has no effect here, because the controller's IsTrigger
    // returns false whatever the field holds.
    RegisterComponent<CharacterController>("CharacterController")
        .Base<Collider>()
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

} // namespace engine
