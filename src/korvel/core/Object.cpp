#include "korvel/core/Object.h"

#include <cassert>

namespace korvel {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: it stands for null
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::Object(const Object&) : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

ObjectId ObjectRegistry::Register(Object* object) {
    Table& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& slot = t.slots[index];
    slot.object = object;
    ++slot.generation;
    if (slot.generation == 0) ++slot.generation;  // zero would read as never-issued
    ++t.live;
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Table& t = table();
    assert(id.index != 0 && id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    ++slot.generation;
    t.freeSlots.push_back(id.index);
    --t.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace korvel
