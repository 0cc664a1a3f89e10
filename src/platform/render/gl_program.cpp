#include "platform/render/gl_program.h"

#include <GLES3/gl3.h>

namespace jr {
namespace {
// Returns 0 on failure, which GL never uses as a shader name, with the log filled in.
GLuint compile(GLenum kind, const char* source, std::string& log) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char buf[2048] = {};
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteShader(s);
    return 0;
}
} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

Result<void> GlProgram::build(const char* name, const char* vertex_source, const char* fragment_source) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, log);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment_source, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return Error{std::string("shader ") + name + " does not compile: " + log};
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(id_, sizeof buf, nullptr, buf);
        return Error{std::string("shader ") + name + " does not link: " + buf};
    }
    return {};
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

} // namespace jr
