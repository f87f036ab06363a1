#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

/// Shared meshes by shape: equal shapes share one mesh, so their renderers batch together.
class MeshLibrary {
public:
    using Factory = std::function<Mesh(const MeshShape&)>;

    static MeshLibrary& Instance();

    /// The mesh of `shape`, built on first use; null (logged once) for an unknown shape.
    std::shared_ptr<const Mesh> Get(const MeshShape& shape);
    /// Names a finished mesh (e.g. a model merged from parts) so content can use it.
    std::shared_ptr<const Mesh> Add(const std::string& name, Mesh mesh);
    /// Names a generator taking the shape's parameters (size, colour...).
    void AddFactory(const std::string& name, Factory factory);
    bool Knows(const std::string& shape) const;

private:
    MeshLibrary();
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> cache_;
    std::unordered_map<std::string, Factory> factories_;
};

} // namespace engine
