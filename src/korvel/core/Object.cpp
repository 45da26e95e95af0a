/*
 * Gives each object a slot in a shared table on construction and takes it back on destruction,
 * reusing the most recently freed slot first.
 */
#include "korvel/core/Object.h"

#include <cassert>

namespace korvel {

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::Object(const Object&) : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

ObjectId ObjectRegistry::Register(Object* object) {
    if (slots_.empty()) slots_.push_back(Slot{});
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    slot.object = object;
    // Bumped here and again on release: slot 1 is issued with generation 1, goes to 2 when freed
    // and to 3 when reused, so the old id {1, 1} no longer resolves.
    ++slot.generation;
    if (slot.generation == 0) ++slot.generation;  // zero would read as never-issued
    ++live_;
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    assert(id.index != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation);
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots_.push_back(id.index);
    --live_;
}

}  // namespace korvel
