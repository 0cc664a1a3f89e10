#include "prefs_target.h"

#include <cmath>
#include <fstream>
#include <map>

#include "platform/store/prefs_store.h"
#include "scratch_dir.h"

namespace jr::fuzz {
namespace {

namespace fs = std::filesystem;

// Whether `store` holds every parsed value. NOTE: floats compare by value, so a -0 that comes back
// as 0 is the same setting.
std::string compare(const PrefsStore& store, const std::map<std::string, int>& ints,
                    const std::map<std::string, float>& floats, const char* when) {
    for (const auto& [k, v] : ints)
        if (!store.has_int(k) || store.get_int(k) != v)
            return std::string(when) + ": int key \"" + k + "\" is " + std::to_string(store.get_int(k)) +
                   ", not " + std::to_string(v);
    for (const auto& [k, v] : floats)
        if (!store.has_float(k) || store.get_float(k) != v)
            return std::string(when) + ": float key \"" + k + "\" is " + std::to_string(store.get_float(k)) +
                   ", not " + std::to_string(v);
    return {};
}

} // namespace

PrefsTarget::PrefsTarget() {
    // Static, so targets share one folder that lives until the process exits; runs use the same
    // file names and must not overlap.
    static ScratchDir dir("prefs");
    dir_ = dir.path();
}

std::string PrefsTarget::run(std::string_view text) {
    const fs::path file = dir_ / "prefs.json";
    const fs::path aside = dir_ / "prefs.json.corrupt";
    std::error_code ec;
    fs::remove(aside, ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) return "cannot write " + file.string();
    }

    const Result<PrefsStore::Values> parsed = PrefsStore::parse(text);
    if (!parsed) {
        if (parsed.error().empty()) return "a rejected text has no message";
        // The store keeps such a file aside and starts empty, with nothing left at the old name.
        PrefsStore store(dir_);
        if (!fs::exists(aside) || fs::exists(file)) return "a rejected file was not kept aside";
        return {};
    }
    const auto& [ints, floats] = parsed.value();
    for (const auto& [k, v] : floats)
        if (!std::isfinite(v)) return "float key \"" + k + "\" was accepted as " + std::to_string(v);

    // Opening, rewriting and opening again keeps every value.
    PrefsStore first(dir_);
    if (fs::exists(aside)) return "an accepted file was kept aside as corrupt";
    if (std::string bad = compare(first, ints, floats, "after opening"); !bad.empty()) return bad;
    if (!ints.empty())
        first.set_int(ints.begin()->first, ints.begin()->second);
    else if (!floats.empty())
        first.set_float(floats.begin()->first, floats.begin()->second);
    else
        first.clear();
    first.commit();
    if (!first.last_write_ok()) return "the rewrite failed";
    PrefsStore second(dir_);
    if (fs::exists(aside)) return "the rewritten file does not load";
    return compare(second, ints, floats, "after the rewrite");
}

} // namespace jr::fuzz
