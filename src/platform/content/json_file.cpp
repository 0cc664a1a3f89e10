#include "platform/content/json_file.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/scene/json_number.h"

namespace jr {
namespace {

constexpr std::size_t kMaxNesting = 1000;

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
    // always a slip, so every object's keys are tracked while parsing. The same walk knows where
    // each value sits, for the two limits below.
    struct Open {
        bool array = false;
        std::size_t elements = 0;
        std::string key;
        std::set<std::string> keys;
    };
    std::vector<Open> open;
    std::string duplicate, beyond;
    auto at = [&] {
        std::string pointer;
        for (const Open& o : open) pointer += "/" + (o.array ? std::to_string(o.elements - 1) : o.key);
        return pointer.empty() ? std::string("/") : pointer;
    };
    auto element = [&] {
        if (!open.empty() && open.back().array) ++open.back().elements;
    };
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start || event == E::array_start) {
            element();
            // NOTE: copying a JSON value recurses once per level; a runaway file must not exhaust the stack.
            if (open.size() >= kMaxNesting && beyond.empty())
                beyond = "at " + at() + ": nested more than " + std::to_string(kMaxNesting) + " deep";
            open.emplace_back().array = event == E::array_start;
        } else if (event == E::object_end || event == E::array_end) {
            open.pop_back();
        } else if (event == E::key) {
            open.back().key = parsed.get<std::string>();
            if (!open.back().keys.insert(open.back().key).second && duplicate.empty())
                duplicate = open.back().key;
        } else if (event == E::value) {
            element();
            // Fractional numbers in content end up in floats; beyond this one would round to infinity.
            const bool huge = parsed.is_number_float() && !json_fits<float>(parsed);
            if (huge && beyond.empty())
                beyond = "at " + at() + ": a number beyond the range of a float" +
                         (std::isfinite(parsed.get<double>()) ? " (" + parsed.dump() + ")" : "");
        }
        return true;
    };
    try {
        nlohmann::json j = nlohmann::json::parse(ss.str(), watch);
        if (!duplicate.empty())
            return LoadError{where + "member \"" + duplicate + "\" appears twice in one object"};
        if (!beyond.empty()) return LoadError{where + beyond};
        return j;
    } catch (const nlohmann::json::exception& e) {
        return LoadError{where + reason(e)};
    }
}

} // namespace jr
