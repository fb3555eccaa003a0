#pragma once
// GL ES 3.0 declarations for the renderer's own sources; never included by public headers.
#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

/// Compiles and links a program from vertex and fragment source; 0 (and a log line) on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name);
/// Logs any pending GL error with where; returns true when there was none.
bool CheckError(const char* where);

}  // namespace engine::gl
