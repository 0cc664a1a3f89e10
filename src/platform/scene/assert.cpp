#include "platform/scene/assert.h"

#include <cstdio>
#include <cstdlib>

namespace jr::detail {

void assert_failed(const char* condition, const char* message, const char* function, const char* file,
                   int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n  in %s\n", file, line, message, condition,
                 function);
    std::fflush(stderr);
    std::abort();
}

} // namespace jr::detail
