#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

/// Identity of a live engine object. Index 0 is never handed out, so a zero id means null; the generation
/// changes every time a slot is reused, so an id of a destroyed object never resolves to its successor.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

/// Base of everything a weak reference can point at (game objects and components).
/// Every live object owns one registry slot for as long as it exists.
class Object {
public:
    Object();
    Object(const Object&);  ///< a copy is a new object with an identity of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetObjectId() const { return id_; }

private:
    ObjectId id_;
};

/// Process-wide table from ids to live objects; weak references resolve through it, so it cannot belong to
/// any one engine instance.
class ObjectRegistry {
public:
    /// Inline: weak references resolve through here many times per racer per physics step.
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount() { return live_; }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);

    // Constant-initialised, so objects made while other statics start up find the table ready, and it
    // outlives every object destroyed while statics shut down. Slot 0 is added by the first registration and
    // stays empty: it stands for null.
    static constinit inline std::vector<Slot> slots_{};
    static constinit inline std::vector<std::uint32_t> freeSlots_{};
    static constinit inline std::size_t live_ = 0;
};

}  // namespace korvel
