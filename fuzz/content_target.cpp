#include "content_target.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "game/game_types.h"
#include "platform/anim/clip_library.h"
#include "platform/app/engine_types.h"
#include "platform/content/assets.h"
#include "platform/content/content_file.h"
#include "platform/content/json_file.h"
#include "platform/content/object_builder.h"
#include "platform/content/object_dump.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "scratch_dir.h"

namespace jr::fuzz {
namespace {

namespace fs = std::filesystem;

// A parent for objects that must not wake: inactive and outside the scene's roots.
std::unique_ptr<SceneObject> dormant_holder(Scene& scene) {
    auto holder = std::make_unique<SceneObject>(scene, "");
    holder->set_active(false);
    return holder;
}

// The first float in `j` that is not finite, as a JSON pointer, or empty.
std::string non_finite(const nlohmann::json& j, const std::string& at = "") {
    if (j.is_number_float() && !std::isfinite(j.get<double>())) return at.empty() ? "/" : at;
    if (j.is_structured())
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string key = j.is_object() ? it.key() : std::to_string(it - j.begin());
            if (std::string bad = non_finite(*it, at + "/" + key); !bad.empty()) return bad;
        }
    return {};
}

// Text of `j` for comparing, or the reason it cannot be printed.
std::string printed(const nlohmann::json& j) {
    try {
        return j.dump();
    } catch (const nlohmann::json::exception& e) {
        return std::string("cannot print: ") + e.what();
    }
}

} // namespace

struct ContentTarget::State {
    ScratchDir dir{"content"};
    fs::path input;
    Assets assets; // the real materials and curves; outlive the scene's objects
    Scene scene;   // holds the real templates; fuzzed objects are built into it, never run
    std::string setup_error;
};

ContentTarget::ContentTarget(const fs::path& assets_dir) : s_(std::make_unique<State>()) {
    TypeRegistry& types = TypeRegistry::instance();
    register_engine_types(types);
    register_game_types(types);
    ClipLibrary::set_assets_dir(assets_dir);

    // The one input file is also the asset folders' only file, so the asset loaders read it too.
    s_->input = s_->dir.path() / "input.json";
    for (const char* kind : {"materials", "curves"}) {
        fs::create_directories(s_->dir.path() / kind);
        fs::create_symlink(s_->input, s_->dir.path() / kind / "fuzz.json");
    }

    if (Result<void> r = s_->assets.load(assets_dir); !r) {
        s_->setup_error = "the real assets do not load: " + r.error();
        return;
    }
    std::vector<ContentFile> files;
    std::vector<std::string> errors;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(assets_dir / "templates", ec)) {
        if (e.path().extension() != ".json") continue;
        Result<nlohmann::json> j = read_json_file(e.path());
        if (!j)
            errors.push_back(j.error());
        else
            files.push_back(
                ContentFile{display_path(e.path()), e.path().stem().string(), std::move(j.value())});
    }
    ObjectBuilder builder(s_->scene, s_->assets);
    for (const ContentFile& f : files) builder.add_template(f);
    if (builder.ok()) builder.set_fields();
    if (!builder.ok()) errors.push_back(builder.error_text());
    if (ec || files.empty()) errors.push_back("no templates under " + (assets_dir / "templates").string());
    if (!errors.empty()) {
        s_->setup_error = "the real templates do not load: " + errors.front();
        return;
    }
    builder.move_templates_into_scene();
}

ContentTarget::~ContentTarget() = default;

std::string ContentTarget::run(std::string_view text) {
    if (!s_->setup_error.empty()) return s_->setup_error;
    {
        std::ofstream out(s_->input, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) return "cannot write " + s_->input.string();
    }
    Result<nlohmann::json> parsed = read_json_file(s_->input);
    if (!parsed) {
        const std::string where = display_path(s_->input) + ": ";
        if (parsed.error().size() <= where.size() || parsed.error().rfind(where, 0) != 0)
            return "a rejected file's message does not name the file and the fault: " + parsed.error();
        return {};
    }
    const nlohmann::json& json = parsed.value();

    // As a material and as a curve.
    {
        Assets assets;
        Result<void> r = assets.load(s_->dir.path());
        if (!r && r.error().empty()) return "an asset file was rejected without a message";
        if (r && !assets.find<Material>("fuzz")) return "an accepted material file left no material";
    }

    // As a template.
    {
        ObjectBuilder builder(s_->scene, s_->assets);
        const ContentFile file{"fuzz.json", "fuzz", json};
        const std::string name = builder.add_template(file);
        if (builder.ok()) builder.set_fields();
        if (!builder.ok() && builder.error_text().empty()) return "a template was rejected without a message";
        if (builder.ok() && name.empty()) return "an accepted template has no name";
    }

    // As a scene; a template's root also as a scene's only root, so that it is copied too.
    const bool is_template = json.is_object() && json.size() == 1 && json.contains("object");
    const ContentFile file{"fuzz.json", "fuzz",
                           is_template ? nlohmann::json{{"objects", nlohmann::json::array({json["object"]})}}
                                       : json};
    std::unique_ptr<SceneObject> holder = dormant_holder(s_->scene);
    {
        ObjectBuilder builder(s_->scene, s_->assets);
        builder.add_scene(file, *holder);
        if (builder.ok()) builder.set_fields();
        if (!builder.ok())
            return builder.error_text().empty() ? "a scene was rejected without a message" : "";
    }
    const nlohmann::json original = dump_object(*holder);
    if (std::string bad = non_finite(original); !bad.empty())
        return "an accepted file holds a value that is not a finite number at " + bad;

    // A copy prints exactly as the original: every field copied, every inner reference remapped.
    SceneObject& copy = s_->scene.instantiate(*holder);
    const std::string copied = printed(dump_object(copy));
    s_->scene.release_root(copy).reset();
    const std::string printed_original = printed(original);
    if (copied != printed_original)
        return "the copy differs from the original:\n" + printed_original + "\n" + copied;
    return {};
}

} // namespace jr::fuzz
