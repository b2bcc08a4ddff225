/*
 * Plays the gun sound through a time gate and turns a minigun's barrel in step with it. OnEnable
 * publishes the component as instance, and soundPlay does the rest.
 */
#include "combat/GunsClipSoundManagerPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GunsClipSoundManagerPlayer)

namespace {
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { GunsClipSoundManagerPlayer::instance = nullptr; }), true);
}

void GunsClipSoundManagerPlayer::Bind(ClassBinder<GunsClipSoundManagerPlayer>& b) {
    b.StaticField("instance", &GunsClipSoundManagerPlayer::instance)
        .Field("nextFireTimeSound", &GunsClipSoundManagerPlayer::nextFireTimeSound)
        .Field("fireRateSound", &GunsClipSoundManagerPlayer::fireRateSound)
        .Field("sound", &GunsClipSoundManagerPlayer::sound)
        .Field("gunSound", &GunsClipSoundManagerPlayer::gunSound)
        .Field("frontRotater", &GunsClipSoundManagerPlayer::frontRotater)
        .Field("isMiniGun", &GunsClipSoundManagerPlayer::isMiniGun)
        .Op("soundPlay", &GunsClipSoundManagerPlayer::soundPlay);
}

void GunsClipSoundManagerPlayer::OnEnable() {
    // The component enabled last wins, replacing an earlier one.
    instance = this;
}

void GunsClipSoundManagerPlayer::soundPlay() {
    float now = Time::time();
    // With a rate of 0.2, a pass at 1.0 stores 1.2 and the next needs a time past 1.4.
    if (!(now > nextFireTimeSound + fireRateSound)) return;
    if (sound && !gunSound.empty()) sound->PlayOneShot(std::string_view(gunSound));
    // Stored even if no clip was played. The gate also paces the spin below, which is 36 degrees a
    // pass at a 0.02 s frame.
    nextFireTimeSound = now + fireRateSound;
    if (isMiniGun && frontRotater)
        frontRotater->transform()->Rotate(Vec3::up, kMiniGunSpin * Time::deltaTime(), Space::Self);
}

}  // namespace titan
