#pragma once

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Graphic;
class RectTransform;
class SpriteRenderer;
} // namespace engine

namespace BrivoExtension::Common {

/// Where a row of children starts relative to its parent's origin.
enum class SortMode { First = 0, Middle = 1, Last = 2 };

void SetXLocalPos(engine::Transform& node, float value);
void SetYLocalPos(engine::Transform& node, float value);
void SetZEulerAngle(engine::Transform& node, float value);
void SetYLocalEulerAngle(engine::Transform& node, float value);

/// Child i gets start + i * distance on that local axis; the other coordinates stay.
void SortChildByX(engine::Transform& node, SortMode mode, float distance);
void SortChildByY(engine::Transform& node, SortMode mode, float distance);
void SortChildByZ(engine::Transform& node, SortMode mode, float distance);
void SortChildByAxis(engine::Transform& node, int axis, SortMode mode, float distance);

/// A point exactly `range` from the node, its forward turned by random whole degrees on the flagged axes.
glm::vec3 GetRandomPositionInSphere(const engine::Transform& node, float range, bool useX, bool useY, bool useZ);
/// Each component uniform in [p - r, p + r] of its axis.
glm::vec3 GetRandomInRange(const glm::vec3& pos, float rangeX, float rangeY, float rangeZ);
/// Nearest walkable navigation point within `walkRadius`; the position itself when none.
glm::vec3 GetReachablePosition(const glm::vec3& position, float walkRadius);

void SetAlpha(engine::Graphic* graphic, float alpha);
void SetAlpha(engine::SpriteRenderer* sprite, float alpha);
/// Changes the pivot without moving the rectangle on screen; nothing for a missing rectangle.
void SetPivot(engine::RectTransform* rect, glm::vec2 pivot);

/// A uniformly random element; a value-initialised one (null, 0) for an empty list.
template <class T> T RandomElement(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[engine::Random::Range(0, int(list.size()))];
}

template <class T> T PopRandomElement(std::vector<T>& list) {
    if (list.empty()) return T{};
    const auto i = std::size_t(engine::Random::Range(0, int(list.size())));
    T item = std::move(list[i]);
    list.erase(list.begin() + std::ptrdiff_t(i));
    return item;
}

template <class T> T PopLastElement(std::vector<T>& list) {
    if (list.empty()) return T{};
    T item = std::move(list.back());
    list.pop_back();
    return item;
}

/// Lists of components compare by object identity.
template <class T> bool ContainComponent(const std::vector<T*>& list, const T* item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

template <class T> void AddUniqueComponent(std::vector<T*>& list, T* item) {
    if (item && !ContainComponent(list, item)) list.push_back(item);
}

template <class T> void RemoveComponent(std::vector<T*>& list, const T* item) {
    std::erase(list, item);
}

template <class T> void RemoveComponent(std::vector<T*>& list, std::uint64_t instanceId) {
    std::erase_if(list, [instanceId](const T* e) { return e && e->InstanceId() == instanceId; });
}

} // namespace BrivoExtension::Common
