/*
 * Builds the city's full set of materials in one call, most of them from generated textures and
 * the rest from plain colours. Chunk surfaces go into a list indexed by the Surface enum, while
 * water, props and landmarks get members of their own. Building styles reach their facade by
 * adding the style number to the first facade index, so the enum, the style table and the
 * planner's style numbers must stay in step.
 */
#include "content/city/CityMaterials.h"

#include "engine/render/Material.h"
#include "engine/render/ProceduralTextures.h"

namespace titan {
namespace {

std::shared_ptr<Material> Named(const char* name, const Color& color,
                                std::shared_ptr<Texture2D> texture = nullptr) {
    auto m = Material::Create(color, std::move(texture));
    m->name = name;
    return m;
}

Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

}  // namespace

CityMaterials CityMaterials::Create() {
    CityMaterials m;
    // Sized first so that entries can be assigned by enum value in any order: 7 ground and roof
    // surfaces plus 5 facades make 12. A new Surface value needs its own assignment here, or its
    // slot stays null.
    m.surfaces.resize(kSurfaceCount);
    m.surfaces[kRoad] =
        Named("City Road", Color(1.0f),
              ProceduralTextures::Road(256, Rgb(0.19f, 0.19f, 0.21f), Rgb(0.92f, 0.9f, 0.82f)));
    m.surfaces[kAsphalt] =
        Named("City Asphalt", Color(1.0f),
              ProceduralTextures::Noise(128, Rgb(0.17f, 0.17f, 0.19f), Rgb(0.23f, 0.23f, 0.25f), 16));
    m.surfaces[kMarking] = Named("City Marking", Rgb(0.9f, 0.9f, 0.86f));
    m.surfaces[kPavement] =
        Named("City Pavement", Color(1.0f),
              ProceduralTextures::Checker(64, Rgb(0.62f, 0.61f, 0.58f), Rgb(0.56f, 0.55f, 0.53f), 4));
    m.surfaces[kGrass] =
        Named("City Grass", Color(1.0f),
              ProceduralTextures::Noise(128, Rgb(0.22f, 0.42f, 0.16f), Rgb(0.33f, 0.52f, 0.2f), 8, 3));
    m.surfaces[kRoof] =
        Named("City Roof", Color(1.0f),
              ProceduralTextures::Noise(64, Rgb(0.3f, 0.3f, 0.31f), Rgb(0.4f, 0.39f, 0.38f), 8, 5));
    m.surfaces[kQuay] =
        Named("City Quay", Color(1.0f),
              ProceduralTextures::Checker(64, Rgb(0.45f, 0.42f, 0.38f), Rgb(0.4f, 0.37f, 0.34f), 2));
    // A row's position is the style number in BuildingPlan::style, so reordering rows changes the
    // look of planned buildings. Style 4, for example, is the dark facade at surface 7 + 4 = 11.
    struct Style {
        const char* name;
        Color wall, window;
        float lit;
    };
    // Glass office, concrete office, brick, stucco flats, dark tower.
    const Style styles[kFacadeStyles] = {
        {"Facade Glass", Rgb(0.55f, 0.62f, 0.7f), Rgb(0.55f, 0.75f, 0.9f), 0.35f},
        {"Facade Concrete", Rgb(0.7f, 0.69f, 0.66f), Rgb(0.35f, 0.4f, 0.45f), 0.25f},
        {"Facade Brick", Rgb(0.58f, 0.32f, 0.24f), Rgb(0.85f, 0.75f, 0.5f), 0.3f},
        {"Facade Stucco", Rgb(0.86f, 0.8f, 0.66f), Rgb(0.3f, 0.34f, 0.4f), 0.2f},
        {"Facade Dark", Rgb(0.2f, 0.22f, 0.26f), Rgb(0.95f, 0.8f, 0.45f), 0.4f},
    };
    // The 4 by 8 windows match the bays and storeys that FacadeTile assumes for one tile. The last
    // argument runs from 11 to 15, so it differs for each style.
    for (int s = 0; s < kFacadeStyles; ++s)
        m.surfaces[kFacade0 + s] =
            Named(styles[s].name, Color(1.0f),
                  ProceduralTextures::Windows(256, styles[s].wall, styles[s].window, 4, 8, styles[s].lit,
                                              static_cast<uint32_t>(11 + s)));
    // From here on the materials are not part of surfaces, so they have no surface index and can
    // be added or removed without shifting the chunk list.
    m.water = Named("City Water", Color(1.0f),
                    ProceduralTextures::Water(256, Rgb(0.06f, 0.2f, 0.3f), Rgb(0.16f, 0.38f, 0.46f)));
    m.bark = Named("Bark", Rgb(0.36f, 0.25f, 0.16f));
    m.leaves = Named("Leaves", Color(1.0f),
                     ProceduralTextures::Noise(64, Rgb(0.16f, 0.38f, 0.12f), Rgb(0.3f, 0.52f, 0.18f), 6, 9));
    m.darkLeaves = Named("Dark Leaves", Rgb(0.13f, 0.3f, 0.14f));
    m.metal = Named("Street Metal", Rgb(0.22f, 0.24f, 0.26f));
    m.lamp = Named("Lamp Glow", Rgb(1.0f, 0.93f, 0.7f));
    // Emission is set apart from the base colour, at a little under 60% of it, so changing the
    // lamp's colour means changing both.
    m.lamp->SetColor("_EmissionColor", Rgb(0.6f, 0.55f, 0.4f));
    m.signal = Named("Signal", Rgb(0.9f, 0.25f, 0.15f));
    m.signal->SetColor("_EmissionColor", Rgb(0.5f, 0.1f, 0.05f));
    m.wood = Named("Bench Wood", Rgb(0.5f, 0.33f, 0.2f));
    m.stone = Named("Landmark Stone", Color(1.0f),
                    ProceduralTextures::Noise(64, Rgb(0.78f, 0.75f, 0.68f), Rgb(0.86f, 0.83f, 0.76f), 6, 7));
    // Uses the same window generator as the facades but with 8 by 8 windows, so FacadeTile's
    // measurements do not apply to it.
    m.glass = Named(
        "Landmark Glass", Color(1.0f),
        ProceduralTextures::Windows(128, Rgb(0.5f, 0.6f, 0.68f), Rgb(0.6f, 0.8f, 0.95f), 8, 8, 0.5f, 21));
    m.gold = Named("Landmark Gold", Rgb(0.85f, 0.68f, 0.3f));
    return m;
}

}  // namespace titan
