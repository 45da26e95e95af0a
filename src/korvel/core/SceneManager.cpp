#include "korvel/core/SceneManager.h"

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"

namespace korvel {

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::LoadScene(std::string_view name) { LoadSceneAsync(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("Scene '", name, "' couldn't be loaded because it has not been added to the build");
        operation->done_ = true;
        return operation;
    }
    operation->scene_ = std::string(name);
    pending_.push_back(operation);
    return operation;
}

void SceneManager::ProcessPendingLoads() {
    if (pending_.empty()) return;
    const std::shared_ptr<AsyncOperation> operation = pending_.front();
    if (operation->progress_ < 0.9f) {
        // Building a scene happens on the main thread at activation; what is left to "load" before that is
        // nothing, so the load is ready one frame after it was asked for.
        operation->progress_ = 0.9f;
    }
    if (!operation->allowSceneActivation) return;
    pending_.pop_front();
    Activate(operation->scene_);
    operation->progress_ = 1.0f;
    operation->done_ = true;
}

void SceneManager::Activate(const std::string& name) {
    engine_.UnloadSceneObjects();
    active_ = name;
    ++loads_;
    try {
        builders_.at(name)(engine_);
    } catch (const std::exception& e) {
        Log::Error("Building scene '", name, "' failed: ", e.what());
    }
}

}  // namespace korvel
