#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

/// A linked shader program with cached uniform locations. Sources are written for
/// GLSL 3.30 core and the GLSL ES 3.00 subset; the version line is prepended here.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// False (logged, with the compiler's message) when it does not compile or link.
    bool Build(const char* name, const std::string& vertex, const std::string& fragment, bool es);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);
    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace engine
