#pragma once
// Named assets read from the content folder: materials (materials/<name>.json) and shared curves
// (curves/<name>.json). Content names them by file name without ".json"; Ref<Material> fields
// and curve fields resolve through here.
//
//   Assets assets;
//   if (Result<void> r = assets.load("assets"); !r) { ...r.error()... }
//   Material* red = assets.find<Material>("Red");
//
// A new kind of asset is one add_kind() call with the folder and a loader for one file.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/ref.h"
#include "platform/scene/result.h"

namespace jr {

class Assets {
  public:
    /// Builds the asset `name` from its file's JSON; the error names the field ("field \"color\": ...").
    using Loader =
        std::function<Result<std::unique_ptr<Object>>(const std::string& name, const nlohmann::json& j)>;

    /// Knows materials and shared curves.
    Assets();

    /// Adds a kind: each <folder>/<name>.json becomes an asset of `type` named <name>; `kind` is
    /// its word in messages ("material").
    void add_kind(std::type_index type, std::string kind, std::string folder, Loader loader);
    /// Reads every kind's folder under `assets_dir` (a missing folder holds none); the error lists
    /// every broken file, one per line.
    Result<void> load(const std::filesystem::path& assets_dir);

    /// The asset of `type` named `name`, or nullptr.
    Object* find(std::type_index type, std::string_view name) const;
    template <class T> T* find(std::string_view name) const {
        return static_cast<T*>(find(std::type_index(typeid(T)), name));
    }
    /// Calls `fn(name, asset)` for every asset of type T, in name order.
    template <class T, class Fn> void each(Fn&& fn) const {
        if (const Kind* kind = kind_of(std::type_index(typeid(T))))
            for (const auto& [name, asset] : kind->assets) fn(name, static_cast<const T&>(*asset));
    }
    /// The kind's word for `type` ("material"), or nullptr when no kind holds that type.
    const std::string* kind_name(std::type_index type) const;

  private:
    struct Kind {
        std::type_index type;
        std::string name;
        std::string folder;
        Loader loader;
        std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    };
    const Kind* kind_of(std::type_index type) const;
    std::vector<Kind> kinds_;
};

} // namespace jr
