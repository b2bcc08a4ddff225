/*
 * Computes where each interface object lands on screen and in which order graphics are drawn and
 * hit. Build picks and sorts the root canvases, gives each a starting Frame (a layout rect plus
 * the mapping to pixels), and lets Visit carry it down the object tree, adjusting it for anchors,
 * scale and masks. Visit appends graphics to a flat list that drawing reads forwards and Raycast
 * backwards. Widget tints are applied last, once the whole tree has been walked.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace titan {

namespace {

int ModeRank(RenderMode mode) {
    switch (mode) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            return 1;
        default:
            return 2;
    }
}

bool IsRootCanvas(const Canvas& canvas) {
    // An enabled canvas further up makes this one nested; its objects are then placed while that
    // ancestor's tree is visited, and listing it again would draw them twice.
    for (GameObject* o = canvas.gameObject()->parentObject(); o; o = o->parentObject())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

}  // namespace

void UiLayout::Build(ObjectRegistry& registry, Vector2 screen) {
    // Rects that this build does not reach keep an older number in layoutPass_, which tells them
    // apart from those just placed.
    ++pass_;
    items_.clear();
    selectables_.clear();
    canvases_.clear();
    for (Component* c : registry.FindAll(Canvas::StaticType(), false)) {
        auto* canvas = static_cast<Canvas*>(c);
        if (canvas->isActiveAndEnabled() && IsRootCanvas(*canvas)) canvases_.push_back(canvas);
    }
    // FindAll lists in creation order, which a stable sort keeps among equals.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        const int ra = ModeRank(a->renderMode), rb = ModeRank(b->renderMode);
        return ra != rb ? ra < rb : a->sortingOrder < b->sortingOrder;
    });

    const UiRect screenRect{{0.0f, 0.0f}, screen};
    for (Canvas* canvas : canvases_) {
        Frame root;
        root.clip = screenRect;
        float scale = 1.0f;
        if (canvas->renderMode == RenderMode::WorldSpace) {
            // One canvas unit is one world unit times the object's scale; the on-screen size of that
            // unit comes from projecting a step along the object's up axis.
            const auto& project = UiSystem::worldToScreen;
            Transform* t = canvas->transform();
            const Vector3 at = t->position();
            const Vector3 step = t->up() * std::abs(t->lossyScale().y);
            Vector2 p0, p1;
            // A canvas that cannot be projected is left out of this build, so it is neither drawn
            // nor hit.
            if (!project || !project(at, p0) || !project(at + step, p1)) continue;
            scale = glm::length(p1 - p0);
            if (!std::isfinite(scale) || scale <= 0.0f || !std::isfinite(p0.x) || !std::isfinite(p0.y))
                continue;
            const RectTransform* rt = canvas->GetComponent<RectTransform>();
            const Vector2 size = rt ? rt->sizeDelta : Vector2(100.0f, 100.0f);
            const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
            // Puts the pivot at layout origin, which maps to p0: a size of 100 by 50 with a
            // centred pivot runs from (-50, -25) to (50, 25).
            root.rect = {-size * pivot, size * (Vector2(1.0f) - pivot)};
            root.offset = p0;
        } else {
            scale = canvas->ScreenScale(screen);
            root.rect = {{0.0f, 0.0f}, screen / scale};
            // Layout y = 0 is the bottom edge. On a screen 1080 high at scale 2 the rect is 540
            // high, and its top maps to 1080 - 540 * 2 = 0.
            root.offset = {0.0f, screen.y};
        }
        root.mapScale = {scale, -scale};  // layout is y up, the screen y down
        canvas->scaleFactor_ = scale;
        Visit(*canvas->gameObject(), root, *canvas, scale, true);
    }

    // Has to follow every Visit, which resets tints to white as it meets the graphics; a widget's
    // target may come later in the tree than the widget.
    for (Selectable* s : selectables_)
        if (Graphic* g = s->ResolveTargetGraphic()) g->SetStateTint(s->CurrentTint());
}

void UiLayout::Visit(GameObject& object, const Frame& parent, Canvas& canvas, float scale, bool isRoot) {
    Frame frame = parent;
    RectTransform* rt = nullptr;
    Mask* mask = nullptr;
    const size_t firstItem = items_.size();
    bool maskHidesGraphic = false;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (c->pendingDestroy()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            if (!rt) rt = r;
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (!g->enabled()) continue;
            g->SetStateTint(Color(1.0f));
            // Rect and clip are filled in below, since the RectTransform or Mask may come after
            // the graphic in the component list.
            items_.push_back({g, &canvas, {}, {}, scale, true});
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (s->enabled()) selectables_.push_back(s);
        } else if (auto* m = dynamic_cast<Mask*>(c)) {
            if (m->enabled()) {
                mask = m;
                maskHidesGraphic = !m->showMaskGraphic;
            }
        }
    }

    // The root keeps the rect and scale that Build gave it; its own anchors and local scale are
    // not applied here.
    if (!isRoot) {
        // Objects without a RectTransform fill their parent.
        frame.rect = rt ? rt->LocalRect(parent.rect) : parent.rect;
        const Vector3 ls = object.transform()->localScale();
        if (ls.x != 1.0f || ls.y != 1.0f) {
            const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f);
            const Vector2 pivotPos = frame.rect.min + frame.rect.size() * pivot;
            // Moves the offset so that the pivot stays put: with offset 0, map scale 2, pivot at
            // 100 and local scale 0.5, the new offset is 100 and the map scale 1, and the pivot
            // still lands on 200.
            frame.offset = parent.offset + parent.mapScale * pivotPos * (Vector2(1.0f) - Vector2(ls.x, ls.y));
            frame.mapScale = parent.mapScale * Vector2(ls.x, ls.y);
        }
    }
    const Vector2 a = frame.offset + frame.rect.min * frame.mapScale;
    const Vector2 b = frame.offset + frame.rect.max * frame.mapScale;
    // The y flip, or a negative local scale, swaps corners, so min and max are sorted again.
    const UiRect screenRect{glm::min(a, b), glm::max(a, b)};
    if (rt) {
        rt->screenRect_ = screenRect;
        rt->layoutSize_ = frame.rect.size();
        rt->layoutPass_ = pass_;
    }
    for (size_t i = firstItem; i < items_.size(); ++i) {
        items_[i].rect = screenRect;
        // The parent's clip, because a mask narrows what its children show and not its own
        // graphic.
        items_[i].clip = parent.clip;
        items_[i].visible = !maskHidesGraphic;
    }
    if (mask) frame.clip = parent.clip.Intersect(screenRect);

    for (Transform* child : object.transform()->children()) {
        GameObject* go = child->gameObject();
        if (go && go->activeInHierarchy() && !go->pendingDestroy()) Visit(*go, frame, canvas, scale, false);
    }
}

const UiDrawItem* UiLayout::Raycast(Vector2 p) const {
    // Later items are drawn on top, so the first match from the back is the topmost. Items hidden
    // by their mask still count.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        if (it->rect.Contains(p) && it->clip.Contains(p)) return &*it;
    }
    return nullptr;
}

}  // namespace titan
