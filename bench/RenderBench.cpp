// Frame time of the windowed renderer: a city block of 2,000 boxes in 10 materials plus a
// full-screen interface overlay, at 1280x720. Needs a display: run under
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./titan_bench --benchmark_filter=BM_Render
#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace titan {
namespace {

// Builds a grid of boxes that share their materials: box i takes material i % materialCount, so
// 2000 boxes over 10 materials put 200 on each. materialCount must be at least 1 when there are
// boxes. Heights come from Random, so the caller seeds it first to get the same city on each run.
void BuildCity(Scene& scene, int boxes, int materialCount) {
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < materialCount; ++i) {
        // Over ten materials red climbs from 0.4 to 0.94 while blue falls from 0.9 to 0.45. From
        // the twelfth material on, red would pass 1.
        const Color tint(0.4f + 0.06f * i, 0.5f, 0.9f - 0.05f * i, 1.0f);
        materials.push_back(Material::Create(
            tint,
            ProceduralTextures::Windows(128, Color(0.6f), Color(1.0f, 0.9f, 0.6f, 1.0f), 4, 8, 0.3f, i + 1)));
    }
    // Rounding up leaves room for each box: for 2000 the root is 44.7, so side is 45 and the last
    // of the 45 rows holds only 20.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes))));
    for (int i = 0; i < boxes; ++i) {
        GameObject* o = scene.CreateObject("Building");
        const float height = Random::Range(4.0f, 30.0f);
        // With side 45, x runs from -264 to 264 and z from 0 to 528. Half the height in y rests a
        // cube centred on its origin on the ground plane.
        o->transform()->SetPosition(Vector3((i % side - side / 2) * 12.0f, height / 2, (i / side) * 12.0f));
        o->transform()->SetLocalScale(Vector3(8.0f, height, 8.0f));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Builtin(PrimitiveType::Cube);
        r->SetMaterial(materials[static_cast<size_t>(i % materialCount)]);
    }
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0.0f, 60.0f, -80.0f));
    cam->transform()->SetEulerAngles(Vector3(25.0f, 0.0f, 0.0f));
    // The far corners of a 2000-box city lie about 665 units from the camera, so this far plane
    // cuts none of it off.
    cam->AddComponent<Camera>()->farClipPlane = 2000.0f;
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform()->SetEulerAngles(Vector3(50.0f, 30.0f, 0.0f));
    sun->AddComponent<Light>();
    RenderSettings::fog = true;
}

// A busy interface: panels, bars and labels over the whole screen.
void DrawInterface(int w, int h) {
    ImGuiIO& io = ImGui::GetIO();
    // No platform backend feeds ImGui here, so size and time step are set by hand; both must be in
    // place before ImGui::NewFrame.
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The foreground list needs no ImGui window and draws above any that exist.
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    for (int i = 0; i < 300; ++i) {
        // 300 cells fill 20 columns by 15 rows. At 1280x720 a cell is 64 by 48 pixels, so the last
        // one, i = 299, starts at (1216, 672).
        const float x = static_cast<float>((i % 20) * (w / 20));
        const float y = static_cast<float>((i / 20) * (h / 15));
        dl->AddRectFilled(ImVec2(x + 2, y + 2), ImVec2(x + w / 20.0f - 2, y + h / 15.0f - 2),
                          IM_COL32(20, 30, 60, 90), 4.0f);
        // Bar lengths cycle through 0, 6, 12 and so on up to 36 pixels, so every seventh bar has
        // no width.
        dl->AddRectFilled(ImVec2(x + 6, y + 30), ImVec2(x + 6 + (i % 7) * 6.0f, y + 36),
                          IM_COL32(220, 60, 40, 200));
        dl->AddText(ImVec2(x + 6, y + 6), IM_COL32(255, 255, 255, 255), "Score 1234");
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void BM_RenderCityFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int boxes = static_cast<int>(state.range(0));
    Random::InitState(7);
    Engine engine;
    Window window;
    WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    // With vsync on, the swap could wait for the display and the times would show its refresh rate
    // instead of the work.
    settings.vsync = false;
    std::string error;
    // The window comes first because the renderer and the ImGui backend need its OpenGL context.
    if (!window.Open(settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ImGui::CreateContext();
    ImGui::GetIO().Fonts->AddFontFromFileTTF("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18.0f);
    ImGui_ImplOpenGL3_Init("#version 330");
    renderer.SetOverlay(DrawInterface);
    BuildCity(engine.scenes().active(), boxes, 10);
    // One frame runs untimed, which keeps first-frame work of the new scene out of the samples.
    engine.RunFrames(1);

    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(Engine::kHeadlessFrame);
        renderer.RenderFrame(window.drawableWidth(), window.drawableHeight());
        window.SwapBuffers();
        // Waits until the GPU has finished; without it the clock could stop while commands are
        // still queued.
        glFinish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::sort(times.begin(), times.end());
    // With 300 sorted samples this picks index 150, the upper of the two middle values, and turns
    // seconds into milliseconds.
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2] * 1000.0;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
    state.counters["instances"] = renderer.Stats().instances;

    // The backend frees its OpenGL objects, so it goes before the ImGui context and while the
    // window still exists. The reset then undoes the fog that BuildCity switched on globally.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    RenderSettings::Reset();
}
// Manual time makes the library report the values given to SetIterationTime, and the fixed count
// keeps the median over 300 frames.
BENCHMARK(BM_RenderCityFrame)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace titan
