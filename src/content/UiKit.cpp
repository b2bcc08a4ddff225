/*
 * Creates the UI objects that screens are put together from. Node is the base: it makes a child
 * with a RectTransform, Panel adds an Image to it, Label a Text, and MakeButton and RoundFace
 * combine these. The loading dialog is made of the same pieces, while the canvas and the world bar
 * set up their own root objects. Every object made here goes on layer 5. Functions that take a
 * parent object use it unchecked, so it must not be null.
 */
#include "content/UiKit.h"

#include <algorithm>

#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "world/WorldCanvasOcclusion.h"

namespace titan {
namespace {
RectTransform* Place(GameObject* o, const UiPlace& place) {
    auto* rt = o->AddComponent<RectTransform>();
    UiKit::Move(*rt, place);
    return rt;
}
}  // namespace

GameObject* UiKit::MakeCanvas(Scene& scene, const std::string& name, int sortingOrder, RenderMode mode) {
    GameObject* o = scene.CreateObject(name);
    o->SetLayer(5);  // "UI"
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->renderMode = mode;
    return o;
}

// Overwrites all five layout values, so nothing of an earlier placement remains. Size is added to
// the span between the anchors: it is the full size when they coincide and a difference when they
// are apart.
void UiKit::Move(RectTransform& rect, const UiPlace& place) {
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    rect.pivot = place.pivot;
}

GameObject* UiKit::Node(GameObject* parent, const std::string& name, const UiPlace& place) {
    GameObject* o = parent->scene()->CreateObject(name, parent->transform());
    o->SetLayer(5);
    Place(o, place);
    return o;
}

Image* UiKit::Panel(GameObject* parent, const std::string& name, const UiPlace& place, const Color& color,
                    float cornerRadius) {
    GameObject* o = Node(parent, name, place);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

Text* UiKit::Label(GameObject* parent, const std::string& name, const std::string& text, const UiPlace& place,
                   float fontSize, const Color& color, TextAnchor alignment, bool bold) {
    GameObject* o = Node(parent, name, place);
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    label->shadow = true;
    label->raycastTarget = false;  // labels never swallow clicks meant for what is under them
    return label;
}

Button* UiKit::MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                          const UiPlace& place, const Color& color, float fontSize) {
    Image* face = Panel(parent, name, place, color, UiTheme::kCorner);
    auto* button = face->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        // Without a font size the text takes half the button's height, up to kBodySize: a height
        // of 40 gives at most 20. A place that stretches vertically has no real height in size.y,
        // so pass a font size there.
        float size = fontSize > 0.0f ? fontSize : std::min(UiTheme::kBodySize, place.size.y * 0.5f);
        Label(face->gameObject(), "Text", label, UiPlace::Fill(8.0f), size, UiTheme::kText,
              TextAnchor::MiddleCenter, true);
    }
    return button;
}

Image* UiKit::RoundFace(GameObject* parent, const std::string& name, const std::string& label,
                        const UiPlace& place, const Color& color) {
    // Half the width as corner radius gives a circle only when the place is square.
    const float size = place.size.x;
    Image* face = Panel(parent, name, place, color, size * 0.5f);
    // Long labels shrink to fit: up to 5 letters use 0.22 of the width, beyond that 1.25 /
    // letters. On a face 100 wide, 4 letters get 22 and 10 letters get 12.5. The count is in
    // bytes, so accented letters in UTF-8 shrink the text sooner.
    const float letters = static_cast<float>(std::max<size_t>(label.size(), 1));
    Label(face->gameObject(), "Text", label, UiPlace::Fill(), size * std::min(0.22f, 1.25f / letters),
          UiTheme::kText, TextAnchor::MiddleCenter, true)
        ->raycastTarget = false;
    return face;
}

Text* UiKit::LabelOf(Button* button) {
    // Null comes back for a null button and for one made with an empty label, which has no "Text"
    // child. The name has to match the one MakeButton uses.
    if (!button) return nullptr;
    Transform* t = button->transform()->Find("Text");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

UiKit::LoadingDialog UiKit::MakeLoadingDialog(GameObject* canvas) {
    Image* dim = Panel(canvas, "LoadingDailog", UiPlace::Fill(), Color(0.02f, 0.03f, 0.06f, 0.94f));
    GameObject* dialog = dim->gameObject();
    Label(dialog, "Title", "TITAN STREETS", UiPlace::Center({0, 120}, {1400, 140}), UiTheme::kTitleSize,
          UiTheme::kAccent, TextAnchor::MiddleCenter, true);
    Label(dialog, "Hint", "Loading...", UiPlace::Center({0, 10}, {1000, 60}), UiTheme::kBodySize,
          UiTheme::kTextMuted);
    Image* track =
        Panel(dialog, "LoadingBar", UiPlace::Center({0, -80}, {900, 36}), UiTheme::kPanelLight, 18.0f);
    // The inset of 4 and the radius of 14 follow the track's radius of 18, so the two outlines
    // stay parallel.
    Image* fill = Panel(track->gameObject(), "LoadingFiller", UiPlace::Fill(4.0f), UiTheme::kAccent, 14.0f);
    // The fill amount only takes effect on a Filled image; it reveals the bar by cropping and
    // leaves its rectangle alone.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    dialog->SetActive(false);
    return {dialog, fill->gameObject()};
}

UiKit::WorldBar UiKit::MakeWorldBar(Scene& scene, Transform* parent, float height, Vector2 sizeCm,
                                    float inset, const std::string& fillName, const Color& fillColor) {
    WorldBar bar{};
    bar.canvas = scene.CreateObject("HealthCanvas", parent);
    bar.canvas->SetLayer(5);
    bar.canvas->transform()->SetLocalPosition({0, height, 0});
    // One canvas unit becomes a hundredth of a parent unit, so a sizeCm of 120 is 1.2 wide. The
    // height above is set in the parent's space and is not reduced by this.
    bar.canvas->transform()->SetLocalScale(Vector3(0.01f));
    bar.back = bar.canvas->AddComponent<RectTransform>();
    bar.back->sizeDelta = sizeCm;
    bar.canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    bar.canvas->AddComponent<WorldCanvasOcclusion>();
    // The background is drawn by the canvas object itself, and the fill is its child so that it
    // appears on top.
    bar.backImage = bar.canvas->AddComponent<Image>();
    bar.backImage->color = Color(0.05f, 0.05f, 0.05f, 0.75f);
    GameObject* fillObject = scene.CreateObject(fillName, bar.canvas->transform());
    fillObject->SetLayer(5);
    bar.fill = fillObject->AddComponent<RectTransform>();
    bar.fill->anchorMin = {0.0f, 0.0f};
    bar.fill->anchorMax = {1.0f, 1.0f};
    // The inset is the total for each axis, not for each side: 4 on a bar 120 wide leaves a fill
    // of 116, with 2 free at either end.
    bar.fill->sizeDelta = {-inset, -inset};
    bar.fillImage = fillObject->AddComponent<Image>();
    bar.fillImage->color = fillColor;
    return bar;
}

}  // namespace titan
