#pragma once

#include <any>
#include <map>
#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace dashvale {

/// The persistent start-up initializer: one object, kept alive across scene loads, that turns the delivered
/// data into run-time state before the game scene exists. A game derives its own and fills the slots.
class GameInitializer : public korvel::Component {
public:
    /// True once the after-loading step has run; lives for the process, so reloads skip start-up.
    static bool initialized;
    /// The living initializer; null before the first one is created and after it is gone.
    static GameInitializer* Instance() { return instance.Get(); }

    std::map<std::string, std::any> data;  ///< of the generic data-list path, which this game does not use

    /// The first initializer becomes `Instance` and survives loads; a later one (a reload of the loading
    /// scene makes one) destroys itself.
    void Awake() override;

    virtual void ProcessJson(const std::string& dataList);
    virtual void ApplyData() = 0;
    virtual void InitializeGameBeforeLoading() = 0;
    virtual void InitializeGameAfterLoading() = 0;
    virtual void GatherAllLevels() = 0;

protected:
    GameInitializer() = default;
    GameInitializer(const GameInitializer&) = default;

private:
    static korvel::Ref<GameInitializer> instance;
};

}  // namespace dashvale
