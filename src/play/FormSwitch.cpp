/*
 * Switches components on the camera and in the scene to suit the robot or the scorpion, starts the
 * transformation body, and moves Creeper health between the forms. Some components are reached by
 * class name and their fields through type information, so this code needs no header for them; a
 * name that finds nothing is passed over. GameManager calls in here while a switch runs and when
 * it ends.
 */
#include "play/FormSwitch.h"

#include <optional>

#include "combat/ShakeObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "kits/camera/SmoothFollow.h"
#include "kits/shooter/Crosshair.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "play/GameManager.h"

namespace titan {
namespace {

void Enable(Component* c, bool on) {
    if (c) c->SetEnabled(on);
}

Component* ByName(GameObject* o, const char* className) {
    return o ? o->GetComponent(std::string_view(className)) : nullptr;
}

// Empty means the component or a readable field is missing, which the caller must keep apart from
// a real health of 0.
std::optional<float> ReadFloat(Component* c, const char* field) {
    if (!c) return std::nullopt;
    const FieldInfo* f = c->GetType().FindField(field);
    if (!f || !f->get) return std::nullopt;
    return f->get(c).AsFloat();
}

void WriteFloat(Component* c, const char* field, float value) {
    if (!c) return;
    if (const FieldInfo* f = c->GetType().FindField(field); f && f->set) f->set(c, Value(value));
}

}  // namespace

void FormSwitch::CameraSetUp(GameObject& camera, bool robot) {
    Enable(camera.GetComponent<ThirdPersonCamera>(), robot);
    Enable(Objects::FindObjectOfType<Crosshair>(true), robot);
    Enable(camera.GetComponent(std::string_view(kPullCar)), robot);
    Enable(camera.GetComponent<SmoothFollow>(), !robot);
    Enable(camera.GetComponent<ShakeObject>(), !robot);
}

void FormSwitch::PlayBody(GameObject& body) {
    body.SetActive(true);
    if (auto* animator = body.GetComponent<Animator>()) animator->Play(GameManager::kTransformState);
}

void FormSwitch::CarryCreeperHealth(GameManager& gm, bool toScorpion) {
    GameObject* robotBar = gm.healthbarCreeper.get();
    GameObject* scorpionBar = gm.healthbarCreeperScorpio.get();
    if (robotBar) robotBar->SetActive(!toScorpion);
    if (scorpionBar) scorpionBar->SetActive(toScorpion);
    gm.iscreeperrobot = !toScorpion;
    GameObject* leaving = (toScorpion ? gm.HealthRobot : gm.Healthscorpio).get();
    GameObject* coming = (toScorpion ? gm.Healthscorpio : gm.HealthRobot).get();
    const std::optional<float> h = ReadFloat(ByName(leaving, kHealth), "health");
    if (h) {
        // Health counts to 100 and the bars to 1, so a health of 60 gives a fill of 0.6.
        const float fill = *h / 100.0f;
        if (Image* image = (toScorpion ? gm.healthImgCreeperScorpio : gm.healthImgCreeper).get())
            image->SetFillAmount(fill);
        WriteFloat(ByName(toScorpion ? scorpionBar : robotBar, toScorpion ? kScorpionBar : kRobotBar),
                   "Value", fill);
    }
    if (coming) {
        coming->SetActive(true);
        // Written after the form is switched on, so a value the component sets as it wakes cannot
        // replace the carried one.
        if (h) WriteFloat(ByName(coming, kHealth), "health", *h);
    }
    if (leaving) leaving->SetActive(false);
}

}  // namespace titan
