// Renders a known scene into a real window (a private Xvfb when no display is set) and checks
// the pixels: the sky, a lit red box, an unmirrored box to the right, and interface text.
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/render/Camera.h"
#include "engine/render/DriverLeakGuard.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/XvfbDisplay.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// DrawLabel fails the test when this font is not installed, whereas a missing display skips it.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgb {
    int r, g, b;
};

// A test builds its scene with the helpers, calls Render, and then reads the stored image through
// At or AtWorld. Reading before Render would index an empty buffer.
class RendererPixelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!display_.available()) GTEST_SKIP() << "no display: " << display_.why();
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        std::string error;
        if (!window_.Open(settings, error)) GTEST_SKIP() << "no OpenGL 3.3 window: " << error;
        // A window exists by now, so a renderer that cannot start is a real failure and not a
        // limit of the machine.
        ASSERT_TRUE(renderer_.Init(error)) << error;
        RenderSettings::Reset();
        // Set after the reset, which would otherwise undo it. In bytes this colour is 51, 102,
        // 204, the values the sky checks expect.
        RenderSettings::skyColor = Color(0.2f, 0.4f, 0.8f, 1.0f);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, so the flag tells whether there is a context
        // to destroy. The back end keeps its data in that context and must go first. Both steps
        // run while the window is still open, because members are destroyed later.
        if (imgui_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui::DestroyContext();
        }
        EngineFixture::TearDown();
    }

    GameObject* Box(const char* name, const Vector3& position, const Color& color, float size) {
        GameObject* o = Create(name);
        o->transform()->SetPosition(position);
        // The built-in cube is one unit wide, so the scale is the edge length.
        o->transform()->SetLocalScale(Vector3(size));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Builtin(PrimitiveType::Cube);
        r->SetMaterial(Material::Create(color));
        return o;
    }
    Camera* MakeCamera() {
        GameObject* o = Create("Main Camera");
        o->SetTag("MainCamera");
        // With no rotation the camera looks along +Z, straight at the origin 6 units ahead.
        o->transform()->SetPosition(Vector3(0.0f, 0.0f, -6.0f));
        return o->AddComponent<Camera>();
    }
    void MakeSun() {
        GameObject* o = Create("Sun");
        // Shines forward and down, so the faces turned to the camera are lit.
        o->transform()->SetForward(glm::normalize(Vector3(0.2f, -0.4f, 1.0f)));
        o->AddComponent<Light>();
    }
    void DrawLabel(const char* text) {
        DriverLeakGuard ignoreDriverLeaks;
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imgui_ = true;
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the test writes nothing into the source tree
        font_ = io.Fonts->AddFontFromFileTTF(kFont, 32.0f);
        ASSERT_NE(font_, nullptr) << "missing font " << kFont;
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
        // Kept as a copy because the overlay below reads the text later, when it is called.
        label_ = text;
        renderer_.SetOverlay([this](int w, int h) {
            DriverLeakGuard ignoreDriverLeaks;  // the back end compiles its shaders on first use
            ImGuiIO& frameIo = ImGui::GetIO();
            // No platform back end fills in the size and time step here, so they are set by hand
            // before NewFrame.
            frameIo.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
            frameIo.DeltaTime = 1.0f / 60.0f;
            ImGui_ImplOpenGL3_NewFrame();
            ImGui::NewFrame();
            ImGui::GetForegroundDrawList()->AddText(font_, 32.0f, ImVec2(20.0f, 20.0f),
                                                    IM_COL32(255, 255, 255, 255), label_.c_str());
            ImGui::Render();
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        });
    }
    void Render() {
        Frames(1);
        renderer_.RenderFrame(window_.drawableWidth(), window_.drawableHeight());
        // Fills width_ and height_ as well as returning the pixels, four bytes for each. At
        // depends on all three.
        pixels_ = renderer_.ReadBackBuffer(width_, height_);
        ASSERT_EQ(pixels_.size(), static_cast<size_t>(width_) * height_ * 4);
    }
    Rgb At(int x, int y) const {  // y from the top
        // Rows are stored from the top, four bytes per pixel, and alpha is left out. There is no
        // range check, so x and y must lie inside the image.
        const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    Rgb AtWorld(const Camera& camera, const Vector3& p) const {
        const Vector3 s = camera.WorldToScreenPoint(p);
        // Screen points count y from the bottom and image rows from the top, so in a 360 pixel
        // high image a y of 0 becomes row 359.
        return At(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
    }

    // Members are destroyed in reverse order: the renderer before the window whose context it
    // uses, and the window before the display it is shown on. Keep this order.
    XvfbDisplay display_;
    Window window_;
    Renderer renderer_;
    bool imgui_ = false;
    ImFont* font_ = nullptr;
    std::string label_;
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(RendererPixelTest, KnownSceneShowsSkyLitBoxRightHandBoxAndLabel) {
    Camera* camera = MakeCamera();
    MakeSun();
    Box("Red", Vec3::zero, Color(0.9f, 0.1f, 0.1f, 1.0f), 1.5f);
    Box("Right", Vector3(2.5f, 0.0f, 0.0f), Color(0.1f, 0.9f, 0.1f, 1.0f), 1.0f);
    DrawLabel("TITAN STREETS");
    Render();
    ASSERT_EQ(width_, kWidth);

    for (int x = 0; x < width_; x += 37) {
        // The label starts at row 20, so it leaves the top row to the sky.
        const Rgb sky = At(x, 0);
        EXPECT_NEAR(sky.r, 51, 3) << "top row x=" << x;
        EXPECT_NEAR(sky.g, 102, 3);
        EXPECT_NEAR(sky.b, 204, 3);
    }

    const Rgb centre = At(width_ / 2, height_ / 2);
    // At full brightness a red of 0.9 would be about 230 and the other channels about 26. The
    // limits leave room for shading.
    EXPECT_GT(centre.r, 120) << "the box is lit, not only ambient";
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);

    // +X is on the right of a camera looking along +Z, and nothing is drawn at the mirror place.
    const Rgb right = AtWorld(*camera, Vector3(2.5f, 0.0f, -0.5f));
    EXPECT_GT(camera->WorldToScreenPoint(Vector3(2.5f, 0.0f, 0.0f)).x, width_ / 2.0f);
    EXPECT_GT(right.g, 120);
    EXPECT_LT(right.r, 80);
    // The red box ends at x = -0.75, so the sky must show through here. Green at this spot would
    // mean the picture is mirrored.
    const Rgb mirror = AtWorld(*camera, Vector3(-2.5f, 0.0f, -0.5f));
    EXPECT_NEAR(mirror.b, 204, 3);

    int light = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 300; ++x) {
            const Rgb p = At(x, y);
            // The sky reaches 204 in blue but just 51 in red, so requiring all three channels
            // counts the white text and not the background.
            if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
        }
    EXPECT_GT(light, 100) << "the label's glyphs";

    const RenderStats& stats = renderer_.Stats();
    // The two boxes have different materials and cannot share a draw call. A cube has 12
    // triangles, which makes 24, and the label is not counted.
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 24);
}

TEST_F(RendererPixelTest, HigherDepthCameraDrawsLastAndScreenshotIsWritten) {
    Camera* back = MakeCamera();
    // This camera is created first but has the higher depth, so drawing in creation order would
    // let the other one clear over it.
    back->depth = 5.0f;
    back->clearFlags = CameraClearFlags::SolidColor;
    back->backgroundColor = Color(1.0f, 1.0f, 0.0f, 1.0f);
    GameObject* otherObject = Create("Other Camera");
    Camera* first = otherObject->AddComponent<Camera>();
    first->depth = -1.0f;  // cleared over by the camera of depth 5
    Render();
    // The scene has no boxes, so this pixel shows which camera cleared last: yellow is the one of
    // depth 5.
    const Rgb p = At(5, 5);
    EXPECT_GT(p.r, 250);
    EXPECT_GT(p.g, 250);
    EXPECT_LT(p.b, 5);
    EXPECT_EQ(renderer_.Stats().cameras, 2);

    const std::string path = ::testing::TempDir() + "titan_render_shot.png";
    ASSERT_TRUE(renderer_.SaveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG file carries these letters in bytes 1 to 3 of its signature, so this checks the format
    // and not just that a file exists.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
}

}  // namespace
}  // namespace titan::test
