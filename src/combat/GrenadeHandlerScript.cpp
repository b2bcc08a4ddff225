/*
 * Keeps the grenade count and mirrors it into the counter text. AddGrenades and
 * ReductingGrenadeCount change the count and then call ShowCount, so the text follows; code that
 * sets grenadeCount directly has to call ShowCount itself. Instance is the shared way to reach the
 * handler.
 */
#include "combat/GrenadeHandlerScript.h"

#include <charconv>
#include <string>

#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GrenadeHandlerScript)

namespace {
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { GrenadeHandlerScript::Instance = nullptr; }), true);
}

void GrenadeHandlerScript::Bind(ClassBinder<GrenadeHandlerScript>& b) {
    b.StaticField("Instance", &GrenadeHandlerScript::Instance)
        .Field("grenadeCounterText", &GrenadeHandlerScript::grenadeCounterText)
        .Field("grenadeCount", &GrenadeHandlerScript::grenadeCount)
        .Field("rewardedVideoScreen", &GrenadeHandlerScript::rewardedVideoScreen)
        .Op("ReductingGrenadeCount", &GrenadeHandlerScript::ReductingGrenadeCount)
        .Op("OnGrenadeThrow", &GrenadeHandlerScript::OnGrenadeThrow)
        .Op("AddGrenades", &GrenadeHandlerScript::AddGrenades);
}

// A second handler waking in the same level leaves the first as Instance.
void GrenadeHandlerScript::Awake() {
    // A handler left from an unloaded level reads as null here, so the new level's takes over.
    if (!Instance) Instance = this;
    ShowCount();
}

// Takes one without testing for 0, so OnGrenadeThrow has to be asked first.
void GrenadeHandlerScript::ReductingGrenadeCount() {
    grenadeCount -= 1;
    ShowCount();
}

void GrenadeHandlerScript::AddGrenades(int count) {
    grenadeCount += count;
    ShowCount();
}

void GrenadeHandlerScript::ShowCount() {
    if (grenadeCounterText) grenadeCounterText->text = std::to_string(grenadeCount);
}

// The whole text must parse as a number: "12" gives 12, while "12x" or an empty text falls back to
// grenadeCount.
int GrenadeHandlerScript::ShownCount() const {
    if (!grenadeCounterText) return grenadeCount;
    const std::string& shown = grenadeCounterText->text;
    int value = 0;
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    if (error != std::errc() || end != shown.data() + shown.size()) return grenadeCount;
    return value;
}

}  // namespace titan
