#include "platform/content/scene_loader.h"

#include <algorithm>
#include <iterator>

#include "platform/content/json_file.h"
#include "platform/content/object_builder.h"
#include "platform/render/font_atlas.h"
#include "platform/render/image_file.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/store/regular_file.h"

namespace jr {
namespace {

namespace fs = std::filesystem;

std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
    return text;
}

// Every .json file in `folder` (and below it when `recursive`), in path order; a missing folder has none.
std::vector<fs::path> json_files(const fs::path& folder, bool recursive, std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    auto take = [&](const fs::directory_entry& e) {
        if (e.path().extension() == ".json" && !e.is_directory()) files.push_back(e.path());
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(folder, ec)) take(e);
    else
        for (const auto& e : fs::directory_iterator(folder, ec)) take(e);
    if (ec) errors.push_back(display_path(folder) + ": cannot list the folder");
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ContentFile> read_files(const fs::path& folder, bool recursive,
                                    std::vector<std::string>& errors) {
    std::vector<ContentFile> out;
    for (const fs::path& file : json_files(folder, recursive, errors)) {
        Result<nlohmann::json> j = read_json_file(file);
        if (!j)
            errors.push_back(j.error());
        else
            out.push_back(ContentFile{display_path(file), file.stem().string(), std::move(j.value())});
    }
    return out;
}

// The build list, or nothing with an error.
std::vector<std::string> read_build_list(const fs::path& assets_dir, std::vector<std::string>& errors) {
    const fs::path file = assets_dir / "scenes.json";
    Result<nlohmann::json> j = read_json_file(file);
    if (!j) {
        errors.push_back(j.error());
        return {};
    }
    const nlohmann::json& list = j.value();
    const bool names = list.is_array() && !list.empty() && std::all_of(list.begin(), list.end(), [](auto& e) {
                           return e.is_string() && !e.empty();
                       });
    if (!names) {
        errors.push_back(display_path(file) +
                         ": expected a non-empty array of scene names, e.g. [\"boot\", \"game\"]");
        return {};
    }
    return list.get<std::vector<std::string>>();
}

// A parent for objects that must not wake yet: inactive and outside the scene's roots.
std::unique_ptr<SceneObject> dormant_holder(Scene& scene) {
    auto holder = std::make_unique<SceneObject>(scene, "");
    holder->set_active(false);
    return holder;
}

// The scenes named by fields that load a scene at start: each must be in the build list, and the
// loads that follow from scene 0 must come to a scene that stays, not go round for ever.
void check_scene_chain(ObjectBuilder& builder, const std::vector<std::string>& build_list,
                       const fs::path& assets_dir) {
    const auto count = static_cast<long long>(build_list.size());
    auto file_of = [&](long long index) {
        return display_path(assets_dir / "scenes" / (build_list[static_cast<std::size_t>(index)] + ".json"));
    };
    for (const ObjectBuilder::NextScene& n : builder.next_scenes())
        if (n.index < 0 || n.index >= count)
            builder.add_error(n.where + ": no scene " + std::to_string(n.index) +
                              " in the build list (it has " + std::to_string(count) + ", from 0)");
    if (!builder.ok() || count == 0) return;
    std::vector<bool> seen(build_list.size(), false);
    std::string path = build_list[0];
    for (long long at = 0;;) {
        seen[static_cast<std::size_t>(at)] = true;
        const ObjectBuilder::NextScene* next = nullptr;
        for (const ObjectBuilder::NextScene& n : builder.next_scenes())
            if (n.file == file_of(at)) next = &n;
        if (!next) return;
        path += " -> " + build_list[static_cast<std::size_t>(next->index)];
        if (seen[static_cast<std::size_t>(next->index)]) {
            builder.add_error(next->where + ": the build list loads scenes for ever (" + path + ")");
            return;
        }
        at = next->index;
    }
}

// Images and the font are decoded by libraries that trust their input as far as it goes: each is
// decoded here once, so that one that does not decode stops the game before it starts.
void check_media(const fs::path& assets_dir, const Assets& assets, std::vector<std::string>& errors) {
    std::error_code ec;
    const fs::path font = assets_dir / FontAtlas::kFile;
    if (fs::exists(font, ec)) {
        Result<std::string> bytes = read_regular_file(font, kMaxContentFileBytes);
        const Result<void> usable =
            bytes ? FontAtlas::check(std::vector<unsigned char>(bytes->begin(), bytes->end()))
                  : Result<void>(Error{"it " + bytes.error()});
        if (!usable) errors.push_back(display_path(font) + ": the font cannot be used: " + usable.error());
    }
    assets.each<Material>([&](const std::string& name, const Material& m) {
        if (m.texture.empty()) return;
        const fs::path file = assets_dir / "textures" / texture_file(m.texture);
        // NOTE: a texture that is not there is drawn white, with a warning, as it always was.
        if (!fs::exists(file, ec)) return;
        ImageRgba image;
        if (const Result<void> read = read_image(file.string(), image); !read)
            errors.push_back(display_path(assets_dir / "materials" / (name + ".json")) +
                             ": field \"texture\": " + read.error());
    });
}

} // namespace

Result<ContentSet> load_content(const fs::path& assets_dir) {
    std::error_code ec;
    if (!fs::is_directory(assets_dir, ec))
        return Error{display_path(assets_dir) + ": no content folder there"};
    ContentSet set;
    std::vector<std::string> errors;
    if (Result<void> a = set.assets_.load(assets_dir); !a)
        errors.push_back(a.error());
    else
        check_media(assets_dir, set.assets_, errors);
    const std::vector<std::string> build_list = read_build_list(assets_dir, errors);
    std::vector<ContentFile> scenes = read_files(assets_dir / "scenes", false, errors);
    std::vector<ContentFile> templates = read_files(assets_dir / "templates", true, errors);
    for (const std::string& name : build_list) {
        const fs::path file = assets_dir / "scenes" / (name + ".json");
        if (!fs::exists(file, ec))
            errors.push_back(display_path(assets_dir / "scenes.json") + ": scene \"" + name +
                             "\" has no file " + display_path(file));
    }
    // NOTE: a file that cannot be read would make every reference into it an error too; report
    // the files alone first.
    if (!errors.empty()) return Error{join(errors)};

    {
        // Build everything once into a scene of its own: only building shows every field's value
        // and reference to be good. Holders and builder go before the scene.
        Scene scratch;
        ObjectBuilder builder(scratch, set.assets_);
        std::vector<std::unique_ptr<SceneObject>> holders;
        for (ContentFile& t : templates) t.name = builder.add_template(t);
        for (const ContentFile& s : scenes) {
            holders.push_back(dormant_holder(scratch));
            builder.add_scene(s, *holders.back());
        }
        // NOTE: an object, component or template that could not be built would turn every
        // reference to it into an error too; report the structure alone first.
        if (!builder.ok()) return Error{builder.error_text()};
        builder.set_fields();
        check_scene_chain(builder, build_list, assets_dir);
        if (!builder.ok()) return Error{builder.error_text()};
    }

    set.templates_ = std::move(templates);
    // NOTE: a scene's parsed file moves into the set where the build list names it for the last
    // time, as copying the game scene's JSON was a tenth of the start-up.
    for (auto name = build_list.begin(); name != build_list.end(); ++name) {
        const bool again = std::find(std::next(name), build_list.end(), *name) != build_list.end();
        for (ContentFile& s : scenes)
            if (s.name == *name) {
                if (again)
                    set.scenes_.push_back(s);
                else
                    set.scenes_.push_back(std::move(s));
            }
    }
    return set;
}

Result<void> load_scene(Scene& scene, const ContentSet& content, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= content.scenes_.size())
        return Error{"no scene " + std::to_string(index) + " in the build list (it has " +
                     std::to_string(content.scenes_.size()) + ")"};
    ObjectBuilder builder(scene, content.assets_);
    for (const ContentFile& t : content.templates_)
        if (!scene.find_template(t.name)) builder.add_template(t);
    std::unique_ptr<SceneObject> prototype = dormant_holder(scene);
    builder.add_scene(content.scenes_[static_cast<std::size_t>(index)], *prototype);
    builder.set_fields();
    if (!builder.ok()) return Error{builder.error_text()};
    builder.move_templates_into_scene();

    // NOTE: the live objects are a copy of the prototype, because copying sets every field of every
    // component before any of them is told it was attached; building in place would tell them first.
    SceneObject& live = scene.instantiate(*prototype);
    prototype.reset();
    struct Root {
        Ref<SceneObject> obj;
        bool active;
    };
    std::vector<Root> roots;
    roots.reserve(live.child_count());
    while (live.child_count() > 0) {
        SceneObject& r = *live.child(0);
        roots.push_back({&r, r.active_self()});
        r.set_active(false); // still dormant once it is a root
        r.set_parent(nullptr, false);
    }
    scene.release_root(live).reset();
    for (const Root& r : roots)
        if (r.active && r.obj) r.obj->set_active(true);
    return {};
}

} // namespace jr
