/*
 * Drives the scorpion from polled input and from bound operations. Update stops early while
 * swinganim is set, otherwise it fires held weapons, turns, walks and feeds the animator; FireBtn
 * and SwingPower arrive as operations. Held bullets and FireBtn share nextFireTimeSound, so a
 * press pushes back the next held bullet. A swing sets swinganim and relies on the delayed off()
 * to clear it.
 */
#include "combat/CrocShootingControls.h"

#include "combat/ShakeObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/KillGoals.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CrocShootingControls)

void CrocShootingControls::Bind(ClassBinder<CrocShootingControls>& b) {
    using C = CrocShootingControls;
    b.Field("controller", &C::controller)
        .Field("anim", &C::anim)
        .Field("scorpionCam", &C::scorpionCam)
        .Field("speed", &C::speed)
        .Field("gravity", &C::gravity)
        .Field("missileRate", &C::missileRate)
        .Field("nextFireTime", &C::nextFireTime)
        .Field("nextFireTimeSound", &C::nextFireTimeSound)
        .Field("fireRateSound", &C::fireRateSound)
        .Field("player_Bullet", &C::player_Bullet)
        .Field("missile", &C::missile)
        .Field("bulletEffect", &C::bulletEffect)
        .Field("missileEffect", &C::missileEffect)
        .Field("Particleforswing", &C::Particleforswing)
        .Field("bullets_spawnPoints", &C::bullets_spawnPoints)
        .Field("moveDirection", &C::moveDirection)
        .Field("footAudio", &C::footAudio)
        .Field("footAudioSource", &C::footAudioSource)
        .Field("swinganim", &C::swinganim)
        .Op("FireBtn", &C::FireBtn)
        .Op("SwingPower", &C::SwingPower)
        .Op("off", &C::off)
        .Op("RightFoot", &C::RightFoot)
        .Op("LeftFoot", &C::LeftFoot);
}

void CrocShootingControls::OnEnable() {
    if (GameManager* gm = GameManager::instance.get()) gm->scropianCameraScript_handler();
}

void CrocShootingControls::Start() {
    // Replaces whatever controller was bound with the one on this object, while an anim that is
    // already set is kept.
    controller = Ref<CharacterController>(GetComponent<CharacterController>());
    if (!anim) anim = Ref<Animator>(GetComponent<Animator>());
    // Overwrites the bound speed in this mode, so full stick gives 7 * 3 = 21 metres per second.
    if (SelectionRecord::modeNumber == KillGoals::kScorpianMode) speed = kModeThreeSpeed;
}

void CrocShootingControls::Update() {
    // During a swing, turning, walking, the downward push and held fire stop together, and "Walk"
    // keeps its last value.
    if (swinganim) return;
    const float now = Time::time();
    // The stored time already includes one fireRateSound and the test adds another: at 0.2, a
    // bullet fired at 1.0 stores 1.2, and the next held one has to wait until after 1.4.
    if (Input::GetButton("FireBullets") && now > nextFireTimeSound + fireRateSound) {
        Shake(kBulletShake);
        Fire(player_Bullet, bulletEffect);
        nextFireTimeSound = now + fireRateSound;
    }
    // The same double gate on a separate timer, so bullets and missiles do not hold each other
    // back; at 0.5, held missiles come more than 1 second apart.
    if (Input::GetButton("FireMissile") && now > nextFireTime + missileRate) {
        Shake(kMissileShake);
        Fire(missile, missileEffect);
        nextFireTime = now + missileRate;
    }
    const float dt = Time::deltaTime();
    // Turning comes first so that the forward vector read below is already this frame's heading.
    transform()->Rotate(Vector3(0.0f, Input::GetAxis("Horizontal") * kTurnRate * dt, 0.0f));
    const float vertical = Input::GetAxis("Vertical");
    // Rebuilt from the joystick every frame: the downward term never grows into a fall.
    moveDirection = transform()->forward() * (vertical * kWalkSpeed);
    moveDirection.y -= gravity * dt;
    if (CharacterController* cc = controller.get()) {
        const bool modeThree = SelectionRecord::modeNumber == KillGoals::kScorpianMode;
        // Gravity was scaled by dt once already and is scaled again here, so a 0.02 s frame pushes
        // down by 10 * 0.02 * 0.02 = 0.004, times speed in Scorpian mode.
        cc->Move(moveDirection * (modeThree ? speed : 1.0f) * dt);
    }
    if (anim) anim->SetFloat("Walk", vertical);
}

void CrocShootingControls::FireBtn() {
    // Every press fires; it also holds the held-button fire back for a while.
    nextFireTimeSound = Time::time();
    Shake(kBulletShake);
    Fire(player_Bullet, bulletEffect);
    // Leaves the same value a held shot would, so at 0.2 held fire resumes more than 0.4 s after
    // the press.
    nextFireTimeSound += fireRateSound;
}

void CrocShootingControls::SwingPower() {
    swinganim = true;
    if (anim) {
        anim->SetBool("Swing", true);
        anim->SetBool("IDLE", false);
    }
    if (!Particleforswing.empty() && ObjectTemplates::Has(Particleforswing))
        if (GameObject* effect = gameObject()->scene()->Instantiate(Particleforswing, transform()->position(),
                                                                    transform()->rotation()))
            Object::Destroy(effect, kEffectSeconds);
    // Update stays blocked until off() runs. The effect above lives 1 s and so outlasts the 0.6 s
    // swing.
    Invoke("off", kSwingSeconds);
}

void CrocShootingControls::off() {
    if (anim) {
        anim->SetBool("Swing", false);
        anim->SetBool("IDLE", true);
    }
    swinganim = false;
}

void CrocShootingControls::RightFoot() {
    Foot(0);
}

void CrocShootingControls::LeftFoot() {
    Foot(1);
}

void CrocShootingControls::Foot(size_t index) {
    // Index 0 is the right foot and 1 the left; a list with one clip leaves the left foot silent.
    if (footAudioSource && index < footAudio.size()) footAudioSource->PlayOneShot(footAudio[index]);
}

void CrocShootingControls::Shake(float power) {
    // A camera without its shake still lets the shot go.
    if (GameObject* cam = scorpionCam.get())
        if (auto* shake = cam->GetComponent<ShakeObject>()) shake->ShakeCamera(power, kShakeSeconds);
}

// Without a muzzle nothing is spawned, though the callers have already shaken the camera and still
// advance their timers. Projectile and flash are independent: an unknown template name skips just
// that one. A lifetime is set here for the flash alone, so the projectile's end is not decided
// here.
void CrocShootingControls::Fire(const std::string& projectile, const std::string& effect) {
    Transform* muzzle = bullets_spawnPoints.empty() ? nullptr : bullets_spawnPoints[0].get();
    if (!muzzle) return;
    Scene* scene = gameObject()->scene();
    const Vector3 at = muzzle->position();
    const Quaternion facing = muzzle->rotation();
    if (ObjectTemplates::Has(projectile)) scene->Instantiate(projectile, at, facing);
    if (ObjectTemplates::Has(effect))
        if (GameObject* flash = scene->Instantiate(effect, at, facing))
            Object::Destroy(flash, kEffectSeconds);
}

}  // namespace titan
