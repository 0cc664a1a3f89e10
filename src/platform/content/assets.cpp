#include "platform/content/assets.h"

#include <algorithm>

#include "platform/content/curve_asset.h"
#include "platform/content/json_file.h"
#include "platform/render/material.h"

namespace jr {
namespace {

// Asset files hold plain values; nothing in them may name another object.
class NoRefs final : public RefResolver {
  public:
    Result<SceneObject*> object(std::string_view) const override {
        return Error{"an asset file cannot refer to scene objects"};
    }
    Result<Object*> asset(std::string_view, const std::type_info&) const override {
        return Error{"an asset file cannot refer to other assets"};
    }
};

// The message of a value that does not load, empty when it does.
template <class T> std::string read(T& dst, const nlohmann::json& j) {
    static const NoRefs none;
    return FieldTraits<T>::load(dst, j, none).error();
}

Result<std::unique_ptr<Object>> load_material(const std::string& name, const nlohmann::json& j) {
    if (!j.is_object()) return Error{"expected an object of material fields"};
    auto m = std::make_unique<Material>(name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::string err;
        if (key == "color")
            err = read(m->color, *it);
        else if (key == "tint_color")
            err = read(m->tint_color, *it);
        else if (key == "texture")
            err = read(m->texture, *it);
        else if (key == "texture_offset")
            err = read(m->texture_offset, *it);
        else if (key == "texture_tiling")
            err = read(m->texture_tiling, *it);
        else if (key == "unlit")
            err = read(m->unlit, *it);
        else if (key == "transparent")
            err = read(m->transparent, *it);
        else if (key == "near_fade") {
            err = read(m->near_fade, *it);
            if (err.empty() && !(m->near_fade >= 0)) err = "expected a distance of 0 or more";
        } else
            err = "unknown field (a material has color, tint_color, texture, texture_offset, texture_tiling, "
                  "unlit, transparent, near_fade)";
        if (!err.empty()) return Error{"field \"" + key + "\": " + err};
    }
    return std::unique_ptr<Object>(std::move(m));
}

Result<std::unique_ptr<Object>> load_curve(const std::string& name, const nlohmann::json& j) {
    Result<Curve> c = curve_from_json(j);
    if (!c) return Error{c.error()};
    return std::unique_ptr<Object>(std::make_unique<CurveAsset>(name, std::move(c.value())));
}

} // namespace

Assets::Assets() {
    add_kind(typeid(Material), "material", "materials", load_material);
    add_kind(typeid(CurveAsset), "curve", "curves", load_curve);
}

// Registering reads nothing: the new kind stays empty until the next load(). It may also move the
// stored kinds in memory, so a pointer from kind_name() should not be kept across this call.
void Assets::add_kind(std::type_index type, std::string kind, std::string folder, Loader loader) {
    kinds_.push_back(Kind{type, std::move(kind), std::move(folder), std::move(loader), {}});
}

Result<void> Assets::load(const std::filesystem::path& assets_dir) {
    std::string errors;
    auto fail = [&](const std::string& message) { errors += (errors.empty() ? "" : "\n") + message; };
    for (Kind& kind : kinds_) {
        kind.assets.clear();
        const std::filesystem::path folder = assets_dir / kind.folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        if (ec) fail(display_path(folder) + ": cannot list the folder");
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            Result<nlohmann::json> j = read_json_file(file);
            if (!j) {
                fail(j.error());
                continue;
            }
            const std::string name = file.stem().string();
            Result<std::unique_ptr<Object>> asset = kind.loader(name, j.value());
            if (!asset)
                fail(display_path(file) + ": " + asset.error());
            else
                kind.assets.emplace(name, std::move(asset.value()));
        }
    }
    if (!errors.empty()) return Error{errors};
    return {};
}

// A linear search where the first kind registered for a type wins.
const Assets::Kind* Assets::kind_of(std::type_index type) const {
    for (const Kind& k : kinds_)
        if (k.type == type) return &k;
    return nullptr;
}

Object* Assets::find(std::type_index type, std::string_view name) const {
    const Kind* kind = kind_of(type);
    if (!kind) return nullptr;
    // The map's transparent comparison takes the string_view as it is, without building a
    // std::string.
    auto it = kind->assets.find(name);
    return it == kind->assets.end() ? nullptr : it->second.get();
}

const std::string* Assets::kind_name(std::type_index type) const {
    const Kind* kind = kind_of(type);
    return kind ? &kind->name : nullptr;
}

} // namespace jr
