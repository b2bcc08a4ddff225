/*
 * Runs the weapon screen: a weapon button shows a model with its price or state, Buy charges the
 * store, and Next or Back leaves through a delayed scene load. GunCounter links the parts, since
 * it picks the purchase row and is what Next hands on to the level. Ownership and coins are read
 * from ProgressStore, while the weapon ids go to DataHolderScript. The component has two roles: a
 * live screen, or a disabled record that only carries GunCounter after the screen is gone.
 */
#include "frontend/GunSelection.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/DataHolderScript.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneLoading.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"
#include "play/Tuning.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GunSelection)

namespace {
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { GunSelection::instance = nullptr; }), true);
using P = ProgressStore;
}  // namespace

void GunSelection::Bind(ClassBinder<GunSelection>& b) {
    b.StaticField("instance", &GunSelection::instance)
        .StaticField("checkfromgunselection", &SelectionRecord::checkfromgunselection)
        .Field("GunCounter", &GunSelection::GunCounter)
        .Field("StickMans", &GunSelection::StickMans)
        .Field("Spec", &GunSelection::Spec)
        .Field("btnBuy", &GunSelection::btnBuy)
        .Field("btnNext", &GunSelection::btnNext)
        .Field("car_rates", &GunSelection::car_rates)
        .Field("TotalCoins", &GunSelection::TotalCoins)
        .Field("Total", &GunSelection::Total)
        .Field("unAableToPurchase", &GunSelection::unAableToPurchase)
        .Field("purchasesccessfully", &GunSelection::purchasesccessfully)
        .Field("Name", &GunSelection::Name)
        .Field("Pictureofscorepnl", &GunSelection::Pictureofscorepnl)
        .Field("idofpicture", &GunSelection::idofpicture)
        .Field("Canvas_", &GunSelection::Canvas_)
        .Field("clickSound", &GunSelection::clickSound)
        .Field("nextSound", &GunSelection::nextSound)
        .Field("myAudio", &GunSelection::myAudio)
        .Field("LoadingDailog", &GunSelection::LoadingDailog)
        .Field("LoadingFiller", &GunSelection::LoadingFiller)
        .ReadOnly("asyncLevelLoad", [](const GunSelection* g) { return g->asyncLevelLoad.valid(); })
        .Op("gun1", &GunSelection::gun1)
        .Op("gun2", &GunSelection::gun2)
        .Op("gun3", &GunSelection::gun3)
        .Op("gun4", &GunSelection::gun4)
        .Op("gun5", &GunSelection::gun5)
        .Op("btn_buy", &GunSelection::btn_buy)
        .Op("CounterLeft", &GunSelection::CounterLeft)
        .Op("CounterRight", &GunSelection::CounterRight)
        .Op("next", &GunSelection::next)
        .Op("back", &GunSelection::back)
        .Op("ProfileMenu", &GunSelection::ProfileMenu)
        .Op("WeaponAdder", &GunSelection::WeaponAdder)
        .Op("GunInventorySaved", &GunSelection::GunInventorySaved);
}

// The row follows GunCounter, not the weapon last shown. At 2, Buy tries kRiffle2 and then
// kBazooka. At 0 and 4 the row is empty, so a press buys nothing.
std::vector<GunSelection::Offer> GunSelection::PurchaseRow(int gunCounter) {
    switch (gunCounter) {
        case 1:
            return {{P::kRiffle1, Price(P::kRiffle1)}};
        case 2:
            return {{P::kRiffle2, Price(P::kRiffle2)}, {P::kBazooka, Price(P::kBazooka)}};
        case 3:
            return {{P::kGetlin, Price(P::kGetlin)}};
        default:
            return {};
    }
}

// An unknown key costs 0, so a new weapon needs a line here as well as in PurchaseRow.
int GunSelection::Price(std::string_view key) {
    const Tuning::WeaponPrices& prices = Tuning::Get().weaponPrices;
    if (key == P::kRiffle1) return prices.riffle1;
    if (key == P::kRiffle2) return prices.riffle2;
    if (key == P::kBazooka) return prices.bazooka;
    if (key == P::kGetlin) return prices.getlin;
    return 0;
}

// A live screen removes the record left by an earlier Next before taking over instance. A
// component already marked as a record returns at once and leaves instance alone.
void GunSelection::Awake() {
    if (keptChoice_) return;
    if (instance && instance.get() != this && instance->keptChoice_) Object::Destroy(instance->gameObject());
    instance = this;
}

void GunSelection::Start() {
    if (Name) Name->text = P::PlayerName();
    // A picture the screen does not have still leaves an avatar showing: PictureId gives 0.
    idofpicture = P::PictureId(static_cast<int>(Pictureofscorepnl.size()));
    for (size_t i = 0; i < Pictureofscorepnl.size(); ++i)
        if (Pictureofscorepnl[i]) Pictureofscorepnl[i]->SetActive(static_cast<int>(i) == idofpicture);

    Time::SetTimeScale(1.0f);
    GunCounter = 0;
    Application::SetKeepScreenAwake(true);
    // Play is silent while myAudio is null, so the source is looked up before gun1(), which plays
    // the click.
    myAudio = GetComponent<AudioSource>();

    HideAll();
    Show(0);
    gun1();
    // Refills the holder from the store on entry, so weapons owned before this screen opened are
    // listed too.
    GunInventorySaved();
}

// The balance is read again each frame, so a purchase shows up without btn_buy having to refresh
// the text.
void GunSelection::Update() {
    Total = P::Coins();
    if (TotalCoins) TotalCoins->text = std::to_string(Total);
}

void GunSelection::FixedUpdate() {
    // The handle stays invalid until LoadAfterWait has finished its wait, so the filler is not
    // driven before then.
    if (asyncLevelLoad.valid()) SceneLoading::ShowProgress(asyncLevelLoad, LoadingFiller.get());
}

// The free weapon needs no ownership check: Buy is switched off and Next on without asking the
// store.
void GunSelection::gun1() {
    Play(clickSound);
    GunCounter = 0;
    HideAll();
    Show(0);
    if (car_rates) {
        car_rates->text = "Free";
        car_rates->color = freeColor;
    }
    if (btnBuy) btnBuy->gameObject()->SetActive(false);
    if (btnNext) btnNext->gameObject()->SetActive(true);
}

void GunSelection::gun2() {
    Play(clickSound);
    GunCounter = 1;
    ShowOffer(1, P::kRiffle1);
}

// Leaves GunCounter alone and shares the getlin's model and panel.
void GunSelection::gun3() {
    Play(clickSound);
    ShowOffer(3, P::kRiffle2);
}

void GunSelection::gun4() {
    Play(clickSound);
    GunCounter = 3;
    ShowOffer(3, P::kGetlin);
}

// The counter follows the model index rather than the button order: this button selects 2, while
// gun4() selects 3.
void GunSelection::gun5() {
    Play(clickSound);
    GunCounter = 2;
    ShowOffer(2, P::kBazooka);
}

// The index picks the model and panel, and the key picks the price and ownership, so two weapons
// can share one model. Buy and Next are never both on after this call: an unowned weapon shows its
// price and Buy, an owned one shows "Purchased " and Next.
void GunSelection::ShowOffer(int index, std::string_view key) {
    HideAll();
    Show(index);
    const bool owned = P::IsOwned(key);
    if (car_rates) {
        car_rates->text = owned ? "Purchased " : std::to_string(Price(key));
        car_rates->color = owned ? purchasedColor : priceColor;
    }
    if (btnBuy) btnBuy->gameObject()->SetActive(!owned);
    if (btnNext) btnNext->gameObject()->SetActive(owned);
}

void GunSelection::btn_buy() {
    Play(clickSound);
    // Each offer is settled separately. With GunCounter at 2 and kRiffle2 already owned, the first
    // step does nothing and the second still tries kBazooka.
    for (const Offer& offer : PurchaseRow(GunCounter)) {
        switch (P::Purchase(offer.key, offer.price)) {
            case P::PurchaseResult::Bought:
                StartSequence(my_method());
                break;
            case P::PurchaseResult::NotEnoughCoins:
                StartSequence(my_method1());
                break;
            case P::PurchaseResult::AlreadyOwned:
                break;
            // The store has told the player; the rest of the row would fail the same way.
            case P::PurchaseResult::StoreFailed:
                return;
        }
    }
}

// Shows the success notice for kNoticeSeconds, then swaps Buy for Next. The final rescan of the
// store puts the new weapon's id into the holder.
Sequence GunSelection::my_method() {
    if (purchasesccessfully) purchasesccessfully->SetActive(true);
    co_await Wait(kNoticeSeconds);
    if (purchasesccessfully) purchasesccessfully->SetActive(false);
    if (btnBuy) btnBuy->gameObject()->SetActive(false);
    if (btnNext) btnNext->gameObject()->SetActive(true);
    GunInventorySaved();
}

Sequence GunSelection::my_method1() {
    // Each press takes a new serial. With presses at 0 s and 0.6 s, the first sequence wakes at
    // 1.0 s holding 1 while noticeSerial_ is 2, so it leaves the notice up; the second hides it at
    // 1.6 s.
    const int serial = ++noticeSerial_;
    if (unAableToPurchase) {
        // Shown afresh, so a notice already up starts its pop again.
        unAableToPurchase->SetActive(false);
        unAableToPurchase->SetActive(true);
    }
    co_await Wait(kNoticeSeconds);
    // The notice goes away by itself, unless a later press has put it up again.
    if (serial == noticeSerial_ && unAableToPurchase) unAableToPurchase->SetActive(false);
}

void GunSelection::CounterLeft() {
    Play(clickSound);
    HideAll();
    // The counter stops at 0 instead of wrapping round.
    if (GunCounter > 0) --GunCounter;
}

void GunSelection::CounterRight() {
    Play(clickSound);
    HideAll();
    // The counter stops at kLastIndex, so the two arrows keep it within 0 to 4.
    if (GunCounter < kLastIndex) ++GunCounter;
}

// The choice is stored before Leave starts the scene change. The check on leaving_ comes first so
// that a second press cannot build another record.
void GunSelection::next() {
    if (leaving_) return;
    KeepChoice();
    Leave(SceneNames::kModeSelection, nextSound);
}

void GunSelection::KeepChoice() {
    // A record from an earlier choice would survive scene loads, so it is destroyed before
    // instance stops pointing to it.
    if (instance && instance.get() != this && instance->keptChoice_) Object::Destroy(instance->gameObject());
    // Switched off before the component goes on, so the record never runs the screen's start-up.
    GameObject* holder = gameObject()->scene()->CreateObject("GunSelection (choice)");
    holder->SetActive(false);
    GameObject::DontDestroyOnLoad(holder);
    auto* kept = holder->AddComponent<GunSelection>();
    // The mark is what makes Awake return early and what lets a later screen recognise this object
    // as one to remove.
    kept->keptChoice_ = true;
    kept->SetEnabled(false);
    kept->GunCounter = GunCounter;
    // From here instance refers to the record, not to this screen, so the choice stays readable
    // after the screen is unloaded.
    instance = Ref<GunSelection>(kept);
}

void GunSelection::back() {
    if (leaving_) return;
    // Set before leaving, so the flag is already in place when the menu scene loads.
    SelectionRecord::checkfromgunselection = 1;
    Leave(SceneNames::kMenu, clickSound);
}

// Leaves no record of the weapon choice, unlike next(). Repeated presses are stopped by the check
// inside Leave.
void GunSelection::ProfileMenu() {
    Leave(SceneNames::kProfile, nextSound);
}

// The first exit wins: leaving_ is never cleared here, so a later press cannot start a second load
// or change the destination.
void GunSelection::Leave(std::string_view scene, const std::shared_ptr<AudioClip>& sound) {
    if (leaving_) return;
    leaving_ = true;
    Play(sound);
    if (Canvas_) Canvas_->renderMode = RenderMode::ScreenSpaceOverlay;
    if (LoadingDailog) LoadingDailog->SetActive(true);
    // The sequence outlives this call, so it gets its own string rather than the caller's view.
    StartSequence(LoadAfterWait(std::string(scene)));
}

// With no holder in place the id is dropped after a log line, and the screen carries on.
void GunSelection::WeaponAdder(int temp) {
    if (!DataHolderScript::Instance) {
        Log::Info("WeaponAdder: no weapon holder");
        return;
    }
    DataHolderScript::Instance->AddWeapon(temp);
}

// Safe to repeat, since AddWeapon refuses ids already listed. kRiffle2 and kBazooka both map to id
// 2, so owning both still gives one entry. Id 0 goes in without an ownership check.
void GunSelection::GunInventorySaved() {
    WeaponAdder(0);
    if (P::IsOwned(P::kRiffle1)) WeaponAdder(1);
    if (P::IsOwned(P::kRiffle2)) WeaponAdder(2);
    if (P::IsOwned(P::kGetlin)) WeaponAdder(3);
    if (P::IsOwned(P::kBazooka)) WeaponAdder(2);
}

void GunSelection::Play(const std::shared_ptr<AudioClip>& clip) {
    if (myAudio && clip) myAudio->PlayOneShot(clip);
}

void GunSelection::HideAll() {
    for (auto& list : {&StickMans, &Spec})
        for (auto& o : *list)
            if (o) o->SetActive(false);
}

// The range is checked for each list separately, so an index that only one list has still shows
// that one's object. An index outside both shows nothing.
void GunSelection::Show(int index) {
    for (auto* list : {&StickMans, &Spec})
        if (index >= 0 && index < static_cast<int>(list->size()) && (*list)[index])
            (*list)[index]->SetActive(true);
}

Sequence GunSelection::LoadAfterWait(std::string scene) {
    co_await Wait(kLoadWait);
    // An unknown scene gives an invalid handle and the screen stays as it is.
    asyncLevelLoad = SceneManager::LoadSceneAsync(scene);
}

}  // namespace titan
