/*
 * Passes the layer names to LayerMask and builds the run-over bit mask from the header's tables.
 */
#include "world/WorldCatalogue.h"

#include <string>

#include "engine/core/LayerMask.h"

namespace titan {

void WorldCatalogue::RegisterLayers() {
    for (const Layer& layer : kLayers)
        LayerMask::SetLayerName(layer.number, std::string(layer.name));
}

int WorldCatalogue::RunOverMask() {
    int mask = 0;
    // Layers 0, 10 and 11 give 1 + 1024 + 2048 = 3073.
    for (int layer : kRunOverLayers)
        mask |= WorldLayers::Mask(layer);
    return mask;
}

}  // namespace titan
