#pragma once
// A linked GLSL ES program (engine-internal; GL types appear as plain integers here).
#include "platform/scene/result.h"
#include <string>

namespace jr {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure the error holds the compiler's log.
    Result<void> build(const char* name, const char* vertex_source, const char* fragment_source);
    void use() const;
    /// Location of a uniform (−1 when the program has none by that name).
    int uniform(const char* name) const;

  private:
    unsigned id_ = 0;
};

} // namespace jr
