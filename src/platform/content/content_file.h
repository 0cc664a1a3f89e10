#pragma once
// One content file, read and parsed, kept until the objects it describes are built.
#include <string>

#include <nlohmann/json.hpp>

namespace jr {

/// A parsed file; `name` is the template name (templates) or the scene name (scenes).
struct ContentFile {
    std::string path;
    std::string name;
    nlohmann::json json;
};

} // namespace jr
