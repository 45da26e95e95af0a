#pragma once

namespace dashvale {

class ResourceManager;

namespace content {

/// The shop's part of the catalogue: the cell backgrounds of each state, the category icons and the currency
/// icons the price labels and offers show. The sprites are painted once per process.
void FillShopCatalogue(ResourceManager& resources);
/// Paints the shop's cell backgrounds now (any thread), so filling the catalogue finds them painted.
void PrepareShopCatalogue();

}  // namespace content
}  // namespace dashvale
