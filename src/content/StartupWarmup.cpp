#include "content/StartupWarmup.h"

#include <malloc.h>

#include "content/rewards/RewardSprites.h"
#include "content/screens/MenuSprites.h"
#include "content/shop/ShopCatalogue.h"
#include "content/sound/SoundLibrary.h"
#include "content/world/PropSounds.h"
#include "content/world/WorldMeshes.h"
#include "korvel/ui/FontLibrary.h"
#include "korvel/ui/UiSprites.h"

namespace dashvale {
namespace {

/// A failure is left for the game's own request to meet again and report, on the thread that logs.
template <class Make>
std::thread Ahead(Make make) {
    return std::thread([make] {
        try {
            make();
        } catch (...) {
        }
        // The thread's scratch (the painters' float buffers) would otherwise stay with its allocator arena
        // for the whole run.
        ::malloc_trim(0);
    });
}

}  // namespace

StartupWarmup::StartupWarmup() {
    // In the order the game scene asks for them.
    threads_.push_back(Ahead([] {
        sound::SoundLibrary::Shared();
        world::PropSounds::Prepare();
        content::RewardSprites::Shared();
    }));
    threads_.push_back(Ahead([] {
        korvel::UiSprites::Builtin();  // the loading screen's, wanted by its very first frame
        screens::MenuSprites::Shared();
        content::PrepareShopCatalogue();
        world::WorldMeshes::Shared();
    }));
    threads_.push_back(Ahead([] { korvel::FontLibrary::Preload(); }));  // the loading screen's first texts
}

StartupWarmup::~StartupWarmup() {
    for (std::thread& thread : threads_) thread.join();
}

}  // namespace dashvale
