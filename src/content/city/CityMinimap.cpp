/*
 * Rebuilds the minimap's shape list from a city plan, turning the harbour and building parts into
 * four-cornered outlines and the roads into wide lines.
 */
#include "content/city/CityMinimap.h"

#include "content/city/CityPlan.h"
#include "kits/minimap/Minimap.h"

namespace titan {
namespace {
// The corners go round the edge in order, so the outline does not cross itself. The rectangle's y
// is world Z.
MinimapShape Rect(MinimapShape::Kind kind, const CityRect& r, const Color& color) {
    return {kind, {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, 0.0f, color};
}
}  // namespace

void CityMinimap::Fill(Minimap& minimap, const CityPlan& plan) {
    const Color road(0.32f, 0.33f, 0.36f, 1.0f);
    const Color water(0.16f, 0.38f, 0.62f, 1.0f);
    const Color building(0.55f, 0.52f, 0.48f, 1.0f);
    // Clearing first lets Fill be called again for a new plan without leaving old shapes behind.
    minimap.shapes.clear();
    minimap.shapes.push_back(Rect(MinimapShape::Kind::Water, plan.water, water));
    // Roads run the full length of the land, past the outermost junctions, so a road along Z goes
    // from -190 to 240.
    for (float x : plan.roadsX)
        minimap.shapes.push_back(
            {MinimapShape::Kind::Road, {{x, plan.land.min.y}, {x, plan.land.max.y}}, plan.roadWidth, road});
    for (float z : plan.roadsZ)
        minimap.shapes.push_back(
            {MinimapShape::Kind::Road, {{plan.land.min.x, z}, {plan.land.max.x, z}}, plan.roadWidth, road});
    // One shape per part, so a tower's outline lies within its podium's. Landmarks are not added.
    for (const BuildingPlan& b : plan.buildings)
        for (const BuildingPart& part : b.parts)
            minimap.shapes.push_back(Rect(MinimapShape::Kind::Area, part.Footprint(), building));
}

}  // namespace titan
