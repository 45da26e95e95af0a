#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace korvel {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

/// Progress of a background scene load. With `allowSceneActivation` false the load stops at 0.9 and the new
/// scene waits until it is allowed to replace the old one.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

/// Named scene builders. Loading a scene tears down every object not marked to survive loads, then runs the
/// builder; it happens at the end of the frame that asked for it, never in the middle of a pass.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const std::string& activeScene() const { return active_; }
    int loadCount() const { return loads_; }  ///< scenes activated so far

    /// Engine only: advances pending loads; called at the end of every frame.
    void ProcessPendingLoads();

private:
    void Activate(const std::string& name);

    Engine& engine_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::deque<std::shared_ptr<AsyncOperation>> pending_;
    std::string active_;
    int loads_ = 0;
};

}  // namespace korvel
