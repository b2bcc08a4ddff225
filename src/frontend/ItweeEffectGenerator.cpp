/*
 * Starts up to three tweens whenever the component is enabled, and can play a sound with the
 * first. OnEnable hands each slot to StartSlot, which picks the tween call, while ArgsFor builds
 * its parameters. The slots share one set of fields, so two slots of the same type get the same
 * target values, time and delay.
 */
#include "frontend/ItweeEffectGenerator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Tweens.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ItweeEffectGenerator)

void ItweeEffectGenerator::Bind(ClassBinder<ItweeEffectGenerator>& b) {
    using I = ItweeEffectGenerator;
    b.Field("target", &I::target)
        .Field("effectType1", &I::effectType1)
        .Field("effectType2", &I::effectType2)
        .Field("effectType3", &I::effectType3)
        .Field("movePosition_x", &I::movePosition_x)
        .Field("movePosition_y", &I::movePosition_y)
        .Field("movePosition_z", &I::movePosition_z)
        .Field("scaleVector_x", &I::scaleVector_x)
        .Field("scaleVector_y", &I::scaleVector_y)
        .Field("scaleVector_z", &I::scaleVector_z)
        .Field("angle", &I::angle)
        .Field("angleRotaion", &I::angleRotaion)
        .Field("speed", &I::speed)
        .Field("time_", &I::time_)
        .Field("delay", &I::delay)
        .Field("looptype", &I::looptype)
        .Field("easeType", &I::easeType)
        .Field("isLocal", &I::isLocal);
}

// An empty slot or an unknown type returns an empty table, without even the shared timing values.
TweenArgs ItweeEffectGenerator::ArgsFor(int effectType, bool firstSlot) const {
    TweenArgs args;
    switch (effectType) {
        case kMove:
            args.Set("position", Vector3(movePosition_x, movePosition_y, movePosition_z));
            break;
        case kRotate:
            // The value of angle is itself the parameter name: "z" with an angleRotaion of 15 sets
            // z = 15.
            args.Set(angle, angleRotaion).Set("speed", speed);
            break;
        case kScale:
            args.Set("scale", Vector3(scaleVector_x, scaleVector_y, scaleVector_z));
            break;
        default:
            return args;
    }
    args.Set("time", time_)
        .Set("easeType", easeType)
        .Set("loopType", looptype)
        .Set("delay", delay)
        .Set("isLocal", isLocal);
    if (firstSlot) args.Set("ignoretimescale", true);
    return args;
}

void ItweeEffectGenerator::StartSlot(GameObject* object, int effectType, bool firstSlot) {
    switch (effectType) {
        case kMove:
            Tweens::MoveTo(object, ArgsFor(effectType, firstSlot));
            break;
        case kRotate:
            // Without a name there is no parameter to carry the rotation, so only this slot is
            // skipped and the others still start.
            if (angle.empty()) {
                Log::Warning("ItweeEffectGenerator on " + gameObject()->name() +
                             ": no rotation key; rotate skipped");
                break;
            }
            Tweens::RotateTo(object, ArgsFor(effectType, firstSlot));
            break;
        case kScale:
            Tweens::ScaleTo(object, ArgsFor(effectType, firstSlot));
            break;
        default:
            break;
    }
}

void ItweeEffectGenerator::OnEnable() {
    GameObject* object = target ? target.get() : gameObject();
    StartSlot(object, effectType1, true);
    // The sound belongs to the first slot alone: with effectType1 at kNone it stays silent, even
    // if the other slots run.
    if (effectType1 != kNone && GetComponent<AudioSource>()) StartSequence(PlaySoundAfterDelay());
    StartSlot(object, effectType2, false);
    StartSlot(object, effectType3, false);
}

Sequence ItweeEffectGenerator::PlaySoundAfterDelay() {
    // Unscaled, like the first slot's tween, so the sound lands with the movement it belongs to.
    if (delay > 0.0f) co_await WaitRealtime(delay);
    // Looked up again because the AudioSource seen in OnEnable may be gone once the delay is over.
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
}

}  // namespace titan
