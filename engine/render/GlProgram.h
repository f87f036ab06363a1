#pragma once

#include <epoxy/gl.h>

#include <memory>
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
    /// Keeps the sources and builds on first use: every linked program costs a software
    /// driver memory for as long as it lives, and some variants are never drawn with.
    void BuildLater(const char* name, std::string vertex, std::string fragment, bool es);
    /// Builds a program kept for later; an unbuildable one is logged once and draws nothing.
    void Use();
    GLint Uniform(const char* name);
    GLuint Id() const { return id_; }
    /// Programs linked so far in this process.
    static unsigned Linked() { return linked_; }

private:
    struct Sources {
        std::string name, vertex, fragment;
        bool es = false;
    };
    void BuildNow();

    static inline unsigned linked_ = 0;
    GLuint id_ = 0;
    std::unique_ptr<Sources> later_;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace engine
