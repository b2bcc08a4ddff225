/*
 * Gives the service tests a common start: the base fixture is set up, the static services are put
 * back to their defaults with their records emptied, and the service and tween systems join the
 * engine. Services keep state between tests in one process, so without this one test would see
 * another's leftovers.
 */
#pragma once

#include "engine/core/Prefs.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ServicesSystem.h"
#include "engine/services/TweenSystem.h"
#include "engine/services/Tweens.h"
#include "support/EngineFixture.h"

namespace titan::test {

// A fresh engine with the service systems and every service back to its local default.
class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Advertising::Reset();
        Advertising::ClearRequests();
        Analytics::Reset();
        Analytics::ClearEvents();
        Application::Reset();
        Application::ClearOpenedUrls();
        LocalNotifications::Reset();
        Tweens::Reset();
        Clock::Reset();
        Prefs::Reset();
        engine->AddSystem(services);
        engine->AddSystem(tweens);
    }
    void TearDown() override {
        // Running tweens are dropped before the base class takes the engine down.
        Tweens::Reset();
        Prefs::Reset();
        EngineFixture::TearDown();
    }

    ServicesSystem services;
    TweenSystem tweens;
};

}  // namespace titan::test
