#pragma once
// Reading one content file: the text, then the JSON, with messages that name the file and, for
// syntax errors, the line and column.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/result.h"

namespace jr {

/// The file's path as content messages print it ("assets/templates/Board.json").
std::string display_path(const std::filesystem::path& file);

/// The parsed JSON of `file`, or "<file>: cannot read the file" / "<file>: line L, column C: ...".
Result<nlohmann::json> read_json_file(const std::filesystem::path& file);

} // namespace jr
