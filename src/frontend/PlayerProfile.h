#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

namespace titan {

class AudioClip;
class AudioSource;
class Button;
class InputField;
class Text;

// The profile scene: the player types a name and picks an avatar; Create stores both and marks
// that a profile exists, Close leaves without storing anything.
class PlayerProfile : public Component {
    TITAN_COMPONENT(PlayerProfile, Component)

public:
    static void Bind(ClassBinder<PlayerProfile>& b);

    static constexpr float kLoadWait = 4.0f;

    static inline int idofpicture = 0;
    std::string NameText;
    Ref<InputField> NameonProfilePnl;
    Ref<Text> NameonScorepnl;
    Ref<Text> Score;
    int totalreward = 0;
    Ref<Button> Createbtn;
    Ref<Button> closebtn;
    std::vector<Ref<GameObject>> HighlightSprite;
    std::vector<Ref<GameObject>> Pictureofnamepnl;
    std::vector<Ref<GameObject>> Pictureofscorepnl;
    std::shared_ptr<AudioClip> clickSound;
    Ref<AudioSource> myAudio;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> LoadingFiller;
    AsyncOperation asyncLevelLoad;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Text_Changed();
    void EndEdit();
    void Picturebtn(int btnid);
    void Createbtnfunctionality();
    void Closebtn();

private:
    // The shared loading steps without waiting on the handle: the scene switch ends this sequence.
    Sequence LoadAfterWait(std::string scene);
    void PlayClick();
    void ShowOnly(const std::vector<Ref<GameObject>>& list, int index);
    bool InputBlank() const;
    void LoadMenu();
    bool loading_ = false;
};

}  // namespace titan
