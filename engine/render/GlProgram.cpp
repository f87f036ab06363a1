/*
 * Turns a vertex and a fragment source into a linked GL program, at once through Build or on first
 * need through BuildLater. BuildLater only stores the sources; Use and Uniform both go through
 * BuildNow, which hands them to Build. Everything but BuildLater makes GL calls, so the context
 * must be current.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace engine {

namespace {

GLuint Compile(GLenum type, const std::string& source, const char* name) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the log terminated even when the driver reports a length of 0.
        std::vector<char> log(std::size_t(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error(std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") +
                   log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const std::string& vertex, const std::string& fragment, bool es) {
    std::string header =
        es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" : "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, name);
    if (!vs || !fs) {
        // Both stages are compiled before this test, so one run logs the errors of both; the one
        // that did compile is freed here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, the shaders are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + name + " (link): " + log);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    ++linked_;
    return true;
}

void GlProgram::BuildLater(const char* name, std::string vertex, std::string fragment, bool es) {
    later_ = std::make_unique<Sources>(Sources{name, std::move(vertex), std::move(fragment), es});
}

void GlProgram::BuildNow() {
    if (!later_) return;
    // Emptying later_ before building means a failed build is not tried, or logged, again on every
    // Use.
    std::unique_ptr<Sources> s = std::move(later_);
    Build(s->name.c_str(), s->vertex, s->fragment, s->es);
}

void GlProgram::Use() {
    BuildNow();
    glUseProgram(id_);
}

GLint GlProgram::Uniform(const char* name) {
    BuildNow();
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A location of -1 is cached too, so a name the linker dropped is looked up once.
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace engine
