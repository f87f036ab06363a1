/*
 * Gathers the entries of all the mesh groups into one list and builds meshes from it by name.
 * RegisterMeshes gives the MeshLibrary one factory per entry, and each factory comes back through
 * Build when its mesh is wanted.
 */
#include "src/art/ArtCatalog.h"

#include "engine/render/MeshLibrary.h"
#include "src/art/BuildingMeshes.h"
#include "src/art/CashierMeshes.h"
#include "src/art/DiverMeshes.h"
#include "src/art/FishMeshes.h"
#include "src/art/GuideMeshes.h"
#include "src/art/IslandMeshes.h"
#include "src/art/ModelMeshes.h"
#include "src/art/MoneyMeshes.h"
#include "src/art/PetMeshes.h"
#include "src/art/PipeMeshes.h"
#include "src/art/VehicleMeshes.h"
#include "src/art/VisitorMeshes.h"
#include "src/art/WearMeshes.h"

namespace game {

const std::vector<ArtEntry>& ArtCatalog::Entries() {
    // Filled on the first call and constant afterwards, so the pointers Find returns stay valid.
    static const std::vector<ArtEntry> entries = [] {
        std::vector<ArtEntry> all;
        IslandMeshes::AddTo(all);
        BuildingMeshes::AddTo(all);
        FishMeshes::AddTo(all);
        DiverMeshes::AddTo(all);
        MoneyMeshes::AddTo(all);
        VisitorMeshes::AddTo(all);
        PipeMeshes::AddTo(all);
        CashierMeshes::AddTo(all);
        VehicleMeshes::AddTo(all);
        PetMeshes::AddTo(all);
        ModelMeshes::AddTo(all);
        WearMeshes::AddTo(all);
        GuideMeshes::AddTo(all);
        return all;
    }();
    return entries;
}

const ArtEntry* ArtCatalog::Find(const std::string& name) {
    // On a duplicate name the earlier entry wins, so the order of the AddTo calls matters.
    for (const auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

engine::Mesh ArtCatalog::Build(const std::string& name) {
    const ArtEntry* e = Find(name);
    return e ? Build(name, e->seed) : engine::Mesh{};
}

engine::Mesh ArtCatalog::Build(const std::string& name, std::uint32_t seed) {
    const ArtEntry* e = Find(name);
    if (!e) return {};
    engine::Mesh m = e->build(seed);
    // Bounds are refreshed here, so a builder need not leave them up to date.
    m.RecalculateBounds();
    return m;
}

void ArtCatalog::RegisterMeshes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& library = engine::MeshLibrary::Instance();
    for (const auto& e : Entries()) {
        std::string name = e.name;
        // The shape argument is ignored: the name and its entry's own seed decide the mesh.
        library.AddFactory(name, [name](const engine::MeshShape&) { return Build(name); });
    }
}

} // namespace game
