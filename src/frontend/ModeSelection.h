#pragma once

#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

namespace titan {

class AudioSource;

// The mode screen: Career is always open, Creeper opens with career level 10 and Scorpian with
// level 20. A choice fixes modeNumber for the level list and the level scene.
class ModeSelection : public Component {
    TITAN_COMPONENT(ModeSelection, Component)

public:
    static void Bind(ClassBinder<ModeSelection>& b);

    int selectedMode = 1;                          // last choice, for the first highlight only
    std::vector<Ref<GameObject>> Highlightsprite;  // entry M - 1 marks mode M
    std::vector<Ref<GameObject>> Modeunlocked;     // Creeper and Scorpian buttons; child 3 is the lock
    std::string clickSound = "click";
    Ref<AudioSource> myAudio;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> LoadingFiller;
    AsyncOperation asyncLevelLoad;

    void Start() override;
    void FixedUpdate() override;

    void CareerMode();
    void CreeperMode();
    void ScorpianMode();
    void GoBack();

private:
    void ChooseMode(int mode);
    void HideHighlights();
    void ShowHighlight(int mode);
    void Unlock(size_t entry);
    void PlayClick();
    Sequence LoadScene(std::string scene);
};

}  // namespace titan
