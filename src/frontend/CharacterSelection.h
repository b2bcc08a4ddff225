#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"
#include "play/Tuning.h"

namespace titan {

class AudioSource;
class Button;
class Canvas;
class Text;

// The robot panel of the main menu: three robots to step through, the second and third bought
// with coins, and Next to the weapon screen with the robot showing.
class CharacterSelection : public Component {
    TITAN_COMPONENT(CharacterSelection, Component)

public:
    static void Bind(ClassBinder<CharacterSelection>& b);

    static constexpr int kRobotCount = Tuning::kRobotCount;
    // The built-in prices; the panel shows and charges Price(), which data/tuning.json may change.
    static constexpr std::array<int, kRobotCount> kPrices = Tuning::Defaults().robotPrices;
    static constexpr Color kOwnedColor{0.35f, 0.90f, 0.40f, 1.0f};  // green
    static constexpr Color kPriceColor{0.92f, 0.22f, 0.20f, 1.0f};  // red
    static constexpr float kLoadingWait = 4.0f;

    // The ownership key of a robot; empty for the first, which everyone owns.
    static std::string_view OwnershipKey(int robot);
    static bool IsRobotOwned(int robot);
    static int Price(int robot);

    // The level scene reads instance->GunCounter long after the menu is gone, so Next leaves
    // the choice on a small object that survives scene loads; the next panel shown removes it.
    static inline Ref<CharacterSelection> instance;

    int GunCounter = 0;
    std::vector<Ref<GameObject>> Robots;
    std::vector<Ref<GameObject>> Robotpanels;
    Ref<Button> LeftArrow;
    Ref<Button> RightArrow;
    Ref<Button> btnBuy;
    Ref<Button> btnNext;
    Ref<Text> car_rates;
    Ref<Text> TotalCoins;
    int Total = 0;
    Ref<GameObject> unAableToPurchase;
    Ref<GameObject> purchasesccessfully;
    Ref<GameObject> Mainmenupnl;
    Ref<GameObject> Characterselectionpnl;
    std::vector<Ref<GameObject>> objtoenable;
    Ref<Text> Name;
    std::vector<Ref<GameObject>> Pictureofscorepnl;
    int idofpicture = 0;
    Ref<Canvas> Canvas_;
    std::string clickSound;
    std::string leftRightSound;
    Ref<AudioSource> myAudio;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> LoadingFiller;
    AsyncOperation asyncLevelLoad;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    void CounterLeft();
    void CounterRight();
    void btn_buy();
    void back();
    void next();

    Sequence my_method();
    Sequence my_method1();

private:
    void KeepChoice();
    void Play(const std::string& clip);
    void HideAllRobots();
    void ShowOnly(const std::vector<Ref<GameObject>>& list, int index);
    static void Show(const Ref<Button>& button, bool shown);
    void SetRate(const std::string& text, const Color& color);
    void StartPurchaseNotice() { StartSequence(my_method()); }
    void StartNotEnoughNotice() { StartSequence(my_method1()); }

    bool keptChoice_ = false;  // this is the record Next left behind, not a panel
};

}  // namespace titan
