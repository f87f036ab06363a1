/*
 * Looks up objects by path, matching the first part against the root names and leaving the rest to
 * FindChild.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss here goes on to the next one.
        if (auto* g = r->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

} // namespace engine
