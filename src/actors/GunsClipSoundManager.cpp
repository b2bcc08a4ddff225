/*
 * Plays a gun's clip at a limited rate and turns the mini-gun barrel with each request let
 * through. Awake takes the audio source from the game manager, and OnEnable makes this component
 * the shared instance.
 */
#include "actors/GunsClipSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "play/GameManager.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GunsClipSoundManager)

namespace {
// Registered during static initialisation; the comma expression only gives the constant a value.
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { GunsClipSoundManager::instance = nullptr; }), true);
}

void GunsClipSoundManager::Bind(ClassBinder<GunsClipSoundManager>& b) {
    b.StaticField("instance", &GunsClipSoundManager::instance)
        .Field("nextFireTimeSound", &GunsClipSoundManager::nextFireTimeSound)
        .Field("fireRateSound", &GunsClipSoundManager::fireRateSound)
        .Field("sound", &GunsClipSoundManager::sound)
        .Field("gunSound", &GunsClipSoundManager::gunSound)
        .Field("frontRotater", &GunsClipSoundManager::frontRotater)
        .Field("isMiniGun", &GunsClipSoundManager::isMiniGun)
        .Op("soundPlay", &GunsClipSoundManager::soundPlay);
}

void GunsClipSoundManager::Awake() {
    if (GameManager* gm = GameManager::instance.get()) sound = gm->audioforgun;
}

void GunsClipSoundManager::OnEnable() {
    instance = this;
}

void GunsClipSoundManager::soundPlay() {
    const float now = Time::time();
    // With a rate of 0.2, a sound at 10.0 stores 10.2, so the next needs a time past 10.4. The
    // gate moves on even when source or clip is missing.
    if (!(now > nextFireTimeSound + fireRateSound)) return;
    nextFireTimeSound = now;
    if (AudioSource* source = sound.get(); source && !gunSound.empty())
        source->PlayOneShot(std::string_view(gunSound));
    nextFireTimeSound += fireRateSound;
    // One frame's worth of turn per sound: at 60 frames per second, 1800 / 60 = 30 degrees.
    if (isMiniGun && frontRotater)
        frontRotater->transform()->Rotate(Vec3::up, kMiniGunSpin * Time::deltaTime(), Space::Self);
}

}  // namespace titan
