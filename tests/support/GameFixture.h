#pragma once

#include <memory>

#include "app/GameSystems.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Prefs.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "support/EngineFixture.h"

namespace titan::test {

// A fresh engine with the game's systems attached, an empty in-memory store, class-wide values
// and the services' records cleared: what screen tests that build real scenes start from.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetGameState();
        Advertising::ClearRequests();
        Analytics::ClearEvents();
        Application::ClearOpenedUrls();
        systems = std::make_unique<GameSystems>(false);
        systems->Attach(*engine);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        systems.reset();
        ResetGameState();
        Time::SetTimeScale(1.0f);
    }

    std::unique_ptr<GameSystems> systems;

private:
    static void ResetGameState() {
        Prefs::Reset();
        ClassWideReset::ResetAll();
        Clock::Reset();
    }
};

}  // namespace titan::test
