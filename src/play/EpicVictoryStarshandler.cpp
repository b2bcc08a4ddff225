/*
 * Lights the first star as the component wakes and the other two from a sequence, one timedelay
 * apart; with 0.4 they appear at 0, 0.4 and 0.8 seconds.
 */
#include "play/EpicVictoryStarshandler.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"

namespace titan {

TITAN_DEFINE_COMPONENT(EpicVictoryStarshandler)

namespace {
void ShowStar(const std::vector<Ref<GameObject>>& stars, size_t index) {
    // A short list or an empty slot leaves that star unlit.
    if (index < stars.size() && stars[index]) stars[index]->SetActive(true);
}
}  // namespace

void EpicVictoryStarshandler::Bind(ClassBinder<EpicVictoryStarshandler>& b) {
    b.Field("stars", &EpicVictoryStarshandler::stars).Field("timedelay", &EpicVictoryStarshandler::timedelay);
}

void EpicVictoryStarshandler::Awake() {
    ShowStar(stars, 0);
    StartSequence(LightStars());
}

Sequence EpicVictoryStarshandler::LightStars() {
    co_await WaitRealtime(timedelay);
    ShowStar(stars, 1);
    co_await WaitRealtime(timedelay);
    ShowStar(stars, 2);
}

}  // namespace titan
