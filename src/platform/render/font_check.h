#pragma once
// A check of a TrueType font before stb_truetype reads it. stb_truetype trusts every offset and
// count in the file: a damaged font makes it read (and write) outside its buffers. This walks what
// the glyph atlas asks of it (the tables it finds, the character map, the outlines, metrics and
// kerning of the characters baked) with every read bounded, the way stb_truetype reads them.
#include <cstdint>
#include <vector>

#include "platform/scene/result.h"

namespace jr {

/// Whether stb_truetype may read the font `ttf` for baking characters `first`..`last` at `pixels`
/// high, each at most `max_texels` on a side with its padding; the error says what is wrong.
Result<void> check_font(const std::vector<unsigned char>& ttf, int first, int last, float pixels,
                        int max_texels);

} // namespace jr
