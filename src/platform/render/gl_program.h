#pragma once
// A linked GLSL ES program (engine-internal; GL types appear as plain integers here).
#include <string>

namespace jr {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with `error` holding the compiler's log on failure.
    [[nodiscard]] bool build(const char* name, const char* vertex_source, const char* fragment_source,
                             std::string& error);
    void use() const;
    /// Location of a uniform (−1 when the program has none by that name).
    int uniform(const char* name) const;

  private:
    unsigned id_ = 0;
};

} // namespace jr
