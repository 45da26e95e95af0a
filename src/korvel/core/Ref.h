#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "korvel/core/Object.h"

namespace korvel {

/// Weak reference to a game object or component. Reads as null once the object has been destroyed, so game
/// code never holds a dangling pointer to a scene object.
template <class T>
class Ref {
    static_assert(!std::is_pointer_v<T>);

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? static_cast<const Object*>(object)->GetObjectId() : ObjectId{}) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id)); }
    T* operator->() const {
        T* object = Get();
        assert(object && "dereferencing a null or destroyed reference");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    /// Kept public so that the template copier can re-point references; game code has no reason to touch it.
    ObjectId id;
};

/// Checked downcast of a reference (null when the object is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

/// Every component lists its reference fields to one of these; the template copier uses the list to point
/// references inside a copied tree at the copy.
class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;
    virtual void Visit(ObjectId& id) = 0;

    template <class T>
    void operator()(Ref<T>& ref) {
        Visit(ref.id);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (Ref<T>& ref : refs) Visit(ref.id);
    }
};

}  // namespace korvel
