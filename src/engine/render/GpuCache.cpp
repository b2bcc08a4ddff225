/*
 * Copies meshes and textures into OpenGL objects that hang on the asset itself, and reuses them
 * while nothing changed. Each Upload drops a copy made in an earlier context, returns at once if
 * the version matches, and otherwise sends the data again under the same names. It needs a current
 * context, announced beforehand through ContextCreated. An early return binds nothing, so callers
 * must bind the result themselves.
 */
#include "engine/render/GpuCache.h"

#include <GL/glew.h>

#include "engine/render/GpuResource.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace titan {

namespace {
// Interleaved: position 3, normal 3, uv 2, colour 4 floats.
constexpr int kFloatsPerVertex = 12;

// Owns the GL names of one mesh. An asset can outlive the window, so the destructor deletes them
// only while the context that made them is alive; in a later context the same numbers may name
// other objects.
class GpuMesh : public GpuResource {
public:
    ~GpuMesh() override {
        if (!GpuCache::contextAlive() || generation != GpuCache::generation()) return;
        glDeleteVertexArrays(1, &view.vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
    GpuMeshView view;
    unsigned vbo = 0;
    unsigned ebo = 0;
    // The context count at creation, compared with GpuCache::generation() before the names are
    // used or deleted.
    uint64_t generation = 0;
};

class GpuTexture : public GpuResource {
public:
    ~GpuTexture() override {
        if (GpuCache::contextAlive() && generation == GpuCache::generation()) glDeleteTextures(1, &id);
    }
    unsigned id = 0;
    uint64_t generation = 0;
};
}  // namespace

void GpuCache::ContextCreated() {
    alive_ = true;
    // Raising the count makes all earlier copies stale without visiting them; each is replaced at
    // its asset's next Upload.
    ++generation_;
}

void GpuCache::ContextDestroyed() {
    alive_ = false;
}

const GpuMeshView* GpuCache::Upload(const Mesh& mesh) {
    auto* gpu = dynamic_cast<GpuMesh*>(mesh.gpu.get());
    if (gpu && gpu->generation != generation_) {
        // The destructor sees the old generation and skips its GL deletes, so only the C++ object
        // goes.
        mesh.gpu.reset();
        gpu = nullptr;
    }
    if (gpu && gpu->version == mesh.version()) return &gpu->view;
    if (!gpu) {
        auto fresh = std::make_unique<GpuMesh>();
        gpu = fresh.get();
        gpu->generation = generation_;
        glGenVertexArrays(1, &gpu->view.vao);
        glGenBuffers(1, &gpu->vbo);
        glGenBuffers(1, &gpu->ebo);
        // The vertex array must be bound first: it records the index buffer binding and, at each
        // glVertexAttribPointer call, the vertex buffer bound at that moment.
        glBindVertexArray(gpu->view.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ebo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            // The attributes start at bytes 0, 12, 24 and 32 of a 48-byte vertex.
            offset += sizes[i] * sizeof(float);
        }
        mesh.gpu = std::move(fresh);
    } else {
        glBindVertexArray(gpu->view.vao);
        // The vertex buffer binding is not part of the vertex array, so it is bound again for
        // glBufferData below.
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    }

    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uvs();
    const auto& c = mesh.colors();
    std::vector<float> data;
    data.reserve(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        // Attribute arrays may be shorter than the vertex array; the gaps get an up normal, zero
        // uv and white.
        const Vector3 normal = i < n.size() ? n[i] : Vec3::up;
        const Vector2 texcoord = i < uv.size() ? uv[i] : Vector2(0.0f);
        const Color colour = i < c.size() ? c[i] : Color(1.0f);
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, texcoord.x, texcoord.y,
                                 colour.r, colour.g, colour.b, colour.a});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);

    std::vector<uint32_t> indices;
    gpu->view.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tri = mesh.GetTriangles(s);
        // Ranges count indices, not bytes: submeshes of 36 and 12 indices become (0, 36) and (36,
        // 12).
        gpu->view.submeshes.emplace_back(static_cast<uint32_t>(indices.size()),
                                         static_cast<uint32_t>(tri.size()));
        indices.insert(indices.end(), tri.begin(), tri.end());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu->version = mesh.version();
    return &gpu->view;
}

unsigned GpuCache::Upload(const Texture2D& texture) {
    auto* gpu = dynamic_cast<GpuTexture*>(texture.gpu.get());
    if (gpu && gpu->generation != generation_) {
        texture.gpu.reset();
        gpu = nullptr;
    }
    if (gpu && gpu->version == texture.version()) return gpu->id;
    if (!gpu) {
        auto fresh = std::make_unique<GpuTexture>();
        gpu = fresh.get();
        gpu->generation = generation_;
        glGenTextures(1, &gpu->id);
        texture.gpu = std::move(fresh);
    }
    glBindTexture(GL_TEXTURE_2D, gpu->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool point = texture.filterMode == FilterMode::Point;
    // The trilinear filter below needs a full mip chain, without which the texture would be
    // incomplete. Point filtering reads only the base level.
    if (!point) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Filter and wrap modes are sent along with the pixels, so a change to them reaches the card
    // only with a new version.
    gpu->version = texture.version();
    return gpu->id;
}

}  // namespace titan
