/*
 * Serves the tuning record through one shared, unowned pointer; while it is null, a default record
 * built on first use answers.
 */
#include "config/GameConfigSource.h"

namespace dashvale {
namespace {

const GameConfigSource* installed = nullptr;

}  // namespace

const NorvanGameConfig& GameConfigSource::Current() {
    static const NorvanGameConfig builtIn;
    return installed ? installed->GetGameConfig() : builtIn;
}

void GameConfigSource::Install(const GameConfigSource* source) { installed = source; }

}  // namespace dashvale
