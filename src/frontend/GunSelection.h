#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class AudioClip;
class AudioSource;
class Button;
class Canvas;
class Text;

// The weapon screen: five weapon buttons, each showing a model and its details panel with a
// price or state; coin purchases; Next to the mode screen, Back to the robot panel.
class GunSelection : public Component {
    TITAN_COMPONENT(GunSelection, Component)

public:
    static void Bind(ClassBinder<GunSelection>& b);

    static constexpr float kLoadWait = 4.0f;
    static constexpr float kNoticeSeconds = 1.0f;
    static constexpr int kLastIndex = 4;

    // One weapon a purchase step can grant.
    struct Offer {
        std::string_view key;
        int price;
    };
    // The steps of a Buy press at each GunCounter, in order (index 2 offers two weapons).
    static std::vector<Offer> PurchaseRow(int gunCounter);
    // The price of a weapon by its ownership key, from the tuning values: what the screen shows
    // and what Buy charges.
    static int Price(std::string_view key);

    // The level reads instance->GunCounter as its starting weapon long after this screen is gone,
    // so Next leaves the choice on a small object that survives scene loads; the next weapon
    // screen removes it.
    static inline Ref<GunSelection> instance;

    int GunCounter = 0;
    std::vector<Ref<GameObject>> StickMans;
    std::vector<Ref<GameObject>> Spec;
    Ref<Button> btnBuy;
    Ref<Button> btnNext;
    Ref<Text> car_rates;
    Ref<Text> TotalCoins;
    int Total = 0;
    Ref<GameObject> unAableToPurchase;
    Ref<GameObject> purchasesccessfully;
    Ref<Text> Name;
    std::vector<Ref<GameObject>> Pictureofscorepnl;
    int idofpicture = 0;
    Ref<Canvas> Canvas_;
    std::shared_ptr<AudioClip> clickSound;
    std::shared_ptr<AudioClip> nextSound;
    Ref<AudioSource> myAudio;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> LoadingFiller;
    AsyncOperation asyncLevelLoad;

    // Colours of the price text, set by the scene.
    Color priceColor{1.0f, 0.84f, 0.2f, 1.0f};
    Color freeColor{0.35f, 0.9f, 0.4f, 1.0f};
    Color purchasedColor{0.45f, 0.85f, 1.0f, 1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void gun1();
    void gun2();
    void gun3();
    void gun4();
    void gun5();
    void btn_buy();
    void CounterLeft();
    void CounterRight();
    void next();
    void back();
    void ProfileMenu();
    void WeaponAdder(int temp);
    void GunInventorySaved();

private:
    // The shared loading steps without waiting on the handle: the scene switch ends this sequence.
    Sequence LoadAfterWait(std::string scene);
    void Play(const std::shared_ptr<AudioClip>& clip);
    void HideAll();
    void Show(int index);
    void ShowOffer(int index, std::string_view key);
    void Leave(std::string_view scene, const std::shared_ptr<AudioClip>& sound);
    Sequence my_method();
    Sequence my_method1();
    void KeepChoice();
    int noticeSerial_ = 0;
    bool leaving_ = false;
    bool keptChoice_ = false;  // this is the record Next left behind, not a screen
};

}  // namespace titan
