/*
 * Each animate step updates adverts, then reminders, and reaps last, after any helper a reminder
 * has started.
 */
#include "engine/services/ServicesSystem.h"

#include "engine/services/Advertising.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ProcessLauncher.h"

namespace titan {

void ServicesSystem::OnAnimate() {
    Advertising::Update();
    LocalNotifications::Update();
    ProcessLauncher::ReapFinished();
}

}  // namespace titan
