#pragma once

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Object trees to and from JSON. An object is
///   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
///    "components": [{"type": "BoxCollider", ...fields}], "children": [...]}
/// or an instance of a template: {"template": "templates/Crate", "name", pose, "active",
///    "overrides": {"ChildPath or empty": {"ComponentType": {...fields}}}}.
/// Reference fields name objects by path from the file's roots ("Room/Shelf 1").
class ObjectIO {
public:
    /// Builds detached roots; references resolved against them. False when ctx has errors.
    static bool ReadObjects(const Json& objects, std::vector<std::unique_ptr<GameObject>>& roots, LoadContext& ctx);
    /// Builds one detached root (a template file's "object").
    static std::unique_ptr<GameObject> ReadRoot(const Json& object, LoadContext& ctx);
    static Json WriteObject(const GameObject& object, WriteContext& ctx);
    /// A deep copy by the registered fields; references inside the copy point into the copy.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);

private:
    static std::unique_ptr<GameObject> ReadObject(const Json& j, LoadContext& ctx, const std::string& parentPath);
    static void ResolveRefs(LoadContext& ctx, const std::vector<GameObject*>& roots);
};

/// Clones `original` (a template or a live object) into the world under `parent` (or as a
/// root of the active scene) and runs the clone's creation steps. The clone keeps the
/// original's local pose.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
/// Same, placed at a world pose.
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
/// A template by content path; null (logged) when it cannot be loaded.
GameObject* InstantiateTemplate(const std::string& path, GameObject* parent = nullptr);

/// Installs the scene loader on the current world: scene "Map 0" is the file "scenes/Map 0".
void InstallSceneLoader();

} // namespace engine
