#include "platform/render/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/render/font_check.h"

namespace jr {
namespace {
constexpr float kBakeSize = 64; // font size of the baked glyphs, texels
constexpr int kPadding = 8;     // texels of field round each glyph
// Tied to the padding: from 128 at the edge, 16 steps per texel reach zero after 8 texels, exactly
// kPadding.
constexpr float kPerTexel = 16; // field steps per texel of distance
constexpr int kAtlasWidth = 512;

struct Baked {
    unsigned char* bitmap = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
};
} // namespace

Result<void> FontAtlas::check(const std::vector<unsigned char>& ttf) {
    return check_font(ttf, kFirst, kLast, kBakeSize, kAtlasWidth);
}

Result<void> FontAtlas::load(const std::string& ttf_path) {
    std::ifstream in(ttf_path, std::ios::binary);
    if (!in) {
        return Error{"cannot read the font " + ttf_path};
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // NOTE: stb_truetype trusts every offset in the file; a damaged font must never reach it.
    if (const Result<void> usable = check(ttf); !usable) {
        return Error{"the font " + ttf_path + " cannot be used: " + usable.error()};
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        return Error{"cannot read the font " + ttf_path};
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    line_height_ = static_cast<float>(ascent - descent + gap) * scale / kBakeSize;
    reach_ = kPadding / kBakeSize;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1))
        cap_height_ = static_cast<float>(y1) * scale / kBakeSize;

    // Bake every glyph, then pack them onto shelves.
    std::array<Baked, kGlyphCount> baked{};
    for (int g = 0; g < kGlyphCount; ++g) {
        Baked& b = baked[static_cast<std::size_t>(g)];
        b.bitmap = stbtt_GetCodepointSDF(&info, scale, kFirst + g, kPadding, 128, kPerTexel, &b.w, &b.h,
                                         &b.xoff, &b.yoff);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, kFirst + g, &advance, &bearing);
        glyphs_[static_cast<std::size_t>(g)].advance = static_cast<float>(advance) * scale / kBakeSize;
    }
    int x = 0, y = 0, shelf = 0;
    std::array<Vec2, kGlyphCount> at{};
    for (int g = 0; g < kGlyphCount; ++g) {
        const Baked& b = baked[static_cast<std::size_t>(g)];
        if (!b.bitmap) continue;
        if (x + b.w + 1 > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        at[static_cast<std::size_t>(g)] = Vec2(x, y);
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    width_ = kAtlasWidth;
    height_ = 64;
    while (height_ < y + shelf) height_ *= 2;
    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);
    for (int g = 0; g < kGlyphCount; ++g) {
        Baked& b = baked[static_cast<std::size_t>(g)];
        Glyph& gl = glyphs_[static_cast<std::size_t>(g)];
        if (!b.bitmap) continue;
        const Vec2 p = at[static_cast<std::size_t>(g)];
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.bitmap + row * b.w, b.w,
                        pixels_.begin() + static_cast<std::ptrdiff_t>((static_cast<int>(p.y) + row) * width_ +
                                                                      static_cast<int>(p.x)));
        gl.visible = true;
        gl.min = Vec2(static_cast<float>(b.xoff), static_cast<float>(-(b.yoff + b.h))) / kBakeSize;
        gl.max = Vec2(static_cast<float>(b.xoff + b.w), static_cast<float>(-b.yoff)) / kBakeSize;
        gl.uv_top_left = p / Vec2(width_, height_);
        gl.uv_bottom_right = (p + Vec2(b.w, b.h)) / Vec2(width_, height_);
        stbtt_FreeSDF(b.bitmap, nullptr);
    }
    kerning_.assign(static_cast<std::size_t>(kGlyphCount * kGlyphCount), 0.0f);
    for (int a = 0; a < kGlyphCount; ++a)
        for (int b = 0; b < kGlyphCount; ++b)
            kerning_[static_cast<std::size_t>(a * kGlyphCount + b)] =
                static_cast<float>(stbtt_GetCodepointKernAdvance(&info, kFirst + a, kFirst + b)) * scale /
                kBakeSize;
    return {};
}

float FontAtlas::field_at(float distance, float size) const {
    if (size <= 0) return kEdge;
    // Example: distance 2 at size 32 is 0.0625, or 4 texels, so the result is (128 - 64) / 255,
    // about 0.25. From 0.125 of the font size outwards the result stays 0.
    const float texels = std::min(distance / size, reach_) * kBakeSize;
    return std::max(0.0f, kEdge - texels * kPerTexel / 255.0f);
}

// Needs i < text.size(), as it reads a byte before any check. Continuation bytes (top bits 10) are
// skipped, so the two bytes of an accented letter yield one '?'.
std::size_t FontAtlas::next(std::string_view text, std::size_t i, int& glyph, bool& newline) {
    const auto c = static_cast<unsigned char>(text[i++]);
    newline = c == '\n';
    if (c < 0x80) {
        glyph = index_of(c);
        return i;
    }
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    glyph = index_of('?');
    return i;
}

float FontAtlas::line_width(std::string_view text, std::size_t from) const {
    float w = 0;
    int prev = -1;
    bool newline = false;
    while (from < text.size()) {
        int g = 0;
        from = next(text, from, g, newline);
        if (newline) break;
        // No kerning before the first glyph of a line, where prev is still -1.
        if (prev >= 0) w += kerning_[static_cast<std::size_t>(prev * kGlyphCount + g)];
        w += glyphs_[static_cast<std::size_t>(g)].advance;
        prev = g;
    }
    return w;
}

} // namespace jr
