#include "content/PersistentObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frontend/DataHolderScript.h"
#include "frontend/MyNotificationScript.h"

namespace titan {
namespace {

// Our reminders: the daily one and a short run of one-time nudges for the first days away.
void Fill(MyNotificationScript& reminders) {
    reminders.repeatNotificationTxt = "Your titan is powered up and waiting. The streets need you!";
    reminders.triggerCustomNotification = true;
    reminders.notification = {
        {Simlies::Robot, 24.0, "Your robot misses you. Jump back in "},
        {Simlies::GiftBox, 48.0, "A daily reward is waiting to be claimed "},
        {Simlies::Gun, 72.0, "New weapons are ready in the armory "},
        {Simlies::Medal, 120.0, "The city is under attack again. Be its hero "},
    };
}

}  // namespace

void PersistentObjects::Ensure(Scene& scene) {
    // The instances are set when the objects first wake, so a scene being built while an earlier
    // one already made them finds them here; and the components remove any second copy anyway.
    if (!DataHolderScript::Instance) scene.CreateObject("DataHolder")->AddComponent<DataHolderScript>();
    if (!MyNotificationScript::instance)
        Fill(*scene.CreateObject("NotificationManager")->AddComponent<MyNotificationScript>());
}

}  // namespace titan
