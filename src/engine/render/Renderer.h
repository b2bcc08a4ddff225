#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VectorTypes.h"
#include "engine/render/BillboardVertex.h"
#include "engine/render/InstanceBatcher.h"

namespace titan {

class Camera;
class ShaderProgram;

struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int instances = 0;
    int cameras = 0;
};

// Draws the loaded scenes through every enabled camera, then the interface overlay, into the
// current OpenGL 3.3 context. One renderer at a time; the window's runner owns it.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current 3.3 core context with GLEW initialised. False with the reason in `error`.
    bool Init(std::string& error);
    static Renderer* Current();

    // Cameras in depth order, then the overlay. Leaves the frame in the back buffer.
    void RenderFrame(int width, int height);
    // Called after the 3D scene with the framebuffer size in pixels; the interface draws there.
    // It may run more than once per game frame (a screenshot redraws).
    void SetOverlay(std::function<void(int width, int height)> overlay) { overlay_ = std::move(overlay); }

    const RenderStats& Stats() const { return stats_; }

    // Redraws the last frame's size and writes it as PNG. False, with a log line, on failure.
    bool SaveScreenshot(const std::string& path);
    // Writes what the back buffer holds now.
    bool WriteBackBufferPng(const std::string& path);
    // The back buffer as RGBA rows from the top, opaque; empty before Init.
    std::vector<uint8_t> ReadBackBuffer(int& width, int& height) const;

private:
    void RenderCamera(const Camera& camera);
    void CollectMeshes(const Camera& camera, const Matrix4& viewProj, std::vector<DrawItem>& items);
    void DrawBatches(const Camera& camera, const Matrix4& viewProj);
    void DrawBillboards(const Camera& camera, const Matrix4& viewProj);
    void SetFog(ShaderProgram& program, const Vector3& eye);

    std::unique_ptr<ShaderProgram> lit_;
    std::unique_ptr<ShaderProgram> billboard_;
    unsigned instanceBuffer_ = 0;
    unsigned billboardVao_ = 0;
    unsigned billboardBuffer_ = 0;
    std::vector<DrawItem> items_;
    InstanceBatcher batcher_;
    std::vector<BillboardVertex> billboardVertices_;
    std::function<void(int, int)> overlay_;
    RenderStats stats_;
    int width_ = 1280;
    int height_ = 720;
    bool ready_ = false;
};

}  // namespace titan
