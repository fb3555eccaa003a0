/*
 * Turns shader sources into a linked program and reports pending GL errors. BuildProgram compiles
 * both stages through Compile, links them and hands the program to the caller, who then owns it; a
 * failure at either step is logged with the given name, frees what was created and returns 0.
 */
#include "engine/render/detail/GL.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that text.data() is a valid empty string even when the
        // driver has no log.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                       " shader failed to compile: " + text.data(),
                   name);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this test, so one run logs the errors of both. Only the
    // stage that succeeded still needs deleting.
    if (vs == 0 || fs == 0) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it once the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error(std::string("shader program failed to link: ") + text.data(), name);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool CheckError(const char* where) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return true;
    // GL may hold several error flags. Draining them keeps old errors from being blamed on the
    // next place that checks; only the first is logged.
    while (glGetError() != GL_NO_ERROR) {
    }
    Log::Error("GL error " + std::to_string(error), where);
    return false;
}

}  // namespace engine::gl
