#include "src/data/IdentifiedObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

DataIdentifier* IdentifiedObject::Identifier() {
    if (!identifier) identifier.Reset(GetComponent<DataIdentifier>());
    return identifier.Get();
}

std::string IdentifiedObject::UniqueID() {
    if (DataIdentifier* id = Identifier()) return id->UniqueID;
    // Keys without an id would be shared by every such object: make it visible.
    engine::Log::Errorf("{} has no DataIdentifier; its saved keys are not unique", gameObject().Path());
    return {};
}
