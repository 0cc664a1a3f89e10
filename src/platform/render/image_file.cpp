#include "platform/render/image_file.h"

#include <cerrno>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "platform/store/regular_file.h"

namespace jr {

std::string texture_file(const std::string& name) {
    return name.find('.') != std::string::npos ? name : name + ".png";
}

Result<void> read_image(const std::string& path, ImageRgba& image) {
    Result<std::string> read = read_regular_file(path, kMaxContentFileBytes);
    if (!read) return Error{"cannot read the image " + path + ": it " + read.error()};
    const std::string& bytes = read.value();
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        return Error{"cannot read the image " + path + ": " + stbi_failure_reason()};
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return {};
}

Result<void> write_png(const std::string& path, int width, int height, int channels,
                       const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 ||
        !stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels)) {
        return Error{"cannot write the image " + path +
                     (width <= 0 || height <= 0 ? ": empty size" : ": " + std::string(std::strerror(errno)))};
    }
    return {};
}

} // namespace jr
