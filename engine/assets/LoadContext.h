#pragma once

#include "engine/assets/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
struct TypeInfo;

/// A reference field waiting for the whole file to be built.
struct PendingRef {
    std::string path;
    std::string where;
    /// Sets the field from the found object; false when the object lacks the wanted component.
    std::function<bool(GameObject*)> assign;
};

/// State of one content read: where we are (for messages), errors, and deferred references.
struct LoadContext {
    std::string file;
    std::string where; ///< object path and field of the value being read
    std::vector<std::string> errors;
    std::vector<PendingRef> refs;
    /// Records with an "ID" met while reading, for "path#ID" references.
    std::vector<std::pair<std::string, std::pair<std::shared_ptr<void>, const TypeInfo*>>> records;
    /// When set, unknown fields are errors (content); when clear, they are skipped (saved data).
    bool strict = true;

    void Error(const std::string& message);
    bool Ok() const { return errors.empty(); }
    /// "file: where: message" lines joined by newlines.
    std::string ErrorText() const;
};

/// State of one write: references below `root` are written as paths relative to it.
struct WriteContext {
    const GameObject* root = nullptr;
    /// Every root of the file being written (scenes have several).
    std::vector<const GameObject*> roots;
};

} // namespace engine
