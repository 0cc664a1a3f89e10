#pragma once
// Clip sets by asset name: "humanoid" is <assets>/anim/humanoid.json, parsed once and kept for the
// whole run. The app points the library at its assets folder before content loads:
//
//   jr::ClipLibrary::set_assets_dir(assets_dir);       // default: "assets"
//   jr::Result<const jr::ClipSet*> set = jr::ClipLibrary::get("humanoid");
//
// A set is a field type too: content names it by its asset name, and a bad file fails the load
// with a message naming the file and the clip at fault.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/anim/clip_set.h"
#include "platform/scene/field_traits.h"

namespace jr {

/// The process-wide cache of clip sets.
class ClipLibrary {
  public:
    /// The folder holding anim/<name>.json; sets already loaded stay loaded.
    static void set_assets_dir(std::filesystem::path dir);
    /// The folder set last.
    static const std::filesystem::path& assets_dir();
    /// The set called `name`, loading it on first use; an Error when it cannot be read or is broken
    /// ("assets/anim/humanoid.json: clip \"Jump\": ...").
    static Result<const ClipSet*> get(std::string_view name);
};

/// A clip set field reads its asset name from content and loads the set.
template <> struct FieldTraits<Ref<const ClipSet>> {
    static void copy(Ref<const ClipSet>& d, const Ref<const ClipSet>& s, const CloneMap&) { d = s; }
    static Result<void> load(Ref<const ClipSet>& d, const nlohmann::json& j, const RefResolver&) {
        if (j.is_null()) {
            d = nullptr;
            return {};
        }
        if (!j.is_string()) return Error{detail::type_error("a clip set name (a string)", j)};
        Result<const ClipSet*> set = ClipLibrary::get(j.get<std::string>());
        if (!set) {
            d = nullptr;
            return Error{set.error()};
        }
        d = set.value();
        return {};
    }
    static nlohmann::json dump(const Ref<const ClipSet>& v) {
        const ClipSet* s = v.get();
        return s ? nlohmann::json(s->name()) : nlohmann::json(nullptr);
    }
};

} // namespace jr
