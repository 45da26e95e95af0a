#pragma once

#include <vector>

namespace dashvale {
class PawnSkin;
}

namespace dashvale::content {

class ModelKit;

/// The vehicles, as inactive templates, in shop order. "Skateboard" and "Wheel" are the names the save
/// starts with.
std::vector<PawnSkin*> BuildVehicleTemplates(const ModelKit& kit);

}  // namespace dashvale::content
