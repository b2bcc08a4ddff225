/*
 * Measures the interface system on a fixed menu: laying it out, building its draw lists and
 * testing a pointer against it. Each benchmark builds its own scene before its timed loop, so
 * creating the objects is not counted. The scene constructor runs one engine frame at the end, and
 * the loops then call the UI system directly without running further frames.
 */
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace titan {
namespace {

// A full-screen menu of about 300 graphics: a backdrop, 12 panels of 8 labelled buttons, 60 stat
// labels and 30 radial cooldown dials, at 1280x720.
class UiBenchScene {
public:
    UiBenchScene() {
        engine = std::make_unique<Engine>();
        ui = std::make_unique<UiSystem>();
        ui->SetScreenSize(1280, 720);
        Scene& scene = engine->scenes().active();
        GameObject* root = scene.CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        // Creates a child of the given parent with its own RectTransform, so pos is an offset
        // within that parent and not a screen position.
        auto rect = [&](const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
            GameObject* o = scene.CreateObject(name, parent->transform());
            auto* rt = o->AddComponent<RectTransform>();
            rt->anchoredPosition = pos;
            rt->sizeDelta = size;
            return o;
        };
        GameObject* backdrop = rect("backdrop", root, {0, 0}, {1920, 1080});
        backdrop->AddComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 1.0f};
        for (int p = 0; p < 12; ++p) {
            // Four columns by three rows: x goes from -750 to 750 and y from 300 down to -300, so
            // panel 11 sits at (750, -300).
            GameObject* panel =
                rect("panel", backdrop, {-750.0f + (p % 4) * 500.0f, 300.0f - (p / 4) * 300.0f}, {460, 280});
            panel->AddComponent<Image>()->cornerRadius = 12;
            for (int b = 0; b < 8; ++b) {
                GameObject* button =
                    rect("button", panel, {-165.0f + (b % 4) * 110.0f, 60.0f - (b / 4) * 120.0f}, {100, 100});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                GameObject* label = rect("label", button, {0, 0}, {100, 40});
                auto* text = label->AddComponent<Text>();
                // Numbers run on across panels, from 1 for the first button of panel 0 to 96 for
                // the last of panel 11.
                text->text = "Level " + std::to_string(p * 8 + b + 1);
                text->alignment = TextAnchor::MiddleCenter;
                text->fontSize = 20;
            }
        }
        for (int i = 0; i < 60; ++i) {
            // Ten rows of six. Rows are only 6 units apart but 30 high, so neighbouring rows
            // overlap.
            auto* t = rect("stat", root, {-900.0f + (i % 6) * 300.0f, -420.0f - (i / 6) * 6.0f}, {280, 30})
                          ->AddComponent<Text>();
            t->text = "Coins: " + std::to_string(i * 1000) + "  Kills: " + std::to_string(i);
            t->outline = i % 2 == 0;
        }
        for (int i = 0; i < 30; ++i) {
            auto* dial = rect("dial", root, {-900.0f + i * 60.0f, 480.0f}, {50, 50})->AddComponent<Image>();
            dial->type = ImageType::Filled;
            dial->fillMethod = FillMethod::Radial360;
            // Fill grows by a thirtieth per dial, from an empty first one to 29/30 on the last.
            dial->SetFillAmount(static_cast<float>(i) / 30.0f);
        }
        engine->RunFrames(1);
    }
    ~UiBenchScene() {
        // The UI system goes first, while the engine and its scene still stand.
        ui.reset();
        engine.reset();
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<UiSystem> ui;
};

void BM_UiLayout(benchmark::State& state) {
    UiBenchScene scene;
    for (auto _ : state) {
        scene.ui->Layout();
        benchmark::DoNotOptimize(scene.ui->layout().items().data());
    }
    // The constructor adds 295 images and texts: 1 backdrop, 12 panels, 96 buttons, 96 labels, 60
    // stats and 30 dials.
    state.counters["graphics"] = static_cast<double>(scene.ui->layout().items().size());
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

void BM_UiBuildDrawLists(benchmark::State& state) {
    UiBenchScene scene;
    for (auto _ : state)
        scene.ui->BuildDrawLists();
    state.counters["graphics"] = static_cast<double>(scene.ui->layout().items().size());
    state.counters["vertices"] = scene.ui->backgroundList()->VtxBuffer.Size;
}
BENCHMARK(BM_UiBuildDrawLists)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    UiBenchScene scene;
    float x = 0;
    for (auto _ : state) {
        // Sweeps along the middle row in steps of 7, from 7 up to 1281 and then from 0 again, so
        // the queries cover different columns.
        x = x > 1280 ? 0 : x + 7;
        benchmark::DoNotOptimize(scene.ui->IsPointerOverUi({x, 360}));
    }
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
