#pragma once

#include <string>

#include "content/UiPlace.h"
#include "engine/core/VectorTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace titan {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;

// Builders for the game's screens: canvases, panels, labels and buttons in the house style.
class UiKit {
public:
    static GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0,
                                  RenderMode mode = RenderMode::ScreenSpaceOverlay);
    // Moves an existing rect to a new place (anchors, position, size, pivot).
    static void Move(RectTransform& rect, const UiPlace& place);
    // An empty rect, to group and place children.
    static GameObject* Node(GameObject* parent, const std::string& name, const UiPlace& place);
    static Image* Panel(GameObject* parent, const std::string& name, const UiPlace& place, const Color& color,
                        float cornerRadius = 0.0f);
    static Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                       const UiPlace& place, float fontSize, const Color& color = Color(1.0f),
                       TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
    // A rounded button with a centred label child named "Text".
    static Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                              const UiPlace& place, const Color& color, float fontSize = 0.0f);
    static Text* LabelOf(Button* button);
    // The face of a round touch button: a circle as wide as the place with a bold word in it,
    // set smaller for long words so they stay on one line. Neither takes the touch by itself.
    static Image* RoundFace(GameObject* parent, const std::string& name, const std::string& label,
                            const UiPlace& place, const Color& color);

    // The loading dialog every menu shows while the next scene loads: a full-screen dim panel
    // (returned, switched off) with a title and a bar whose child "LoadingFiller" holds the
    // horizontally filled image that shows the progress.
    struct LoadingDialog {
        GameObject* dialog;
        GameObject* filler;
    };
    static LoadingDialog MakeLoadingDialog(GameObject* canvas);

    // A bar that floats over an actor: a world-space canvas "HealthCanvas" (units are centimetres)
    // `height` metres above `parent`, hidden behind buildings, with a dark back and a child
    // `fillName` of `fillColor`, `inset` centimetres inside the back.
    struct WorldBar {
        GameObject* canvas;
        RectTransform* back;
        Image* backImage;
        RectTransform* fill;
        Image* fillImage;
    };
    static WorldBar MakeWorldBar(Scene& scene, Transform* parent, float height, Vector2 sizeCm, float inset,
                                 const std::string& fillName, const Color& fillColor);
};

}  // namespace titan
