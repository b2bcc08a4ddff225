#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "kits/minimap/MinimapShape.h"

namespace titan {

// A HUD map centred on a followed transform and, when asked, turned with it so that its forward
// points up. Draws the content's shapes, then markers for the tagged actors, then the follower.
class Minimap : public Graphic {
    TITAN_COMPONENT(Minimap, Graphic)

public:
    static void Bind(ClassBinder<Minimap>& b);

    Minimap() { raycastTarget = false; }

    struct MarkerTag {
        std::string tag;
        Color color;
        float size = 5.0f;  // canvas units
    };

    Ref<Transform> follow;
    float worldRadius = 120.0f;  // metres from the centre to the nearest edge
    bool rotateWithTarget = true;
    std::vector<MinimapShape> shapes;
    std::vector<MarkerTag> markerTags;
    Color background{0.08f, 0.12f, 0.10f, 0.75f};
    Color border{1.0f, 1.0f, 1.0f, 0.8f};
    Color playerColor{0.2f, 0.9f, 1.0f, 1.0f};

    // Where a world point lands on the map, relative to its centre, in radii: (1, 0) is the right
    // edge's middle, (0, 1) the top's (ahead of the follower when the map turns with it).
    Vector2 MapOffset(const Vector3& world) const;
    // The same in screen pixels of `rect` (y down).
    Vector2 WorldToRect(const Vector3& world, const UiRect& rect) const;
    float heading() const;  // the map's turn: the follower's yaw, or 0

    void Populate(UiDrawContext& ctx, const UiRect& rect) override;
};

}  // namespace titan
