#pragma once

#include <string_view>

#include "engine/services/TweenArgs.h"

namespace titan {

class GameObject;

// Ease numbers, as parameter tables and content data give them ("easeType": 3 or "easeInOutQuad"):
//    0 linear
//    1 easeInQuad     2 easeOutQuad     3 easeInOutQuad
//    4 easeInCubic    5 easeOutCubic    6 easeInOutCubic
//    7 easeInQuart    8 easeOutQuart    9 easeInOutQuart
//   10 easeInQuint   11 easeOutQuint   12 easeInOutQuint
//   13 easeInSine    14 easeOutSine    15 easeInOutSine
//   16 easeInExpo    17 easeOutExpo    18 easeInOutExpo
//   19 easeInCirc    20 easeOutCirc    21 easeInOutCirc
//   22 easeInBounce  23 easeOutBounce  24 easeInOutBounce
//   25 easeInBack    26 easeOutBack    27 easeInOutBack
//   28 easeInElastic 29 easeOutElastic 30 easeInOutElastic
// An unknown number or name eases linearly.
enum class EaseType {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Count
};

// Loop numbers ("loopType"): 0 none (ends at the target), 1 loop (restarts from the start),
// 2 pingPong (goes back and forth). Looping tweens run until stopped or their object is destroyed.
enum class LoopType { None = 0, Loop = 1, PingPong = 2 };

// Tweens of a scene object's transform, driven by parameter tables. Keys:
//   "position" / "scale" / "rotation" (Vector3; rotation in degrees)  the target
//   "x", "y", "z"       one component of the target (the others stay as they are);
//                       a bare number under "rotation" turns about z
//   "amount"            MoveBy offset, ScaleBy factors, RotateBy turns (1 = 360 degrees)
//   "time" (s, default 1) or "speed" (units or degrees per second; wins when above 0)
//   "delay" (s), "easeType", "loopType", "isLocal" (parent's coordinates, default false)
//   "ignoretimescale"   run on unscaled time, so it moves while the game is paused
//   "oncomplete"        operation called by name on the object's components at each end
// A new tween of the same kind on the same object replaces the old one; different kinds (a scale
// pop with a looping rotation) run together. Tweens pause while their object is inactive and end
// quietly when it is destroyed. Start values are taken when the delay is over.
class Tweens {
public:
    static void MoveTo(GameObject* target, const TweenArgs& args);
    static void MoveBy(GameObject* target, const TweenArgs& args);
    static void ScaleTo(GameObject* target, const TweenArgs& args);
    static void ScaleBy(GameObject* target, const TweenArgs& args);
    static void RotateTo(GameObject* target, const TweenArgs& args);
    static void RotateBy(GameObject* target, const TweenArgs& args);
    static void Stop(GameObject* target);
    static int Count(GameObject* target = nullptr);  // running or waiting tweens

    static float Ease(EaseType ease, float progress);  // progress 0..1 -> eased fraction
    static EaseType ParseEase(const TweenArgs& args);

    static void Advance(float scaledDelta, float unscaledDelta);  // by TweenSystem, once per frame
    static void Reset();
};

}  // namespace titan
