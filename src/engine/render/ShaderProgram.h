#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/VectorTypes.h"

namespace titan {

// A linked GLSL program with its uniform locations looked up once. Needs a current context.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's words in `error`.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void Use() const;
    unsigned id() const { return program_; }

    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const Vector2& v);
    void Set(const char* uniform, const Vector3& v);
    void Set(const char* uniform, const Vector4& v);
    void Set(const char* uniform, const Matrix4& v);

private:
    int Location(const char* uniform);

    unsigned program_ = 0;
    std::unordered_map<const char*, int> locations_;  // keyed by the literal's address
};

}  // namespace titan
