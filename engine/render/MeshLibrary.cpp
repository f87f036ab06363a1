/*
 * Turns shape descriptions into shared, immutable meshes. Get tries the cache by bare name, then
 * by full parameter key, and last runs the factory registered for the shape and caches its result.
 * Add puts finished meshes into the same cache under their bare name, so they take precedence over
 * a factory of that name.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/MeshKit.h"

#include <fmt/format.h>

namespace engine {

// Covers parameters the shape ignores as well: two boxes differing only in `rings` become two
// meshes.
std::string MeshShape::Key() const {
    return fmt::format("{}|{},{},{}|{}|{}|{}|{}|{}|{}|{}|{}", shape, size.x, size.y, size.z, radius, radiusTop, height,
                       cornerRadius, segments, rings, cells, color.ToHex());
}

MeshLibrary& MeshLibrary::Instance() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary() {
    auto top = [](const MeshShape& s) { return s.radiusTop < 0.0f ? s.radius : s.radiusTop; };
    factories_["box"] = [](const MeshShape& s) { return MeshKit::Box(s.size, s.color); };
    factories_["roundedBox"] = [](const MeshShape& s) {
        // Converts segments around a full circle into steps: the default 12 gives 3.
        return MeshKit::RoundedBox(s.size, s.cornerRadius, std::max(1, s.segments / 4), s.color);
    };
    factories_["sphere"] = [](const MeshShape& s) { return MeshKit::Sphere(s.radius, s.segments, s.rings, s.color); };
    factories_["capsule"] = [](const MeshShape& s) {
        return MeshKit::Capsule(s.radius, s.height, s.segments, std::max(1, s.rings / 2), s.color);
    };
    factories_["cylinder"] = [top](const MeshShape& s) {
        return MeshKit::Cylinder(s.radius, top(s), s.height, s.segments, s.color);
    };
    factories_["cone"] = [](const MeshShape& s) { return MeshKit::Cone(s.radius, s.height, s.segments, s.color); };
    factories_["plane"] = [](const MeshShape& s) {
        return MeshKit::Plane({s.size.x, s.size.z}, {s.cells, s.cells}, {}, s.color);
    };
}

std::shared_ptr<const Mesh> MeshLibrary::Get(const MeshShape& shape) {
    // Named meshes are looked up by name alone: their parameters are baked in.
    if (auto it = cache_.find(shape.shape); it != cache_.end()) return it->second;
    std::string key = shape.Key();
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto f = factories_.find(shape.shape);
    if (f == factories_.end()) {
        Log::Error(fmt::format("unknown mesh shape '{}'", shape.shape));
        // Caching the null keeps the error from repeating for this key. A factory added later does
        // not clear it, so register factories before the first Get.
        cache_[key] = nullptr;
        return nullptr;
    }
    auto mesh = std::make_shared<const Mesh>(f->second(shape));
    cache_[key] = mesh;
    return mesh;
}

std::shared_ptr<const Mesh> MeshLibrary::Add(const std::string& name, Mesh mesh) {
    // Bounds that are already set are kept as they are.
    if (mesh.bounds.Empty()) mesh.RecalculateBounds();
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    // Replaces an earlier mesh of that name; existing holders keep the old one.
    cache_[name] = shared;
    return shared;
}

void MeshLibrary::AddFactory(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

bool MeshLibrary::Knows(const std::string& shape) const {
    // Failed lookups leave null entries, which must not count as known.
    return factories_.count(shape) || (cache_.count(shape) && cache_.at(shape));
}

} // namespace engine
