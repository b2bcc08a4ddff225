#pragma once

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

template <class T>
class ClassBinder;

// Overlay canvases draw above camera canvases, which draw above world-space ones.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of an interface tree: every active object below it with a RectTransform is laid out
// and drawn. Screen canvases cover the whole screen and scale with its size from a reference
// resolution; a world-space canvas hangs at its object's position, projected through the camera,
// one canvas unit per world unit times the object's scale.
class Canvas : public Component {
    TITAN_COMPONENT(Canvas, Component)

public:
    static void Bind(ClassBinder<Canvas>& b);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height, between blends in log space

    // Pixels per canvas unit of a screen canvas on a screen of this size.
    float ScreenScale(Vector2 screen) const;
    float scaleFactor() const { return scaleFactor_; }  // from the latest layout

private:
    friend class UiLayout;
    float scaleFactor_ = 1.0f;
};

}  // namespace titan
