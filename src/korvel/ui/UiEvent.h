#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace korvel {

/// A list of listeners called in the order they were added (a button's click, a field's end of editing).
/// Copies with the component, like the rest of its settings.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) const {
        // A copy, so a listener may add or clear listeners while being called.
        const auto listeners = listeners_;
        for (const auto& listener : listeners) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace korvel
