#pragma once

#include <memory>
#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

class Material;

// The city's shared materials: one per surface of the chunk meshes (all chunks use the same list)
// and one per kind of prop, so identical props batch into single instanced draws.
class CityMaterials {
public:
    enum Surface : int {
        kRoad,
        kAsphalt,
        kMarking,
        kPavement,
        kGrass,
        kRoof,
        kQuay,
        kFacade0,  // kFacadeStyles facades follow, one per building style
        kSurfaceCount = kFacade0 + 5,
    };
    static constexpr int kFacadeStyles = 5;

    static CityMaterials Create();
    // Metres covered by one tile of a style's facade texture (4 bays by 8 storeys).
    static Vector2 FacadeTile() { return {14.0f, 28.0f}; }

    std::vector<std::shared_ptr<Material>> surfaces;
    std::shared_ptr<Material> water;
    std::shared_ptr<Material> bark, leaves, darkLeaves, metal, lamp, signal, wood, stone, glass, gold;
};

}  // namespace titan
