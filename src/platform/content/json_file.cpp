#include "platform/content/json_file.h"

#include <cmath>
#include <set>
#include <vector>

#include "platform/scene/json_number.h"
#include "platform/store/regular_file.h"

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
    Result<std::string> read = read_regular_file(file, kMaxContentFileBytes);
    if (!read)
        return Error{where + "cannot read the file" +
                     (read.error().starts_with("is ") ? ": it " + read.error() : "")};
    const std::string& text = read.value();

    // NOTE: JSON lets a member appear twice and the parser keeps the last; in content that is
    // always a slip, so every object's keys are tracked while parsing. The same walk knows where
    // each value sits, for the two limits below. It watches the events of the plain DOM builder:
    // the library's callback parser rescans a container's elements after each one it adds, which
    // made a long array of objects cost the square of its length.
    class Watch : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
      public:
        using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
        explicit Watch(nlohmann::json& root) : Base(root, true) {}

        bool null() { return value(), Base::null(); }
        bool boolean(bool v) { return value(), Base::boolean(v); }
        bool number_integer(nlohmann::json::number_integer_t v) { return value(), Base::number_integer(v); }
        bool number_unsigned(nlohmann::json::number_unsigned_t v) {
            return value(), Base::number_unsigned(v);
        }
        bool number_float(nlohmann::json::number_float_t v, const std::string& text) {
            value();
            // Fractional numbers in content end up in floats; beyond this one would round to infinity.
            if (!json_fits<float>(nlohmann::json(v)) && beyond.empty())
                beyond = "at " + at() + ": a number beyond the range of a float" +
                         (std::isfinite(v) ? " (" + nlohmann::json(v).dump() + ")" : "");
            return Base::number_float(v, text);
        }
        bool string(std::string& v) { return value(), Base::string(v); }
        bool binary(nlohmann::json::binary_t& v) { return value(), Base::binary(v); }
        bool start_object(std::size_t n) { return open_one(false), Base::start_object(n); }
        bool start_array(std::size_t n) { return open_one(true), Base::start_array(n); }
        bool end_object() { return open.pop_back(), Base::end_object(); }
        bool end_array() { return open.pop_back(), Base::end_array(); }
        bool key(std::string& k) {
            open.back().key = k;
            if (!open.back().keys.insert(k).second && duplicate.empty()) duplicate = k;
            return Base::key(k);
        }

        std::string duplicate, beyond;

      private:
        struct Open {
            bool array = false;
            std::size_t elements = 0;
            std::string key;
            std::set<std::string> keys;
        };
        std::string at() const {
            std::string pointer;
            for (const Open& o : open) pointer += "/" + (o.array ? std::to_string(o.elements - 1) : o.key);
            return pointer.empty() ? std::string("/") : pointer;
        }
        void value() {
            if (!open.empty() && open.back().array) ++open.back().elements;
        }
        void open_one(bool array) {
            value();
            // NOTE: copying a JSON value recurses once per level; a runaway file must not exhaust the stack.
            if (open.size() >= kMaxNesting && beyond.empty())
                beyond = "at " + at() + ": nested more than " + std::to_string(kMaxNesting) + " deep";
            open.emplace_back().array = array;
        }
        std::vector<Open> open;
    };
    try {
        nlohmann::json j;
        Watch watch(j);
        nlohmann::json::sax_parse(text, &watch);
        if (!watch.duplicate.empty())
            return Error{where + "member \"" + watch.duplicate + "\" appears twice in one object"};
        if (!watch.beyond.empty()) return Error{where + watch.beyond};
        return j;
    } catch (const nlohmann::json::exception& e) {
        return Error{where + reason(e)};
    }
}

} // namespace jr
