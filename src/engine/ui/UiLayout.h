#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/VectorTypes.h"
#include "engine/ui/UiRect.h"

namespace titan {

class Canvas;
class GameObject;
class Graphic;
class ObjectRegistry;
class Selectable;

// One graphic placed on screen, in draw order.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    UiRect rect;          // screen pixels
    UiRect clip;          // screen pixels; masks narrow it
    float scale = 1.0f;   // pixels per canvas unit
    bool visible = true;  // a mask may hide its own graphic and still catch pointers
};

// Places every active root canvas of the loaded scenes and lists their graphics in draw order:
// canvases by render mode (world, camera, overlay), then sorting order, then creation; inside a
// canvas parents before children, siblings in order. Valid until the next Build.
class UiLayout {
public:
    void Build(ObjectRegistry& registry, Vector2 screen);

    const std::vector<UiDrawItem>& items() const { return items_; }
    // Counts builds across all layouts, so a rect can tell whether the latest one placed it.
    static uint64_t pass() { return pass_; }
    // The topmost raycast target under the point, or null.
    const UiDrawItem* Raycast(Vector2 screenPos) const;

private:
    struct Frame {
        UiRect rect;           // layout units, y up
        Vector2 offset{0.0f};  // screen = offset + p * mapScale
        Vector2 mapScale{1.0f, 1.0f};
        UiRect clip;
    };
    void Visit(GameObject& object, const Frame& parent, Canvas& canvas, float scale, bool isRoot);

    static inline uint64_t pass_ = 0;
    std::vector<UiDrawItem> items_;
    std::vector<Selectable*> selectables_;
    std::vector<Canvas*> canvases_;
};

}  // namespace titan
