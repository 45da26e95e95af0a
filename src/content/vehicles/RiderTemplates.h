#pragma once

#include <vector>

namespace dashvale {
class CharSkin;
}

namespace dashvale::content {

class ModelKit;

/// The riders, as inactive templates, in shop order; "Stickman" first, the one every player owns.
std::vector<CharSkin*> BuildRiderTemplates(const ModelKit& kit);

}  // namespace dashvale::content
