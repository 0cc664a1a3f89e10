#include "platform/content/json_file.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace jr {
namespace {

// what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...";
// authors need only the part from "line".
std::string reason(const nlohmann::json::exception& e) {
    const std::string what = e.what();
    const std::size_t at = what.find("at line ");
    if (at != std::string::npos) return what.substr(at + 3);
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

} // namespace

std::string display_path(const std::filesystem::path& file) {
    return file.lexically_normal().generic_string();
}

Result<nlohmann::json> read_json_file(const std::filesystem::path& file) {
    const std::string where = display_path(file) + ": ";
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec)) return LoadError{where + "cannot read the file"};
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return LoadError{where + "cannot read the file"};

    // NOTE: JSON lets a member appear twice and the parser keeps the last; in content that is
    // always a slip, so every object's keys are tracked while parsing.
    std::vector<std::set<std::string>> open_objects;
    std::string duplicate;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start)
            open_objects.emplace_back();
        else if (event == E::object_end)
            open_objects.pop_back();
        else if (event == E::key && !open_objects.back().insert(parsed.get<std::string>()).second &&
                 duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    try {
        nlohmann::json j = nlohmann::json::parse(ss.str(), watch);
        if (!duplicate.empty())
            return LoadError{where + "member \"" + duplicate + "\" appears twice in one object"};
        return j;
    } catch (const nlohmann::json::exception& e) {
        return LoadError{where + reason(e)};
    }
}

} // namespace jr
