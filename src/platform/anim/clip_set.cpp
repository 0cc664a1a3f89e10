#include "platform/anim/clip_set.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/log.h"
#include "platform/scene/type_registry.h"

namespace jr {
namespace {

using Json = nlohmann::ordered_json;

// Degrees or units; far beyond any pose, well within what the curve arithmetic can hold.
constexpr float kMaxKeyValue = 1e6f;
// Seconds (eleven days); a loop's times add a length to a key's, which must stay finite.
constexpr float kMaxLength = 1e6f;

std::string in_quotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Reads one track's keys; an Error names the key at fault.
Result<void> read_track(const Json& j, const Clip& clip, Track& out) {
    if (!j.is_array() || j.empty()) return Error{"expected an array of keys [time, x, y, z]"};
    float prev = -1;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        const std::string where = "key " + num(static_cast<long long>(i + 1)) + ": ";
        if (!k.is_array() || k.size() != 4 ||
            !std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); }))
            return Error{where + "expected [time, x, y, z] (4 numbers)"};
        Key key{k[0].get<float>(), Vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>())};
        if (!std::isfinite(key.time) || !std::isfinite(key.value.x) || !std::isfinite(key.value.y) ||
            !std::isfinite(key.value.z))
            return Error{where + "numbers must be finite"};
        // NOTE: the curve's slopes subtract neighbouring values; near a float's limit that overflows
        // and the bone reads NaN.
        if (std::max({std::fabs(key.value.x), std::fabs(key.value.y), std::fabs(key.value.z)}) > kMaxKeyValue)
            return Error{where + "values must lie within -" + num(static_cast<long long>(kMaxKeyValue)) +
                         " to " + num(static_cast<long long>(kMaxKeyValue))};
        if (key.time < 0 || key.time > clip.length)
            return Error{where + "time " + num(key.time) + " is outside the clip (0 to " + num(clip.length) +
                         ")"};
        if (clip.loop && key.time >= clip.length)
            return Error{where + "time " + num(key.time) + " must be below the length " + num(clip.length) +
                         " in a looping clip (time 0 stands for both ends)"};
        if (i > 0 && key.time <= prev)
            return Error{where + "time " + num(key.time) + " does not come after the previous key's " +
                         num(prev)};
        prev = key.time;
        out.keys.push_back(key);
    }
    return {};
}

// Reads one clip; an Error names the member or key at fault.
Result<void> read_clip(const Json& j, const std::vector<std::string>& bones, Clip& clip) {
    if (!j.is_object()) return Error{"expected an object"};
    for (auto& [key, v] : j.items())
        if (key != "loop" && key != "length" && key != "root_speed" && key != "rotation" &&
            key != "position" && key != "events")
            return Error{"unknown member " + in_quotes(key) +
                         " (loop, length, root_speed, rotation, position, events)"};
    if (j.contains("loop")) {
        if (!j.at("loop").is_boolean()) return Error{"\"loop\" must be true or false"};
        clip.loop = j.at("loop").get<bool>();
    }
    if (!j.contains("length") || !j.at("length").is_number() || !(j.at("length").get<float>() > 0) ||
        !(j.at("length").get<float>() <= kMaxLength))
        return Error{"\"length\" must be a number of seconds above 0 and at most " +
                     num(static_cast<long long>(kMaxLength))};
    clip.length = j.at("length").get<float>();
    if (j.contains("root_speed")) {
        if (!j.at("root_speed").is_number() || !std::isfinite(j.at("root_speed").get<float>()))
            return Error{"\"root_speed\" must be a number"};
        clip.root_speed = j.at("root_speed").get<float>();
    }
    if (j.contains("events")) {
        const Json& events = j.at("events");
        if (!events.is_array())
            return Error{"\"events\" must list [time, \"Type.operation\"] or [time, operation, argument]"};
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Json& e = events[i];
            const std::string where = "event " + num(static_cast<int>(i)) + ": ";
            if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[0].is_number() || !e[1].is_string())
                return Error{where +
                             "expected [time, \"Type.operation\"] or [time, \"Type.operation\", argument]"};
            ClipEvent ev{e[0].get<float>(), e[1].get<std::string>(), e.size() == 3 ? e[2] : Json()};
            if (!(ev.time > 0 && ev.time <= clip.length))
                return Error{where + "time " + num(ev.time) + " must be above 0 and at most the length " +
                             num(clip.length)};
            if (!TypeRegistry::instance().has_operation(ev.operation))
                return Error{where + "no operation " + in_quotes(ev.operation)};
            if (!clip.events.empty() && ev.time < clip.events.back().time)
                return Error{where + "time " + num(ev.time) + " comes before the previous event's"};
            clip.events.push_back(std::move(ev));
        }
    }
    clip.bones.resize(bones.size());
    for (const char* part : {"rotation", "position"}) {
        if (!j.contains(part)) continue;
        const Json& tracks = j.at(part);
        if (!tracks.is_object()) return Error{in_quotes(part) + " must map bone names to keys"};
        for (auto& [bone, keys] : tracks.items()) {
            const auto b = std::find(bones.begin(), bones.end(), bone);
            if (b == bones.end())
                return Error{std::string(part) + " of " + in_quotes(bone) + ": not one of the set's bones"};
            BoneTrack& bt = clip.bones[static_cast<std::size_t>(b - bones.begin())];
            Result<void> track = read_track(keys, clip, part[0] == 'r' ? bt.rotation : bt.position);
            if (!track) return Error{std::string(part) + " of " + in_quotes(bone) + ": " + track.error()};
        }
    }
    return {};
}

} // namespace

Result<std::unique_ptr<ClipSet>> ClipSet::parse(std::string_view json_text, std::string name) {
    Json j = Json::parse(json_text.begin(), json_text.end(), nullptr, false);
    if (j.is_discarded()) {
        // Parse again with exceptions for the message, which names the line and column.
        try {
            const Json again = Json::parse(json_text.begin(), json_text.end());
            return Error{"not valid JSON"};
        } catch (const nlohmann::json::exception& e) {
            // NOTE: not only parse errors: a number too large for a double ("1e309") is out_of_range.
            return Error{std::string("not valid JSON: ") + e.what()};
        }
    }
    if (!j.is_object()) return Error{"expected a JSON object with \"bones\" and \"clips\""};
    for (auto& [key, v] : j.items())
        if (key != "about" && key != "bones" && key != "clips")
            return Error{"unknown member " + in_quotes(key) + " (about, bones, clips)"};
    auto set = std::make_unique<ClipSet>();
    set->name_ = std::move(name);
    const Json& bones = j.contains("bones") ? j["bones"] : Json();
    if (!bones.is_array() || bones.empty()) return Error{"\"bones\" must list the bone names"};
    for (const Json& b : bones) {
        if (!b.is_string() || b.get<std::string>().empty())
            return Error{"\"bones\" must hold non-empty names"};
        const std::string n = b.get<std::string>();
        if (std::find(set->bones_.begin(), set->bones_.end(), n) != set->bones_.end())
            return Error{"bone " + in_quotes(n) + " is listed twice"};
        set->bones_.push_back(n);
    }
    const Json& clips = j.contains("clips") ? j["clips"] : Json();
    if (!clips.is_object() || clips.empty()) return Error{"\"clips\" must map clip names to clips"};
    for (auto& [clip_name, body] : clips.items()) {
        Clip clip;
        clip.name = clip_name;
        Result<void> read = read_clip(body, set->bones_, clip);
        if (!read) return Error{"clip " + in_quotes(clip_name) + ": " + read.error()};
        set->clips_.push_back(std::move(clip));
    }
    return set;
}

// Gives an index into the clip list, or -1 when no clip has that name, so test the sign before
// casting it to an unsigned index.
int ClipSet::find(std::string_view clip) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == clip) return static_cast<int>(i);
    return -1;
}

} // namespace jr
