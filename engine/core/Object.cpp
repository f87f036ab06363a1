/*
 * Gives each object a slot in a shared table and a generation number that tells it from earlier
 * owners of that slot. Constructor and destructor both raise the generation, and handle checks
 * compare against it.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

struct SlotTable {
    std::vector<std::uint32_t> generations;
    std::vector<Object*> objects;
    std::vector<std::uint32_t> freeSlots;
};

// Never destroyed: objects held by other statics (cached templates) may die after it would.
SlotTable& Table() {
    static auto* table = new SlotTable;
    return *table;
}

} // namespace

Object::Object() {
    auto& t = Table();
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(0);
        t.objects.push_back(nullptr);
    }
    // Odd while alive, even once dead: a new slot holds 1 for its first object, 2 after its death
    // and 3 for the next. Slot 0 with generation 0 is therefore never alive.
    generation_ = ++t.generations[slot_];
    t.objects[slot_] = this;
}

Object::~Object() {
    auto& t = Table();
    ++t.generations[slot_];
    t.objects[slot_] = nullptr;
    t.freeSlots.push_back(slot_);
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation) {
    auto& t = Table();
    return slot < t.generations.size() && t.generations[slot] == generation && t.objects[slot] != nullptr;
}

Object* Object::FromInstanceId(std::uint64_t id) {
    auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    auto gen = static_cast<std::uint32_t>(id >> 32);
    return IsAlive(slot, gen) ? Table().objects[slot] : nullptr;
}

} // namespace engine
