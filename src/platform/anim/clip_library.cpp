#include "platform/anim/clip_library.h"

#include <map>
#include <memory>

#include "platform/store/regular_file.h"

namespace jr {
namespace {

struct Library {
    std::filesystem::path dir = "assets";
    std::map<std::string, std::unique_ptr<ClipSet>, std::less<>> sets; // by file path
};

Library& library() {
    // NOTE: never destroyed: clip sets are handle-table objects, and the table may be gone by the
    // time static destructors reach a cache.
    static Library* lib = new Library();
    return *lib;
}

} // namespace

void ClipLibrary::set_assets_dir(std::filesystem::path dir) {
    library().dir = std::move(dir);
}

const std::filesystem::path& ClipLibrary::assets_dir() {
    return library().dir;
}

Result<const ClipSet*> ClipLibrary::get(std::string_view name) {
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..") {
        // NOTE: appended piece by piece; GCC 12 warns falsely (-Wrestrict) on "..." + std::string.
        Error error;
        error.message.assign(1, '"').append(name).append(
            "\" is not a clip set name (a file name in anim/, without .json)");
        return error;
    }
    Library& lib = library();
    const std::filesystem::path file = lib.dir / "anim" / (std::string(name) + ".json");
    const std::string key = file.lexically_normal().string();
    if (auto it = lib.sets.find(key); it != lib.sets.end())
        return static_cast<const ClipSet*>(it->second.get());

    Result<std::string> text = read_regular_file(file, kMaxContentFileBytes);
    if (!text) return Error{file.string() + ": " + text.error()};
    Result<std::unique_ptr<ClipSet>> set = ClipSet::parse(text.value(), std::string(name));
    if (!set) return Error{file.string() + ": " + set.error()};
    return static_cast<const ClipSet*>(lib.sets.emplace(key, std::move(set.value())).first->second.get());
}

} // namespace jr
