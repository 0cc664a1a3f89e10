#pragma once
// Image files: PNG (and the other formats stb_image knows) in, PNG out.
#include <cstdint>
#include <string>
#include <vector>

namespace jr {

/// Pixels with four bytes each (r, g, b, a), row 0 at the top.
struct ImageRgba {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Reads an image file; false with `error` naming the file and the reason on failure.
/// The file name of texture `name` in the textures folder ("Bands" is "Bands.png").
std::string texture_file(const std::string& name);

[[nodiscard]] bool read_image(const std::string& path, ImageRgba& image, std::string& error);

/// Writes `channels`-byte pixels (row 0 at the top, rows packed) as a PNG file.
[[nodiscard]] bool write_png(const std::string& path, int width, int height, int channels,
                             const std::uint8_t* pixels, std::string& error);

} // namespace jr
