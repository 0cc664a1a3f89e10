#pragma once
// Image files: PNG (and the other formats stb_image knows) in, PNG out.
#include "platform/scene/result.h"
#include <cstdint>
#include <string>
#include <vector>

namespace jr {

/// Pixels with four bytes each (r, g, b, a), row 0 at the top.
struct ImageRgba {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

/// The file name of texture `name` in the textures folder ("Bands" is "Bands.png").
std::string texture_file(const std::string& name);

/// Reads an image file; on failure the error names the file and the reason.
Result<void> read_image(const std::string& path, ImageRgba& image);

/// Writes `channels`-byte pixels (row 0 at the top, rows packed) as a PNG file.
Result<void> write_png(const std::string& path, int width, int height, int channels,
                       const std::uint8_t* pixels);

} // namespace jr
