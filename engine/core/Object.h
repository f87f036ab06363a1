#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Base of everything a weak `Ref` can point at: game objects and components.
/// Each live object owns one slot of a process-wide table; the slot's generation
/// changes when the object dies, so stale handles read as null.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Stable for the object's life; never reused while the object lives.
    std::uint64_t InstanceId() const { return (std::uint64_t(generation_) << 32) | slot_; }
    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    /// True when the slot still belongs to the object that had this generation.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation);
    /// The live object behind an instance id, or null.
    static Object* FromInstanceId(std::uint64_t id);

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
