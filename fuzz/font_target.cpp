#include "font_target.h"

#include <fstream>
#include <vector>

#include "platform/render/font_atlas.h"
#include "scratch_dir.h"

namespace jr::fuzz {

FontTarget::FontTarget() {
    static ScratchDir dir("font");
    file_ = dir.path() / "font.ttf";
}

std::string FontTarget::run(std::string_view bytes) {
    {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return "cannot write " + file_.string();
    }
    const std::vector<unsigned char> ttf(bytes.begin(), bytes.end());
    const Result<void> checked = FontAtlas::check(ttf);
    FontAtlas atlas;
    const Result<void> loaded = atlas.load(file_.string());
    const bool baked = loaded.ok();
    if (!baked && loaded.error().empty()) return "a refused font has no message";
    if (!checked.ok() && baked) return "the check refused the font, and the atlas baked it anyway";
    return {};
}

} // namespace jr::fuzz
