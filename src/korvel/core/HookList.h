#pragma once

#include <cstdint>
#include <vector>

#include "korvel/core/Component.h"

namespace korvel {

/// The components that receive one hook, in the order they joined. Removal during a pass leaves a hole that
/// the next pass compacts, so a pass never skips or repeats a component; components that join during a pass
/// wait for the next one.
class HookList {
public:
    explicit HookList(int hook) : hook_(hook) {}

    void Add(Component* component) {
        component->hookSlot_[hook_] = static_cast<std::int32_t>(items_.size());
        items_.push_back(component);
    }

    void Remove(Component* component) {
        std::int32_t& slot = component->hookSlot_[hook_];
        if (slot < 0) return;
        items_[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++holes_;
    }

    template <class F>
    void ForEach(F&& f) {
        Compact();
        ++passes_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = items_[i]) f(component);
        }
        --passes_;
    }

    /// Takes every member out of the list, in order, and hands it to `f`; members added meanwhile follow.
    template <class F>
    void Drain(F&& f) {
        ++passes_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Component* component = items_[i];
            if (!component) continue;
            items_[i] = nullptr;
            component->hookSlot_[hook_] = -1;
            f(component);
        }
        --passes_;
        items_.clear();
        holes_ = 0;
    }

    std::size_t size() const { return items_.size() - holes_; }

private:
    void Compact() {
        if (holes_ == 0 || passes_ > 0) return;
        std::size_t kept = 0;
        for (Component* component : items_) {
            if (!component) continue;
            component->hookSlot_[hook_] = static_cast<std::int32_t>(kept);
            items_[kept++] = component;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<Component*> items_;
    std::size_t holes_ = 0;
    int passes_ = 0;
    int hook_;
};

}  // namespace korvel
