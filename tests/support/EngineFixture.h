#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan::test {

// A fresh engine per test with an empty active scene, stepped frame by frame at 60 fps.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Random::InitState(1);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override { engine.reset(); }

    Scene& scene() { return engine->scenes().active(); }
    GameObject* Create(const std::string& name, GameObject* parent = nullptr) {
        return scene().CreateObject(name, parent ? parent->transform() : nullptr);
    }
    void Frames(int n = 1) { engine->RunFrames(n); }
    // Runs whole frames until at least `seconds` of game time have passed.
    void Seconds(float seconds) {
        float end = Time::unscaledTime() + seconds - 1e-4f;
        while (Time::unscaledTime() < end)
            engine->Frame(Engine::kHeadlessFrame);
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace titan::test
