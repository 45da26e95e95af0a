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
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();

private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
};

}  // namespace korvel
