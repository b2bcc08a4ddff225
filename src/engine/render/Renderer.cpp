/*
 * Draws a frame by visiting the cameras in turn: each clears what its flags ask for, draws the
 * meshes it can see in instanced batches, then blends lines and particles over them. An overlay
 * callback, if set, runs last. Init must succeed before anything is drawn; until then RenderFrame
 * does nothing. Item, batch and vertex lists are members refilled for each camera, and the drawing
 * passes put blending and depth writes back when they finish, because the next clear and pass rely
 * on it.
 */
#include "engine/render/Renderer.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DriverLeakGuard.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace titan {

namespace {
// Set at the end of a successful Init. The destructor clears it only if it still points to that
// renderer, so a newer one stays current.
Renderer* gCurrent = nullptr;

// Passes only enabled components whose object sits in a loaded scene and is not waiting to be
// destroyed.
bool Drawable(const Component& c) {
    return c.isActiveAndEnabled() && c.gameObject()->scene() && c.gameObject()->scene()->loaded() &&
           !c.gameObject()->pendingDestroy();
}

// Sphere-against-frustum: false only when the sphere lies wholly outside one plane.
bool InFrustum(const Matrix4& m, const Vector3& centre, float radius) {
    // Clip coordinates are the matrix rows dotted with the point, so -w <= x becomes (row 3 + row
    // 0) dot point >= 0, and likewise for the other five planes.
    const Vector4 rows[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    const Vector4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (const Vector4& p : planes) {
        const float len = glm::length(Vector3(p));
        // A plane with no usable normal can't be divided by its length, so it culls nothing.
        if (len < 1e-8f) continue;
        // Dividing by the length gives a distance in world units. With radius 2, a centre 1.5
        // outside the plane is kept and one 2.5 outside is culled.
        if ((glm::dot(Vector3(p), centre) + p.w) / len < -radius) return false;
    }
    return true;
}

const std::shared_ptr<Texture2D>& SoftDot() {
    // Built on the first call and shared by every particle system that has no texture of its own.
    static const std::shared_ptr<Texture2D> dot = ProceduralTextures::SoftDot(64);
    return dot;
}
}  // namespace

Renderer::Renderer() = default;

// Init creates its buffers only after both shaders build and sets ready_ last, so ready_ being
// false means there are no buffers to delete here.
Renderer::~Renderer() {
    if (ready_) {
        glDeleteBuffers(1, &instanceBuffer_);
        glDeleteBuffers(1, &billboardBuffer_);
        glDeleteVertexArrays(1, &billboardVao_);
    }
    lit_.reset();
    billboard_.reset();
    if (ready_) GpuCache::ContextDestroyed();
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::Current() {
    return gCurrent;
}

// Returns false as soon as a shader fails to build, leaving ready_ unset, with the error string
// passed on to Build for the reason.
bool Renderer::Init(std::string& error) {
    DriverLeakGuard ignoreDriverLeaks;
    lit_ = std::make_unique<ShaderProgram>();
    billboard_ = std::make_unique<ShaderProgram>();
    if (!lit_->Build("lit shader", RenderShaders::kLitVertex, RenderShaders::kLitFragment, error))
        return false;
    if (!billboard_->Build("billboard shader", RenderShaders::kBillboardVertex,
                           RenderShaders::kBillboardFragment, error))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardBuffer_);
    // The vertex array records each attribute pointer together with the buffer bound at that
    // moment, so the buffer must be bound first. DrawBillboards then needs only to bind the array.
    // Locations 0, 1 and 2 match the billboard vertex shader.
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    const GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    glBindVertexArray(0);
    GpuCache::ContextCreated();
    ready_ = true;
    gCurrent = this;
    return true;
}

void Renderer::RenderFrame(int width, int height) {
    if (!ready_) return;
    // A minimised window can report zero; at least one pixel keeps later divisions by the size
    // valid.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Camera::SetScreenSize(width_, height_);
    stats_ = {};
    glViewport(0, 0, width_, height_);
    // glClear leaves depth untouched while depth writes are masked off, so they are turned on
    // first.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cameras draw in list order into the same buffer, so a later one lands over an earlier one
    // unless it clears.
    for (Camera* camera : Camera::allCameras()) {
        if (!camera->gameObject()->scene() || !camera->gameObject()->scene()->loaded()) continue;
        RenderCamera(*camera);
        ++stats_.cameras;
    }
    if (overlay_) {
        glViewport(0, 0, width_, height_);
        // With the depth test off, the overlay covers the scene whatever depths the cameras left
        // behind.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        overlay_(width_, height_);
    }
    glBindVertexArray(0);
}

// Clears by flag, then draws. Depth keeps the earlier picture but lets this camera draw over it;
// Nothing also keeps the old depths, so earlier geometry can still hide new geometry. Batches go
// before billboards, which are blended over them and tested against their depths.
void Renderer::RenderCamera(const Camera& camera) {
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color c = camera.clearFlags == CameraClearFlags::Skybox ? RenderSettings::skyColor
                                                                          : camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const Matrix4 viewProj = camera.ViewProjection();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Fronts run clockwise in the left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawBatches(camera, viewProj);
    DrawBillboards(camera, viewProj);
}

// Fills items with one entry per visible submesh. The list is emptied before the engine check, so
// without an engine the caller gets no items instead of those of the previous camera.
void Renderer::CollectMeshes(const Camera& camera, const Matrix4& viewProj, std::vector<DrawItem>& items) {
    items.clear();
    Engine* engine = Engine::Current();
    if (!engine) return;
    const Transform* eye = camera.transform();
    const Vector3 eyePos = eye->position();
    const Vector3 eyeForward = eye->forward();
    for (Component* c : engine->registry().AllOfType(MeshRenderer::StaticType())) {
        auto* r = static_cast<MeshRenderer*>(c);
        if (!r->mesh || r->materials.empty() || !Drawable(*r)) continue;
        if (!LayerMask::Contains(camera.cullingMask, r->gameObject()->layer())) continue;
        const Matrix4& model = r->transform()->localToWorldMatrix();
        const MeshBounds& b = r->mesh->bounds();
        const Vector3 centre = Vector3(model * Vector4(b.center, 1.0f));
        // The largest axis scale is used so that a stretched mesh isn't culled too early. Extents
        // (1, 2, 2) have length 3; with a largest scale of 2 the radius is 6.
        const float scale = std::max(
            {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        if (!InFrustum(viewProj, centre, glm::length(b.extents) * scale)) continue;
        // Depth is measured along the view direction, not as straight-line distance, and all
        // submeshes of one object share it.
        const float depth = glm::dot(centre - eyePos, eyeForward);
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            if (r->mesh->GetTriangles(s).empty()) continue;
            const auto material = r->MaterialFor(s);
            if (!material) continue;
            // The mesh and material pointers own nothing, so the list is only good while the
            // renderers keep both alive.
            items.push_back(
                DrawItem{r->mesh.get(), s, material.get(), model, depth, material->IsTransparent()});
        }
    }
}

void Renderer::SetFog(ShaderProgram& program, const Vector3& eye) {
    program.Set("uEye", eye);
    program.Set("uFogColor", RenderSettings::fogColor);
    // The enum's order is part of the shader's contract: Linear is 0, Exponential 1 and
    // ExponentialSquared 2, and the shader splits them at 0.5 and 1.5. -1 turns fog off. Both
    // callers make the program current before calling this.
    const float mode = RenderSettings::fog ? static_cast<float>(RenderSettings::fogMode) : -1.0f;
    program.Set("uFog", Vector4(mode, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                                RenderSettings::fogDensity));
}

// Collects the visible items, lets the batcher group them, uploads all instance matrices in one go
// and then draws each batch from its own slice of that buffer.
void Renderer::DrawBatches(const Camera& camera, const Matrix4& viewProj) {
    DriverLeakGuard ignoreDriverLeaks;  // the driver builds shader variants at first draw
    CollectMeshes(camera, viewProj, items_);
    batcher_.Build(items_);
    if (batcher_.batches().empty()) return;
    const auto& instances = batcher_.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Matrix4)),
                 instances.data(), GL_STREAM_DRAW);

    ShaderProgram& p = *lit_;
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uTexture", 0);
    SetFog(p, camera.transform()->position());
    const Light* sun = Light::Sun();
    // Without a sun the light colour is zero, so the fallback direction has no visible effect and
    // only ambient light remains.
    p.Set("uLightDirection",
          sun ? glm::normalize(sun->direction()) : glm::normalize(Vector3(0.3f, -1.0f, 0.5f)));
    p.Set("uLightColor", sun ? Vector3(sun->color) * sun->intensity : Vector3(0.0f));
    p.Set("uAmbient", Vector3(RenderSettings::ambientLight));
    glActiveTexture(GL_TEXTURE0);

    // Tracks the current state so that blending is switched only when a batch differs from the one
    // before. Transparent batches still test depth but don't write it, so they can't hide what is
    // drawn after them.
    bool blending = false;
    for (const DrawBatch& b : batcher_.batches()) {
        const GpuMeshView* mesh = GpuCache::Upload(*b.mesh);
        // Skips a batch whose mesh has no GPU copy, or whose submesh index would run past the list
        // read below.
        if (!mesh || b.submesh >= static_cast<int>(mesh->submeshes.size())) continue;
        const Material& m = *b.material;
        if (b.transparent != blending) {
            blending = b.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // The shader samples a texture in any case, so one must be bound even when the material
        // has none.
        const Texture2D& tex = m.mainTexture ? *m.mainTexture : *Texture2D::White();
        glBindTexture(GL_TEXTURE_2D, GpuCache::Upload(tex));
        p.Set("uColor", m.color());
        p.Set("uTexST", Vector4(m.mainTextureScale, m.mainTextureOffset));
        // Two properties feed one flash uniform, and the stronger alpha wins: 0.2 in _Flash
        // against 0.6 in _DamageColor shows the latter. A tie goes to _Flash.
        const Color flashA = m.GetColor("_Flash", Color(0.0f));
        const Color flashB = m.GetColor("_DamageColor", Color(0.0f));
        p.Set("uFlash", flashA.a >= flashB.a ? flashA : flashB);
        p.Set("uEmission", Vector3(m.GetColor("_EmissionColor", Color(0.0f))));
        // The two fades multiply, so 0.5 and 0.5 leave 0.25, while the burn values below take the
        // larger. Fade only scales alpha, so it shows only in batches that blend.
        p.Set("uFade", std::clamp(m.GetFloat("_Fade", 1.0f) * m.GetFloat("_Visibility", 1.0f), 0.0f, 1.0f));
        p.Set("uBurn",
              std::clamp(std::max(m.GetFloat("_Burn", 0.0f), m.GetFloat("_BurnLevel", 0.0f)), 0.0f, 1.0f));
        p.Set("uUnlit", m.unlit ? 1 : 0);

        glBindVertexArray(mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The slice start goes into the attribute offsets, since a plain instanced draw has no
        // first-instance argument. With firstInstance 10 the columns start at bytes 640, 656, 672
        // and 688. The pointers are stored in the mesh's own vertex array, so they are set again
        // for each batch.
        const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(Matrix4);
        for (GLuint col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(4 + col);
            glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                  reinterpret_cast<void*>(base + col * sizeof(Vector4)));
            // A divisor of 1 moves to the next matrix once per instance instead of once per
            // vertex.
            glVertexAttribDivisor(4 + col, 1);
        }
        const auto [first, count] = mesh->submeshes[static_cast<size_t>(b.submesh)];
        // The range counts indices, but the call wants a byte offset, hence the multiplication by
        // the index size.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)),
                                static_cast<GLsizei>(b.instanceCount));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int64_t>(count / 3) * b.instanceCount;
        stats_.instances += static_cast<int>(b.instanceCount);
    }
    // If the last batch was transparent, depth writes would stay off and the next camera's depth
    // clear would do nothing.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Gathers the quads of all visible lines and particle systems into one vertex list, uploads it
// once and draws it run by run. The quads are turned towards the eye, so they are rebuilt for each
// camera.
void Renderer::DrawBillboards(const Camera& camera, const Matrix4& viewProj) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const Transform* eye = camera.transform();
    const Vector3 eyePos = eye->position();

    // A slice of the shared vertex list drawn with one texture and tint. It stores offsets, not
    // pointers, because the list may move as it grows.
    struct Run {
        const Material* material;
        const Texture2D* texture;
        size_t first;
        size_t count;
    };
    std::vector<Run> runs;
    billboardVertices_.clear();
    auto visible = [&](const Component& c) {
        return Drawable(c) && LayerMask::Contains(camera.cullingMask, c.gameObject()->layer());
    };
    for (Component* c : engine->registry().AllOfType(LineRenderer::StaticType())) {
        auto* line = static_cast<LineRenderer*>(c);
        if (!visible(*line)) continue;
        const size_t first = billboardVertices_.size();
        line->BuildQuads(eyePos, billboardVertices_);
        const Material* m = line->material.get();
        const Texture2D* tex = m && m->mainTexture ? m->mainTexture.get() : Texture2D::White().get();
        // A line may add no vertices, and then it gets no run and no draw call.
        if (billboardVertices_.size() > first)
            runs.push_back({m, tex, first, billboardVertices_.size() - first});
    }
    for (Component* c : engine->registry().AllOfType(ParticleSystem::StaticType())) {
        auto* ps = static_cast<ParticleSystem*>(c);
        if (!visible(*ps) || ps->particleCount() == 0) continue;
        const size_t first = billboardVertices_.size();
        ps->BuildQuads(eye->right(), eye->up(), billboardVertices_);
        const Material* m = ps->material.get();
        const Texture2D* tex = m && m->mainTexture ? m->mainTexture.get() : SoftDot().get();
        runs.push_back({m, tex, first, billboardVertices_.size() - first});
    }
    if (runs.empty()) return;

    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(billboardVertices_.size() * sizeof(BillboardVertex)),
                 billboardVertices_.data(), GL_STREAM_DRAW);
    ShaderProgram& p = *billboard_;
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uTexture", 0);
    SetFog(p, eyePos);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is tested but not written: solid meshes hide billboards, while billboards don't cut
    // holes in each other. Runs keep the order they were gathered in, lines before particles.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs) {
        glBindTexture(GL_TEXTURE_2D, GpuCache::Upload(*r.texture));
        p.Set("uColor", r.material ? r.material->color() : Color(1.0f));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int64_t>(r.count / 3);
    }
    // Restored for the next camera, whose depth clear needs writes enabled.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Reads the last drawn frame, so it must run before the buffers are swapped, after which the back
// buffer's contents are undefined. The size is reported even when the renderer isn't ready and the
// pixel list is empty.
std::vector<uint8_t> Renderer::ReadBackBuffer(int& width, int& height) const {
    width = width_;
    height = height_;
    if (!ready_) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, image rows top-down; the window is opaque whatever alpha says.
    std::vector<uint8_t> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // With height 3, output row 0 comes from row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height_ - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    return flipped;
}

// Returns false and logs the reason when the renderer isn't ready or the file can't be written.
bool Renderer::WriteBackBufferPng(const std::string& path) {
    if (!ready_) {
        Log::Error("Screenshot '" + path + "': there is no window to take it from");
        return false;
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = ReadBackBuffer(w, h);
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        Log::Error("Screenshot '" + path + "': could not write the file");
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

// Draws the frame again at the last used size, because an earlier swap may have left the back
// buffer undefined. If the renderer isn't ready, the drawing does nothing and the write reports
// the error.
bool Renderer::SaveScreenshot(const std::string& path) {
    RenderFrame(width_, height_);
    return WriteBackBufferPng(path);
}

}  // namespace titan
