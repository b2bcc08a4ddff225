/*
 * Passes a press of the intro's skip button on to the GameManager; without one the press does
 * nothing.
 */
#include "play/SkipBtn.h"

#include "engine/core/ClassBinder.h"
#include "play/GameManager.h"

namespace titan {

TITAN_DEFINE_COMPONENT(SkipBtn)

void SkipBtn::Bind(ClassBinder<SkipBtn>& b) {
    b.Op("skipbtn", &SkipBtn::skipbtn);
}

void SkipBtn::skipbtn() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->DisableCamera();
    gm->skipbtncount = 1;
}

}  // namespace titan
