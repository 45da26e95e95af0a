#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace korvel {

class Engine;

/// How a component finds a system the app made for its engine (the render system, input) without globals
/// that outlive the engine: each system registers for its engine while it lives. Several engines may live at
/// once (tests); each sees only its own systems.
template <class System>
class PerEngine {
public:
    static System* Of(const Engine& engine) {
        for (const auto& [owner, system] : Table()) {
            if (owner == &engine) return system;
        }
        return nullptr;
    }

protected:
    /// `self` is the system's own `this`, passed down so no cast runs on a half-built object.
    PerEngine(const Engine& engine, System* self) : self_(self) { Table().emplace_back(&engine, self); }
    /// Belongs to no engine (a stand-in that is never found).
    PerEngine() : self_(nullptr) {}
    ~PerEngine() {
        std::erase_if(Table(), [this](const auto& entry) { return entry.second == self_; });
    }
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

private:
    static std::vector<std::pair<const Engine*, System*>>& Table() {
        static std::vector<std::pair<const Engine*, System*>> table;
        return table;
    }
    System* self_;
};

}  // namespace korvel
