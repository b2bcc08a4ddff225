/*
 * Moves the notice upward for a short time and then switches its object off, with OnEnable saving
 * the position that OnDisable restores.
 */
#include "frontend/Notenough.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Notenough)

void Notenough::Bind(ClassBinder<Notenough>& b) {
    b.Field("objposition_x", &Notenough::objposition_x)
        .Field("objposition_y", &Notenough::objposition_y)
        .Field("hideAfter", &Notenough::hideAfter)
        .Field("riseSpeed", &Notenough::riseSpeed);
}

// The position is read again on each showing, so a notice moved while hidden rises from its new
// place. The timer restarts too.
void Notenough::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) {
        objposition_x = rt->anchoredPosition.x;
        objposition_y = rt->anchoredPosition.y;
    }
    shownFor_ = 0.0f;
}

void Notenough::OnDisable() {
    if (auto* rt = GetComponent<RectTransform>())
        rt->anchoredPosition = Vector2(objposition_x, objposition_y);
}

// With the defaults it rises about 1.6 * 40 = 64 units. Switching the object off leads to
// OnDisable, so the position needs no reset here.
void Notenough::Update() {
    shownFor_ += Time::deltaTime();
    if (shownFor_ >= hideAfter) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition.y += riseSpeed * Time::deltaTime();
}

}  // namespace titan
