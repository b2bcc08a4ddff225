/*
 * Runs the robot panel: stepping through robots, buying one with coins and going on to weapon
 * selection. The arrow handlers change GunCounter and btn_buy changes the store, while Update
 * redraws robot, arrows, price and buttons from those two on each frame. next copies GunCounter to
 * a separate record reachable through the static instance, then starts the load. OnEnable on a
 * later panel destroys that record and takes instance back.
 */
#include "frontend/CharacterSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneLoading.h"
#include "frontend/SceneNames.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CharacterSelection)

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    // instance is static and would otherwise outlast a reset, so a callback registered during
    // static initialization clears it.
    ClassWideReset::Register([] { CharacterSelection::instance = nullptr; });
    return true;
}();
}  // namespace

void CharacterSelection::Bind(ClassBinder<CharacterSelection>& b) {
    // my_method and my_method1 are coroutines that need StartSequence to run, so their names are
    // bound to wrappers that call it.
    b.StaticField("instance", &CharacterSelection::instance)
        .Field("GunCounter", &CharacterSelection::GunCounter)
        .Field("Robots", &CharacterSelection::Robots)
        .Field("Robotpanels", &CharacterSelection::Robotpanels)
        .Field("LeftArrow", &CharacterSelection::LeftArrow)
        .Field("RightArrow", &CharacterSelection::RightArrow)
        .Field("btnBuy", &CharacterSelection::btnBuy)
        .Field("btnNext", &CharacterSelection::btnNext)
        .Field("car_rates", &CharacterSelection::car_rates)
        .Field("TotalCoins", &CharacterSelection::TotalCoins)
        .Field("Total", &CharacterSelection::Total)
        .Field("unAableToPurchase", &CharacterSelection::unAableToPurchase)
        .Field("purchasesccessfully", &CharacterSelection::purchasesccessfully)
        .Field("Mainmenupnl", &CharacterSelection::Mainmenupnl)
        .Field("Characterselectionpnl", &CharacterSelection::Characterselectionpnl)
        .Field("objtoenable", &CharacterSelection::objtoenable)
        .Field("Name", &CharacterSelection::Name)
        .Field("Pictureofscorepnl", &CharacterSelection::Pictureofscorepnl)
        .Field("idofpicture", &CharacterSelection::idofpicture)
        .Field("Canvas_", &CharacterSelection::Canvas_)
        .Field("clickSound", &CharacterSelection::clickSound)
        .Field("leftRightSound", &CharacterSelection::leftRightSound)
        .Field("myAudio", &CharacterSelection::myAudio)
        .Field("LoadingDailog", &CharacterSelection::LoadingDailog)
        .Field("LoadingFiller", &CharacterSelection::LoadingFiller)
        .ReadOnly("asyncLevelLoad", [](const CharacterSelection* c) { return c->asyncLevelLoad.valid(); })
        .Op("CounterLeft", &CharacterSelection::CounterLeft)
        .Op("CounterRight", &CharacterSelection::CounterRight)
        .Op("btn_buy", &CharacterSelection::btn_buy)
        .Op("back", &CharacterSelection::back)
        .Op("next", &CharacterSelection::next)
        .Op("my_method", &CharacterSelection::StartPurchaseNotice)
        .Op("my_method1", &CharacterSelection::StartNotEnoughNotice);
}

// Robot 0 and numbers without a key both give an empty view, so IsRobotOwned tells them apart by
// testing for 0 first.
std::string_view CharacterSelection::OwnershipKey(int robot) {
    if (robot == 1) return ProgressStore::kRobot1;
    if (robot == 2) return ProgressStore::kRobot2;
    return {};
}

// Out-of-range numbers cost 0 just as robot 0 does, so a price of 0 does not prove that a robot is
// free; btn_buy checks the range before it asks.
int CharacterSelection::Price(int robot) {
    return robot > 0 && robot < kRobotCount ? Tuning::Get().robotPrices[robot] : 0;
}

bool CharacterSelection::IsRobotOwned(int robot) {
    if (robot == 0) return true;
    std::string_view key = OwnershipKey(robot);
    return !key.empty() && ProgressStore::IsOwned(key);
}

void CharacterSelection::OnEnable() {
    // The record made by KeepChoice is of this same class, and must not claim instance or reset
    // its GunCounter to 0 as a panel does below.
    if (keptChoice_) return;
    // Only a record is destroyed, together with its holder object; if instance is another panel,
    // that panel merely loses the pointer.
    if (instance && instance.get() != this && instance->keptChoice_) Object::Destroy(instance->gameObject());
    instance = Ref<CharacterSelection>(this);
    if (Name) Name->text = ProgressStore::PlayerName();
    idofpicture = ProgressStore::PictureId(static_cast<int>(Pictureofscorepnl.size()));
    ShowOnly(Pictureofscorepnl, idofpicture);
    // Waits run on game time, so a time scale of 0 left over from a pause would hold up the
    // purchase notices.
    Time::SetTimeScale(1.0f);
    GunCounter = 0;
    Application::SetKeepScreenAwake(true);
    // Replaces whatever was bound with the AudioSource on this object; with none there, Play does
    // nothing.
    myAudio = Ref<AudioSource>(GetComponent<AudioSource>());
    HideAllRobots();
    if (!Robots.empty() && Robots[0]) Robots[0]->SetActive(true);
    Show(btnBuy, false);
    Show(btnNext, true);
    for (auto& o : objtoenable)
        if (o) o->SetActive(true);
}

void CharacterSelection::Update() {
    Total = ProgressStore::Coins();
    if (TotalCoins) TotalCoins->text = std::to_string(Total);
    // GunCounter is a bound field that can be set from outside, so it is checked before it serves
    // as an index.
    if (GunCounter < 0 || GunCounter >= kRobotCount) return;

    // Turned on every frame because the arrow handlers hide all robots even at the end of the row:
    // at 0, CounterLeft hides robot 0, leaves the counter alone, and this brings the robot back.
    if (GunCounter < static_cast<int>(Robots.size()) && Robots[GunCounter])
        Robots[GunCounter]->SetActive(true);
    ShowOnly(Robotpanels, GunCounter);
    Show(LeftArrow, GunCounter > 0);
    Show(RightArrow, GunCounter < kRobotCount - 1);
    // Read from the store each frame, so a successful purchase swaps Buy for Next on a following
    // update without help from btn_buy.
    bool owned = IsRobotOwned(GunCounter);
    Show(btnBuy, !owned);
    Show(btnNext, owned);
    if (GunCounter == 0)
        SetRate("Free", kOwnedColor);
    else if (owned)
        SetRate("purchased", kOwnedColor);
    else
        SetRate(std::to_string(Price(GunCounter)), kPriceColor);
}

void CharacterSelection::FixedUpdate() {
    if (asyncLevelLoad.valid()) SceneLoading::ShowProgress(asyncLevelLoad, LoadingFiller.get());
}

void CharacterSelection::CounterLeft() {
    Play(leftRightSound);
    HideAllRobots();
    if (GunCounter > 0) --GunCounter;
}

void CharacterSelection::CounterRight() {
    Play(leftRightSound);
    HideAllRobots();
    if (GunCounter < kRobotCount - 1) ++GunCounter;
}

void CharacterSelection::btn_buy() {
    Play(clickSound);
    int robot = GunCounter;
    // Robot 0 has no key and an owned robot must not be charged again, so both end here, before
    // Purchase.
    if (robot <= 0 || robot >= kRobotCount || IsRobotOwned(robot)) return;
    switch (ProgressStore::Purchase(OwnershipKey(robot), Price(robot))) {
        case ProgressStore::PurchaseResult::Bought:
            StartSequence(my_method());
            break;
        case ProgressStore::PurchaseResult::NotEnoughCoins:
            StartSequence(my_method1());
            break;
        case ProgressStore::PurchaseResult::AlreadyOwned:
        case ProgressStore::PurchaseResult::StoreFailed:
            break;  // the store has told the player
    }
}

void CharacterSelection::back() {
    Play(clickSound);
    if (Mainmenupnl) Mainmenupnl->SetActive(true);
    if (Characterselectionpnl) Characterselectionpnl->SetActive(false);
    if (GunCounter >= 0 && GunCounter < static_cast<int>(Robots.size()) && Robots[GunCounter])
        Robots[GunCounter]->SetActive(false);
}

void CharacterSelection::next() {
    Play(clickSound);
    if (Canvas_) Canvas_->renderMode = RenderMode::ScreenSpaceOverlay;
    if (LoadingDailog) LoadingDailog->SetActive(true);
    // Done before the load starts, so instance already points to the surviving record when this
    // panel goes away with its scene.
    KeepChoice();
    // Load gets the address of asyncLevelLoad, the handle FixedUpdate watches to fill the progress
    // bar.
    StartSequence(
        SceneLoading::Load(std::string(SceneNames::kGunSelection), kLoadingWait, false, &asyncLevelLoad));
    if (Application::isMobilePlatform()) Advertising::ShowInterstitial(1);
}

void CharacterSelection::KeepChoice() {
    // A second press of Next finds the first press's record in instance and removes it, so records
    // do not pile up.
    if (instance && instance.get() != this && instance->keptChoice_) Object::Destroy(instance->gameObject());
    GameObject* holder = gameObject()->scene()->CreateObject("CharacterSelection (choice)");
    // The holder is made inactive before the component is added, since keptChoice_ is set only
    // afterwards and an OnEnable run in between would treat the record as a panel.
    holder->SetActive(false);
    GameObject::DontDestroyOnLoad(holder);
    auto* kept = holder->AddComponent<CharacterSelection>();
    kept->keptChoice_ = true;
    kept->SetEnabled(false);
    kept->GunCounter = GunCounter;
    instance = Ref<CharacterSelection>(kept);
}

Sequence CharacterSelection::my_method() {
    if (purchasesccessfully) purchasesccessfully->SetActive(true);
    // The notice stays up for one second; its reference is tested again afterwards because the
    // object may be gone by then.
    co_await Wait(1.0f);
    if (purchasesccessfully) purchasesccessfully->SetActive(false);
}

Sequence CharacterSelection::my_method1() {
    if (unAableToPurchase) unAableToPurchase->SetActive(true);
    co_await Wait(1.0f);
}

void CharacterSelection::Play(const std::string& clip) {
    if (myAudio && !clip.empty()) myAudio->PlayOneShot(std::string_view(clip));
}

void CharacterSelection::HideAllRobots() {
    for (auto& r : Robots)
        if (r) r->SetActive(false);
}

// An index outside the list hides every entry; with three entries, index 1 leaves just the second
// active.
void CharacterSelection::ShowOnly(const std::vector<Ref<GameObject>>& list, int index) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(static_cast<int>(i) == index);
}

void CharacterSelection::Show(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void CharacterSelection::SetRate(const std::string& text, const Color& color) {
    if (!car_rates) return;
    car_rates->text = text;
    car_rates->color = color;
}

}  // namespace titan
