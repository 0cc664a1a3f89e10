#pragma once
// The UI font: printable ASCII glyphs baked once from a TrueType file into a signed distance field
// atlas (one byte per texel), so that text stays sharp at any size and can carry an outline.
// Sizes are "font sizes": the height from the font's descent to its ascent. Other characters draw as '?'.
//
//   font.layout("+10", 48, TextAlign::Center, [&](const FontAtlas::Quad& q) { ... });
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/result.h"
#include "platform/ui/text_align.h"

namespace jr {

class FontAtlas {
  public:
    static constexpr int kFirst = 32, kLast = 126;
    static constexpr int kGlyphCount = kLast - kFirst + 1;
    /// The font in the content folder.
    static constexpr const char* kFile = "fonts/DejaVuSans.ttf";

    /// Whether `ttf` can be baked safely (see font_check.h); the error says what keeps it from it.
    static Result<void> check(const std::vector<unsigned char>& ttf);

    /// One glyph to draw: corners with y up, and texture coordinates of its top-left and bottom-right.
    struct Quad {
        Vec2 min, max;
        Vec2 uv_top_left, uv_bottom_right;
    };

    /// Reads and bakes the font; on failure the error names the file.
    Result<void> load(const std::string& ttf_path);

    /// Atlas size in texels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Distance-field texels, row 0 at the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    /// Field value of a glyph's edge (0 to 1).
    static constexpr float kEdge = 128.0f / 255.0f;
    /// Field value at `distance` outside the edge, for a font size of `size` (same units): where an
    /// outline of that width ends. Clamped to what the field reaches.
    float field_at(float distance, float size) const;

    /// Distance between the baselines of two lines, at font size 1.
    float line_height() const { return line_height_; }

    /// Lays `text` out at font size `size`: each line aligned about x = 0, the block of lines
    /// centred on y = 0 (by the height of capitals), lines split at '\n'. Calls emit(quad) per glyph.
    template <class Emit> void layout(std::string_view text, float size, TextAlign align, Emit&& emit) const;

  private:
    struct Glyph {
        Vec2 min{0, 0}, max{0, 0}; // at size 1, y up from the baseline
        Vec2 uv_top_left{0, 0}, uv_bottom_right{0, 0};
        float advance = 0;
        bool visible = false;
    };
    static int index_of(unsigned char c) { return c >= kFirst && c <= kLast ? c - kFirst : '?' - kFirst; }
    // Steps through UTF-8 text one character at a time (anything beyond ASCII reads as '?').
    static std::size_t next(std::string_view text, std::size_t i, int& glyph, bool& newline);
    float line_width(std::string_view text, std::size_t from) const;

    std::array<Glyph, kGlyphCount> glyphs_{};
    std::vector<float> kerning_; // kGlyphCount × kGlyphCount, at size 1
    float line_height_ = 1.2f, cap_height_ = 0.73f;
    float reach_ = 0.1f; // distance the field reaches outside an edge, at size 1
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

template <class Emit>
void FontAtlas::layout(std::string_view text, float size, TextAlign align, Emit&& emit) const {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    float baseline = ((lines - 1) * line_height_ + cap_height_) * 0.5f - cap_height_;
    std::size_t i = 0;
    while (i <= text.size()) {
        const float w = line_width(text, i);
        float pen = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -w * 0.5f : -w;
        int prev = -1;
        bool newline = false;
        while (i < text.size()) {
            int g = 0;
            i = next(text, i, g, newline);
            if (newline) break;
            if (prev >= 0) pen += kerning_[static_cast<std::size_t>(prev * kGlyphCount + g)];
            const Glyph& gl = glyphs_[static_cast<std::size_t>(g)];
            if (gl.visible)
                emit(Quad{Vec2(pen + gl.min.x, baseline + gl.min.y) * size,
                          Vec2(pen + gl.max.x, baseline + gl.max.y) * size, gl.uv_top_left,
                          gl.uv_bottom_right});
            pen += gl.advance;
            prev = g;
        }
        if (!newline) break;
        baseline -= line_height_;
    }
}

} // namespace jr
