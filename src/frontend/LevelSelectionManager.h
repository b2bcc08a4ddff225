#pragma once

#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

namespace titan {

class AudioSource;

// The level list of the chosen mode: ten pages of ten, unlocked from the mode's completion count,
// the next level to play highlighted. A level button records its number for the level scene.
//
// The level scene (and its next-level button) read and raise `instance->selectedLevelNumber`
// long after this screen is gone, so choosing a level moves the controller's object out of the
// list's scene (it survives scene loads) and the list that opens next destroys it.
class LevelSelectionManager : public Component {
    TITAN_COMPONENT(LevelSelectionManager, Component)

public:
    static void Bind(ClassBinder<LevelSelectionManager>& b);

    static constexpr int kPageCount = 10;
    static constexpr int kLevelsPerPage = 10;

    static inline Ref<LevelSelectionManager> instance;
    static void ResetClassWide();

    int selectedLevelNumber = 0;
    int lvlunlockcount = 0;
    std::vector<Ref<GameObject>> LevelsContainer;  // page p holds levels 10p+1 .. 10p+10
    int LevelsContainercount = 0;
    std::vector<Ref<GameObject>> levelbtns;        // entry i covers level i + 2
    std::vector<Ref<GameObject>> HighlightSprite;  // entry i marks level i + 1
    std::string clickSound = "click";
    Ref<AudioSource> myAudio;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> LoadingFiller;
    AsyncOperation asyncLevelLoad;

    // The page that shows a completion count: the count's tens for 0..99. A full mode (100) has
    // no page of its own, so -1: the list keeps the page it has.
    static int PageForCount(int completedCount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Right();
    void Left();
    void SelectChapter(int chapterNum);
    void GoBack();

private:
    void HideAllPages();
    void PlayClick();
    Sequence LoadLevel();
    Sequence LoadBack();
    Sequence LoadScene(std::string scene);
};

}  // namespace titan
